#include "compare/TextLines.h"

namespace zorvane {

std::vector<LineSpan> SplitLines(QStringView strText)
{
    std::vector<LineSpan> lines;
    if (strText.isEmpty())
        return lines;
    const char16_t* const text = strText.utf16();
    const qsizetype size = strText.size();
    qsizetype start = 0;
    // A "\r\n" is found by its "\n", so a run of "\r" before it stays in the line.
    for (qsizetype i = 1; i < size; ++i) {
        if (text[i] == u'\n' && text[i - 1] == u'\r') {
            lines.push_back({start, i - 1 - start});
            start = i + 1;
        }
    }
    lines.push_back({start, size - start});
    return lines;
}

} // namespace zorvane
