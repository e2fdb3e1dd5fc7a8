#pragma once

#include <QString>

#include <cstdint>

namespace zorvane {

// The font of both text panes. The colour is the stored 32-bit number (0x00BBGGRR as a font
// dialog's colour box gives it), carried and written back as it was read, never applied to the
// panes.
struct DisplayFont
{
    QString name = QStringLiteral("Courier New");
    std::int16_t size = 9;
    std::int32_t color = 0;
    bool bold = false;
    bool italic = false;
    bool strikethrough = false;
    bool underline = false;

    friend bool operator==(const DisplayFont&, const DisplayFont&) = default;
};

} // namespace zorvane
