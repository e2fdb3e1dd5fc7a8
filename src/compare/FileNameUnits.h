#pragma once

#include <string>
#include <string_view>

namespace zorvane {

// File names on Linux are bytes, mostly but not always UTF-8. Decoded, they keep those bytes:
// valid UTF-8 decodes as usual, and each byte that is not part of it becomes the lone surrogate
// U+DC80..U+DCFF, which valid UTF-8 never yields ("surrogate escape"). A byte-order mark is part of
// a name, never dropped.
std::u16string decodeFileNameUnits(std::string_view bytes);

// The bytes of a decoded name: encodeFileNameUnits(decodeFileNameUnits(b)) == b for all bytes b.
// An unpaired surrogate that is no escape, for which no bytes could stand, becomes U+FFFD.
std::string encodeFileNameUnits(std::u16string_view name);

// The byte a surrogate escape stands for, or -1 when the code unit is no such escape.
int escapedFileNameByte(char16_t unit);

} // namespace zorvane
