#include "compare/TextLines.h"

namespace zorvane {

TextLines::TextLines(QStringView strText) : m_text(strText)
{
    if (strText.isEmpty())
        return;
    m_starts.push_back(0);
    // A "\r\n" is found by its "\n" (a vectorised search), so a run of "\r" before it stays in
    // the line.
    for (qsizetype i = strText.indexOf(u'\n', 1); i > 0; i = strText.indexOf(u'\n', i + 1)) {
        if (strText[i - 1] == u'\r')
            m_starts.push_back(i + 1);
    }
}

} // namespace zorvane
