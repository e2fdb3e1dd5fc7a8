#pragma once

#include "compare/BasicTextLines.h"

#include <QStringView>

namespace zorvane {

// The lines of a QString, as the panes and the printer take them.
class TextLines : public BasicTextLines<char16_t>
{
  public:
    explicit TextLines(QStringView text) : BasicTextLines(View(text.utf16(), size_t(text.size())))
    {
    }

    QStringView text() const { return QStringView(BasicTextLines::text()); }
    QStringView lineText(qsizetype line) const
    {
        return QStringView(BasicTextLines::lineText(line));
    }
};

} // namespace zorvane
