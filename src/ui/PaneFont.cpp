#include "ui/PaneFont.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zorvane {

QFont PaneFont::toQFont(const DisplayFont& font)
{
    QFont result(font.Name);
    if (font.Size > 0)
        result.setPointSize(font.Size);
    result.setBold(font.Bold);
    result.setItalic(font.Italic);
    result.setStrikeOut(font.Strikethrough);
    result.setUnderline(font.Underline);
    result.setStyleHint(QFont::TypeWriter, QFont::PreferDefault);
    return result;
}

DisplayFont PaneFont::fromQFont(const QFont& font, std::int32_t color)
{
    DisplayFont result;
    result.Name = font.family();
    const double size = std::nearbyint(float(font.pointSizeF())); // to nearest, ties to even
    result.Size = std::int16_t(std::clamp(size, 1.0, double(std::numeric_limits<std::int16_t>::max())));
    result.Color = color;
    result.Bold = font.bold();
    result.Italic = font.italic();
    result.Strikethrough = font.strikeOut();
    result.Underline = font.underline();
    return result;
}

} // namespace zorvane
