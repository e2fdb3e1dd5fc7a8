#pragma once

#include "compare/LineCompare.h"
#include "compare/LineCompareTesting.h"
#include "compare/Utf16Offsets.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <string_view>

namespace zorvane {

// compareTexts on two QStrings with the q-gram layers chosen by hand.
inline CompareResult compareTexts(const QString& text1, const QString& text2, QGramFiltering mode)
{
    return compareTexts(
        std::u16string_view(reinterpret_cast<const char16_t*>(text1.utf16()), size_t(text1.size())),
        std::u16string_view(reinterpret_cast<const char16_t*>(text2.utf16()), size_t(text2.size())),
        mode);
}

inline std::u8string_view bytesOf(const QByteArray& bytes)
{
    return {reinterpret_cast<const char8_t*>(bytes.constData()), size_t(bytes.size())};
}

// The compare of two texts as UTF-8 bytes, its highlights turned into UTF-16 offsets, for
// holding against the compare of the texts themselves. The texts must be valid UTF-16.
inline CompareResult compareAsUtf8Bytes(const QString& text1, const QString& text2,
                                        QGramFiltering mode)
{
    const std::array<QByteArray, 2> bytes{text1.toUtf8(), text2.toUtf8()};
    CompareResult result = compareByteTexts(bytesOf(bytes[0]), bytesOf(bytes[1]), mode);
    for (int side = 0; side < 2; ++side) {
        const Utf16Offsets offsets(bytesOf(bytes[side]));
        for (Highlight& h : result.files[side].highlights)
            h = {offsets.at(h.start), offsets.at(h.start + h.length) - offsets.at(h.start)};
    }
    return result;
}

} // namespace zorvane
