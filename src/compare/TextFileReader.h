#pragma once

#include "compare/MappedFile.h"
#include "compare/TextEncoding.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <string_view>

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

// How a file's bytes can be compared as bytes: ASCII; UTF-8 that is not all ASCII; Latin-1 (not
// UTF-8, every byte one character); or not at all (UTF-16), when it must be decoded first.
enum class ByteEncoding { Ascii, Utf8, Latin1, Wide };

// A whole text file's bytes as read, or why it could not be read (errorNumber and
// errorDescription as in TextFileContent).
struct TextFileBytes
{
    QByteArray bytes; // over the mapping, when there is one
    std::shared_ptr<const MappedFile> mapping;
    qsizetype textStart = 0; // past a UTF-8 byte-order mark
    ByteEncoding encoding = ByteEncoding::Ascii;
    int errorNumber = 0;
    QString errorDescription;

    bool isRead() const { return errorNumber == 0; }
    // True when another program cut the file short while it was mapped: the bytes lost read as
    // zeros, and whatever was made of them is not to be trusted.
    bool wasCutShort() const { return mapping && mapping->wasCutShort(); }
    // The text that readTextFileContent would decode, still as bytes.
    std::u8string_view text() const
    {
        return {reinterpret_cast<const char8_t*>(bytes.constData()) + textStart,
                size_t(bytes.size() - textStart)};
    }
};

// Reads the file as readTextFileContent does, but keeps its bytes and tells how they are encoded,
// for a compare of bytes: one byte a character for ASCII and Latin-1, where the decoded text
// would take two bytes a character. A large regular file is mapped rather than read.
TextFileBytes readTextFileBytes(const QString& path);

// True when the two files' texts can be compared as bytes with the same result as their
// decoded texts: neither is UTF-16, and they are not one UTF-8 and the other Latin-1 (ASCII goes
// with either).
bool comparableAsBytes(ByteEncoding a, ByteEncoding b);

// The content readTextFileContent gives for a file read as these bytes.
TextFileContent decodeTextFileBytes(const TextFileBytes& file);

// "Out of memory: <path> (<size> bytes) is too large to read."
QString outOfMemoryDescription(const QString& path, qint64 size);

} // namespace zorvane
