/*
 * Converts file names between bytes and UTF-16 units, one sequence at a time. Decoding turns a
 * byte outside valid UTF-8 into 0xDC00 plus its value, and encoding looks for those units first to
 * restore the byte.
 */
#include "compare/FileNameUnits.h"

#include "compare/Utf8.h"

#include <cstdint>

namespace zorvane {

namespace {

constexpr char16_t kEscapeBase = 0xDC00;

} // namespace

int escapedFileNameByte(char16_t unit)
{
    return unit >= kEscapeBase + 0x80 && unit <= kEscapeBase + 0xFF ? int(unit - kEscapeBase) : -1;
}

std::u16string decodeFileNameUnits(std::string_view bytes)
{
    std::u16string name;
    name.reserve(bytes.size());
    size_t i = 0;
    while (i < bytes.size()) {
        const std::string_view rest = bytes.substr(i);
        const qsizetype length = utf8SequenceLength(rest);
        if (length == 0) {
            // Byte 0xE9 on its own becomes 0xDCE9; only this one byte is consumed, so decoding
            // resumes at the very next.
            name += char16_t(kEscapeBase + uint8_t(bytes[i]));
            ++i;
        } else {
            appendUnits(name, utf8CodePoint(rest, length));
            i += size_t(length);
        }
    }
    return name;
}

std::string encodeFileNameUnits(std::u16string_view name)
{
    std::string bytes;
    bytes.reserve(name.size());
    for (size_t i = 0; i < name.size(); ++i) {
        const char16_t unit = name[i];
        const bool pair = isSurrogatePairAt(name, i);
        if (const int escaped = escapedFileNameByte(unit); escaped >= 0) {
            bytes += char(escaped);
        } else {
            appendUnitsAsUtf8(bytes, name.substr(i, pair ? 2 : 1));
            // Skips the pair's low half, which could pass for an escape: U+1F480 is D83D DC80.
            i += pair;
        }
    }
    return bytes;
}

} // namespace zorvane
