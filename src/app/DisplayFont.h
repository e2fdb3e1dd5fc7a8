#pragma once

#include <QString>

#include <cstdint>

namespace zorvane {

// The font of both text panes. Color (0x00BBGGRR, as the font dialog's colour box gives it) is
// carried and stored but not applied to the panes.
struct DisplayFont
{
    QString Name = QStringLiteral("Courier New");
    std::int16_t Size = 9;
    std::int32_t Color = 0;
    bool Bold = false;
    bool Italic = false;
    bool Strikethrough = false;
    bool Underline = false;

    friend bool operator==(const DisplayFont&, const DisplayFont&) = default;
};

} // namespace zorvane
