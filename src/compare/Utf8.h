#pragma once

#include "compare/Sizes.h"

#include <string>
#include <string_view>

namespace zorvane {

inline bool isHighSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

inline bool isLowSurrogate(char16_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// True when a surrogate pair starts at i of the text.
inline bool isSurrogatePairAt(std::u16string_view text, size_t i)
{
    return isHighSurrogate(text[i]) && i + 1 < text.size() && isLowSurrogate(text[i + 1]);
}

// The length of the well-formed UTF-8 sequence at the start of bytes, or 0 when there is none
// there (a stray or cut-off byte, an overlong form, a surrogate, or a value past U+10FFFF).
qsizetype utf8SequenceLength(std::string_view bytes);

// The code point of a well-formed sequence of the given length at the start of bytes.
char32_t utf8CodePoint(std::string_view bytes, qsizetype length);

bool isValidUtf8(std::string_view bytes);

void appendUtf8(std::string& bytes, char32_t code);

// Appends a code point as UTF-16: one unit, or a surrogate pair.
void appendUnits(std::u16string& text, char32_t code);

// Appends UTF-16 text as UTF-8; an unpaired surrogate, which UTF-8 cannot carry, as U+FFFD.
void appendUnitsAsUtf8(std::string& bytes, std::u16string_view text);

} // namespace zorvane
