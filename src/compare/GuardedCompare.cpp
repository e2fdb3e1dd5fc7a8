#include "compare/GuardedCompare.h"

#include "compare/LineCompare.h"

#include <new>

namespace zorvane {

namespace {

QString described(const ComparedFile& file)
{
    return file.path + QStringLiteral(" (") + QString::number(file.size) +
           QStringLiteral(" bytes)");
}

template <typename Compare>
CompareOutcome guarded(const std::array<ComparedFile, 2>& files, Compare compare)
{
    CompareOutcome outcome;
    try {
        outcome.result = compare();
    } catch (const std::bad_alloc&) {
        outcome.result.reset();
        outcome.trouble = QStringLiteral("Out of memory comparing ") + described(files[0]) +
                          QStringLiteral(" and ") + described(files[1]) + u'.';
    }
    return outcome;
}

} // namespace

CompareOutcome compareWithinMemory(const std::array<ComparedFile, 2>& files)
{
    return guarded(files, [&] { return compareTexts(files[0].text, files[1].text); });
}

CompareOutcome compareWithinMemory(const std::array<ComparedFile, 2>& files,
                                   const std::array<std::u8string_view, 2>& texts)
{
    return guarded(files, [&] { return compareByteTexts(texts[0], texts[1]); });
}

} // namespace zorvane
