#pragma once

#include "compare/CompareResult.h"
#include "compare/HugePageAllocator.h"

#include "compare/Sizes.h"

#include <string_view>

namespace zorvane {

// Offsets into valid UTF-8 text, in bytes, as offsets into the same text in UTF-16 code units:
// what a compare of bytes reports where the decoded text's positions are wanted. The count of
// units before every 256th byte is kept, so each offset costs at most that many bytes' look.
// The object views the text; the text must outlive it.
class Utf16Offsets
{
  public:
    explicit Utf16Offsets(std::u8string_view text);

    // The UTF-16 offset of the given byte offset (0 to the text's size, at the start of a
    // character).
    qsizetype at(qsizetype byteOffset) const;

  private:
    qsizetype unitsIn(size_t from, size_t to) const;

    std::u8string_view m_text;
    LargeVector<qsizetype> m_unitsBeforeBlock;
};

// A compare of UTF-8 bytes finds highlights in bytes; the file's highlights moved to the same
// ranges in the decoded text's UTF-16 units.
void highlightsInUtf16(FileCompareResult& file, std::u8string_view text);

} // namespace zorvane
