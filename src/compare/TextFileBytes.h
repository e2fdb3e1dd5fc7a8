#pragma once

#include "compare/HugePageAllocator.h"
#include "compare/MappedFile.h"
#include "compare/Sizes.h"
#include "compare/TextEncoding.h"

#include <memory>
#include <string>
#include <string_view>

namespace zorvane {

// How a file's bytes can be compared as bytes: ASCII; UTF-8 that is not all ASCII; Latin-1 (not
// UTF-8, every byte one character); or not at all (UTF-16), when it must be decoded first.
enum class ByteEncoding { Ascii, Utf8, Latin1, Wide };

// A whole text file's bytes as read, or why it could not be read: errorNumber 7 out of memory,
// 53 not found, 70 permission denied, 75 access; errorDescription names the file (its path's
// bytes) and the reason.
struct TextFileBytes
{
    UnfilledVector<char> read; // the bytes, when the file was read rather than mapped
    std::shared_ptr<const MappedFile> mapping;
    qsizetype textStart = 0; // past a UTF-8 byte-order mark
    ByteEncoding encoding = ByteEncoding::Ascii;
    int errorNumber = 0;
    std::string errorDescription;

    bool isRead() const { return errorNumber == 0; }
    // True when another program cut the file short while it was mapped: the bytes lost read as
    // zeros, and whatever was made of them is not to be trusted.
    bool wasCutShort() const { return mapping && mapping->wasCutShort(); }
    // All of the file's bytes.
    std::string_view bytes() const
    {
        return mapping ? std::string_view(mapping->data(), mapping->size())
                       : std::string_view(read.data(), read.size());
    }
    // The text that decodeUnits decodes, still as bytes.
    std::u8string_view text() const
    {
        const std::string_view all = bytes().substr(size_t(textStart));
        return {reinterpret_cast<const char8_t*>(all.data()), all.size()};
    }
};

// Reads a regular file whole at the path (its bytes, as the system takes them) and tells how its
// text is encoded: a byte-order mark selects UTF-8, UTF-16LE or UTF-16BE; otherwise valid UTF-8 is
// UTF-8; anything else is Latin-1, every byte one character, so nothing is lost. The null device
// reads as an empty file; folders, FIFOs and other devices are refused at once, never waited on.
// The file is read to its end whatever size it reported; a large regular file is mapped rather
// than read. Running out of memory is an error like the others (7), never an exception.
TextFileBytes readTextFileBytes(std::string_view path);

// True when the two files' texts can be compared as bytes with the same result as their
// decoded texts: neither is UTF-16, and they are not one UTF-8 and the other Latin-1 (ASCII goes
// with either).
bool comparableAsBytes(ByteEncoding a, ByteEncoding b);

// How decodeUnits decodes the bytes, told without decoding them.
TextEncoding textEncodingOf(const TextFileBytes& file);

// True when the bytes decode to any text at all (a byte-order mark alone holds none).
bool holdsText(const TextFileBytes& file);

// A file's text decoded into UTF-16 code units, and the encoding it was read in.
struct DecodedUnits
{
    std::u16string text;
    TextEncoding encoding = TextEncoding::Utf8;
};

// Decodes the bytes read: a byte-order mark selects its encoding when the rest decodes cleanly in
// it (UTF-16 code units are copied as they are, so even an unpaired surrogate survives); otherwise
// valid UTF-8 is UTF-8, else every byte is one Latin-1 character. A byte-order mark after the
// first is a character of the text. Throws std::bad_alloc when memory runs out.
DecodedUnits decodeUnits(const TextFileBytes& file);

} // namespace zorvane
