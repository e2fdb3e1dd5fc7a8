#include "ui/ReadingColours.h"

#include <algorithm>
#include <cmath>

namespace zorvane {

namespace {

const QColor kUnmatchedOnLight(255, 0, 0);
const QColor kFile2OnLight(0xE0, 0xE0, 0xE0);
// Readable body text asks for 4.5:1 against its background.
constexpr double kReadable = 4.5;
// How far file 2's background stands from file 1's: as far as light grey stands from white, enough
// to tell the panes apart at a glance and little enough to keep the text on it readable.
constexpr double kPaneSeparation = 1.3;

double relativeLuminance(const QColor& colour)
{
    const auto channel = [](double value) {
        return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = colour.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) +
           0.0722 * channel(rgb.blueF());
}

QColor mixed(const QColor& from, const QColor& to, double amount)
{
    const auto mix = [amount](float a, float b) { return a + (b - a) * float(amount); };
    const QColor a = from.toRgb();
    const QColor b = to.toRgb();
    return QColor::fromRgbF(mix(a.redF(), b.redF()), mix(a.greenF(), b.greenF()),
                            mix(a.blueF(), b.blueF()));
}

// File 1's background moved towards the text colour until it stands apart from it.
QColor separated(const QColor& base, const QColor& text)
{
    QColor result = base;
    for (int step = 1; step <= 50 && contrastRatio(base, result) < kPaneSeparation; ++step)
        result = mixed(base, text, step / 100.0);
    return result;
}

// The darkest pure-hued red that reads on every given background: red stays the colour of an
// unmatched line, lightened only as far as the backgrounds need.
QColor readableRed(std::initializer_list<QColor> backgrounds)
{
    for (int lightness = 128; lightness < 255; lightness += 4) {
        const QColor red = QColor::fromHsl(0, 255, lightness);
        if (std::all_of(backgrounds.begin(), backgrounds.end(),
                        [&](const QColor& bg) { return contrastRatio(red, bg) >= kReadable; }))
            return red;
    }
    return QColor::fromHsl(0, 255, 224);
}

} // namespace

double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool isDarkPalette(const QPalette& palette)
{
    return relativeLuminance(palette.color(QPalette::Text)) >
           relativeLuminance(palette.color(QPalette::Base));
}

ReadingColours readingColours(const QPalette& palette)
{
    const QColor base = palette.color(QPalette::Base);
    if (!isDarkPalette(palette))
        return {kUnmatchedOnLight, base, kFile2OnLight};
    const QColor file2 = separated(base, palette.color(QPalette::Text));
    return {readableRed({base, file2}), base, file2};
}

} // namespace zorvane
