#pragma once

#include <QColor>
#include <QString>

#include <cstdint>

namespace zorvane {

// The font of both text panes. The colour (as the font dialog's colour box gives it) is carried
// and stored but not applied to the panes.
struct DisplayFont
{
    QString name = QStringLiteral("Courier New");
    std::int16_t size = 9;
    QColor color = QColor(0, 0, 0);
    bool bold = false;
    bool italic = false;
    bool strikethrough = false;
    bool underline = false;

    friend bool operator==(const DisplayFont&, const DisplayFont&) = default;
};

} // namespace zorvane
