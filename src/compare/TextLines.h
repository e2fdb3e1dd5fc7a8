#pragma once

#include <QStringView>

#include <vector>

namespace zorvane {

// Where one line lies in its text, in UTF-16 code units, without its "\r\n".
struct LineSpan
{
    qsizetype start = 0;
    qsizetype length = 0;
};

// Cuts a text into lines at every "\r\n"; a lone "\r" or "\n" belongs to its line. k separators
// give k + 1 lines; the empty text gives no line at all.
std::vector<LineSpan> SplitLines(QStringView strText);

inline QStringView LineText(QStringView strText, LineSpan span)
{
    return strText.mid(span.start, span.length);
}

} // namespace zorvane
