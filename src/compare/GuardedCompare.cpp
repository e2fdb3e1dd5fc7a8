#include "compare/GuardedCompare.h"

#include "compare/LineCompare.h"

#include <new>

namespace zorvane {

namespace {

QString Described(const ComparedFile& file)
{
    return file.path + QStringLiteral(" (") + QString::number(file.size) +
           QStringLiteral(" bytes)");
}

} // namespace

CompareOutcome CompareWithinMemory(const std::array<ComparedFile, 2>& files)
{
    CompareOutcome outcome;
    try {
        outcome.result = CompareTexts(files[0].text, files[1].text);
    } catch (const std::bad_alloc&) {
        outcome.result.reset();
        outcome.trouble = QStringLiteral("Out of memory comparing ") + Described(files[0]) +
                          QStringLiteral(" and ") + Described(files[1]) + u'.';
    }
    return outcome;
}

} // namespace zorvane
