#include "compare/GuardedCompare.h"

#include "compare/LineCompare.h"

#include <new>

namespace zorvane {

namespace {

std::string described(const FileMention& file)
{
    return std::string(file.name) + " (" + std::to_string(file.size) + " bytes)";
}

template <typename Compare>
CompareOutcome guarded(const std::array<FileMention, 2>& files, Compare compare)
{
    CompareOutcome outcome;
    try {
        outcome.result = compare();
    } catch (const std::bad_alloc&) {
        outcome.result.reset();
        outcome.trouble = outOfMemoryComparing(files);
    }
    return outcome;
}

} // namespace

std::string outOfMemoryComparing(const std::array<FileMention, 2>& files)
{
    return "Out of memory comparing " + described(files[0]) + " and " + described(files[1]) + '.';
}

CompareOutcome compareWithinMemory(const std::array<std::u16string_view, 2>& texts,
                                   const std::array<FileMention, 2>& files)
{
    return guarded(files, [&] { return compareTexts(texts[0], texts[1]); });
}

CompareOutcome compareWithinMemory(const std::array<std::u8string_view, 2>& texts,
                                   const std::array<FileMention, 2>& files)
{
    return guarded(files, [&] { return compareByteTexts(texts[0], texts[1]); });
}

} // namespace zorvane
