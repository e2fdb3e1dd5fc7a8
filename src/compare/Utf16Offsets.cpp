#include "compare/Utf16Offsets.h"

#include <algorithm>

namespace zorvane {

namespace {

constexpr size_t kBlock = 256;

} // namespace

Utf16Offsets::Utf16Offsets(std::u8string_view text) : m_text(text)
{
    m_unitsBeforeBlock.reserve(text.size() / kBlock + 1);
    qsizetype units = 0;
    for (size_t block = 0; block <= text.size(); block += kBlock) {
        m_unitsBeforeBlock.push_back(units);
        units += unitsIn(block, std::min(block + kBlock, text.size()));
    }
}

qsizetype Utf16Offsets::at(qsizetype byteOffset) const
{
    const auto block = size_t(byteOffset) / kBlock;
    return m_unitsBeforeBlock[block] + unitsIn(block * kBlock, size_t(byteOffset));
}

// Every byte but a continuation byte starts a character, one unit; a four-byte one (lead byte
// 0xF0 and up) takes a second unit, its low surrogate.
qsizetype Utf16Offsets::unitsIn(size_t from, size_t to) const
{
    qsizetype units = 0;
    for (size_t i = from; i < to; ++i) {
        const auto byte = uint8_t(m_text[i]);
        units += qsizetype((byte & 0xC0) != 0x80) + qsizetype(byte >= 0xF0);
    }
    return units;
}

void highlightsInUtf16(FileCompareResult& file, std::u8string_view text)
{
    const Utf16Offsets offsets(text);
    for (Highlight& h : file.highlights) {
        const qsizetype start = offsets.at(h.start);
        h.length = offsets.at(h.start + h.length) - start;
        h.start = start;
    }
}

} // namespace zorvane
