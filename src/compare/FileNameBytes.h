#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace zorvane {

// File names on Linux are bytes, mostly but not always UTF-8. Qt 6 decodes them as UTF-8 and
// turns every other byte into U+FFFD (QFile::decodeName), so such a name no longer reaches its
// file. These keep the bytes: valid UTF-8 decodes as usual, and each byte that is not part of it
// becomes the lone surrogate U+DC80..U+DCFF, which valid UTF-8 never yields ("surrogate escape").
// encodeFileName(decodeFileName(b)) == b for all bytes b.
QString decodeFileName(QByteArrayView bytes);
QByteArray encodeFileName(QStringView name);

// The byte a surrogate escape stands for, or -1 when the code unit is no such escape.
int escapedFileNameByte(char16_t unit);

} // namespace zorvane
