#pragma once

#include "compare/TextEncoding.h"
#include "compare/TextFileBytes.h"

#include <QString>

namespace zorvane {

// A whole text file as read, or why it could not be read.
struct TextFileContent
{
    QString text;
    TextEncoding encoding = TextEncoding::Utf8;
    qint64 size = 0;          // bytes read
    int errorNumber = 0;      // 0 when read; else 7 out of memory, 53 not found, 70 permission
                              // denied, 75 access
    QString errorDescription; // names the file and the reason (and its size when out of memory)

    bool isRead() const { return errorNumber == 0; }
    bool isOutOfMemory() const { return errorNumber == 7; }
};

// Reads a regular file whole and decodes it: a byte-order mark selects UTF-8, UTF-16LE or
// UTF-16BE; otherwise valid UTF-8 is UTF-8; anything else is Latin-1, every byte one character,
// so nothing is lost. The null device reads as an empty file; folders, FIFOs and other devices
// are refused at once, never waited on. The file is
// read to its end whatever size it reported. The path's bytes are those of encodeFileName.
// Running out of memory is an error like the others (7), never an exception.
// Shows nothing: the caller decides what the user sees.
TextFileContent readTextFileContent(const QString& path);

// readTextFileBytes at the path given as a QString (see encodeFileName).
TextFileBytes readTextFileBytes(const QString& path);

// The content readTextFileContent gives for a file read as these bytes.
TextFileContent decodeTextFileBytes(const TextFileBytes& file);

} // namespace zorvane
