#pragma once

#include "compare/TextEncoding.h"
#include "compare/TextFileBytes.h"

#include <QStringView>

namespace zorvane {

// Whether a decoded file looks like a binary file, as diff and git decide it: a zero byte among
// its first 8 KB. A file decoded from UTF-16 by its byte-order mark is text, whatever its bytes.
// The text is the file's decoded text; the bytes are counted as its encoding stored them.
bool looksBinary(QStringView text, TextEncoding encoding);

// The same, told from the file's bytes as read.
bool looksBinary(const TextFileBytes& file);

} // namespace zorvane
