/*
 * Converts between the stored pane font and QFont, field by field.
 */
#include "ui/PaneFont.h"

#include <QFontInfo>

#include <algorithm>
#include <cmath>
#include <limits>

namespace zorvane {

QFont PaneFont::toQFont(const DisplayFont& font)
{
    QFont result(font.name);
    // Qt accepts only sizes above zero; otherwise its default size stays.
    if (font.size > 0)
        result.setPointSize(font.size);
    result.setBold(font.bold);
    result.setItalic(font.italic);
    result.setStrikeOut(font.strikethrough);
    result.setUnderline(font.underline);
    result.setStyleHint(QFont::TypeWriter, QFont::PreferDefault);
    return result;
}

QFont PaneFont::inUse(const DisplayFont& font)
{
    // Only the family is taken from the matched font, so the requested size and styles survive.
    QFont result = toQFont(font);
    result.setFamily(QFontInfo(result).family());
    return result;
}

DisplayFont PaneFont::fromQFont(const QFont& font, std::int32_t color)
{
    DisplayFont result;
    result.name = font.family();
    // 10.5 becomes 10 and 11.5 becomes 12. A font sized in pixels reports -1, which the clamp
    // below raises to 1.
    const double size = std::nearbyint(float(font.pointSizeF())); // to nearest, ties to even
    result.size =
        std::int16_t(std::clamp(size, 1.0, double(std::numeric_limits<std::int16_t>::max())));
    result.color = color;
    result.bold = font.bold();
    result.italic = font.italic();
    result.strikethrough = font.strikeOut();
    result.underline = font.underline();
    return result;
}

} // namespace zorvane
