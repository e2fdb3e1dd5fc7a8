/*
 * Passes the window's QString texts to the compares that take UTF-16 views, lending them each
 * string's own storage instead of a converted copy.
 */
#include "compare/ComparedFile.h"

#include "compare/FileNameBytes.h"
#include "compare/LineCompare.h"

namespace zorvane {

namespace {

std::u16string_view unitsOf(const QString& text)
{
    // Borrowed storage: the view holds only while the QString lives and is not modified.
    return {reinterpret_cast<const char16_t*>(text.constData()), size_t(text.size())};
}

} // namespace

CompareOutcome compareWithinMemory(const std::array<ComparedFile, 2>& files)
{
    // The string_views below point into these arrays, which stay alive until the call returns.
    const std::array<QByteArray, 2> names{encodeFileName(files[0].path),
                                          encodeFileName(files[1].path)};
    return compareWithinMemory(
        {unitsOf(files[0].text), unitsOf(files[1].text)},
        {FileMention{std::string_view(names[0].constData(), size_t(names[0].size())),
                     files[0].size},
         FileMention{std::string_view(names[1].constData(), size_t(names[1].size())),
                     files[1].size}});
}

CompareResult compareTexts(const QString& text1, const QString& text2)
{
    return compareTexts(unitsOf(text1), unitsOf(text2));
}

} // namespace zorvane
