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

} // namespace

CompareOutcome compareWithinMemory(const std::array<ComparedFile, 2>& files)
{
    CompareOutcome outcome;
    try {
        outcome.result = compareTexts(files[0].text, files[1].text);
    } catch (const std::bad_alloc&) {
        outcome.result.reset();
        outcome.trouble = QStringLiteral("Out of memory comparing ") + described(files[0]) +
                          QStringLiteral(" and ") + described(files[1]) + u'.';
    }
    return outcome;
}

} // namespace zorvane
