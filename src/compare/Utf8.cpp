/*
 * Checks, decodes and encodes UTF-8, and converts between code points and UTF-16 units. Validation
 * and decoding are separate steps: the sequence length is found first, and the decoder relies on
 * it without checking again. The appending functions add to the end of the caller's string and
 * keep what it already holds.
 */
#include "compare/Utf8.h"

#include <cstdint>

namespace zorvane {

namespace {

bool isContinuation(uint8_t byte)
{
    return (byte & 0xC0) == 0x80;
}

constexpr char32_t kReplacement = 0xFFFD;

} // namespace

// Reads the first byte unconditionally, so bytes must not be empty.
qsizetype utf8SequenceLength(std::string_view bytes)
{
    const auto at = [&](size_t i) { return uint8_t(bytes[i]); };
    const uint8_t lead = at(0);
    if (lead < 0x80)
        return 1;
    qsizetype length = 0;
    // Narrowing the second byte is enough to refuse overlong forms (after E0 and F0), surrogates
    // (after ED) and values past U+10FFFF (after F4).
    uint8_t low = 0x80, high = 0xBF; // the allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    // The size is tested first, which keeps the reads of later bytes inside the view.
    if (qsizetype(bytes.size()) < length || at(1) < low || at(1) > high)
        return 0;
    for (qsizetype i = 2; i < length; ++i)
        if (!isContinuation(at(size_t(i))))
            return 0;
    return length;
}

char32_t utf8CodePoint(std::string_view bytes, qsizetype length)
{
    // The shift leaves the lead byte's payload bits. For E2 82 AC, length 3, the mask is 0x0F: 2,
    // then 0x82, then 0x20AC.
    char32_t code = length == 1 ? uint8_t(bytes[0]) : uint8_t(bytes[0]) & (0x7F >> length);
    for (qsizetype k = 1; k < length; ++k)
        code = code << 6 | (uint8_t(bytes[size_t(k)]) & 0x3F);
    return code;
}

bool isValidUtf8(std::string_view bytes)
{
    size_t i = 0;
    while (i < bytes.size()) {
        // ASCII runs a word at a time.
        while (i + 8 <= bytes.size()) {
            uint64_t word = 0;
            __builtin_memcpy(&word, bytes.data() + i, 8);
            // A set top bit in some byte means non-ASCII; the sequence check below then moves on
            // from the same i.
            if ((word & 0x8080808080808080ull) != 0)
                break;
            i += 8;
        }
        // The word loop may have used up the text, and the sequence check needs at least one byte.
        if (i == bytes.size())
            break;
        const qsizetype length = utf8SequenceLength(bytes.substr(i));
        if (length == 0)
            return false;
        i += size_t(length);
    }
    return true;
}

void appendUtf8(std::string& bytes, char32_t code)
{
    if (code < 0x80) {
        bytes += char(code);
    } else if (code < 0x800) {
        bytes += char(0xC0 | (code >> 6));
        bytes += char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        bytes += char(0xE0 | (code >> 12));
        bytes += char(0x80 | ((code >> 6) & 0x3F));
        bytes += char(0x80 | (code & 0x3F));
    } else {
        bytes += char(0xF0 | (code >> 18));
        bytes += char(0x80 | ((code >> 12) & 0x3F));
        bytes += char(0x80 | ((code >> 6) & 0x3F));
        bytes += char(0x80 | (code & 0x3F));
    }
}

void appendUnits(std::u16string& text, char32_t code)
{
    if (code < 0x10000) {
        text += char16_t(code);
    } else {
        // U+1F600 less 0x10000 is 0xF600: the top ten bits give D83D, the low ten DE00.
        text += char16_t(0xD800 + ((code - 0x10000) >> 10));
        text += char16_t(0xDC00 + ((code - 0x10000) & 0x3FF));
    }
}

void appendUnitsAsUtf8(std::string& bytes, std::u16string_view text)
{
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (unit < 0x80) {
            bytes += char(unit);
        } else if (isSurrogatePairAt(text, i)) {
            appendUtf8(bytes, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            // Skips the low surrogate, already used as part of the pair.
            ++i;
        } else {
            appendUtf8(bytes, isHighSurrogate(unit) || isLowSurrogate(unit) ? kReplacement : unit);
        }
    }
}

} // namespace zorvane
