/*
 * Converts between twips and pixels at the widget's vertical logical DPI, or the primary screen's
 * when no widget is given.
 */
#include "ui/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace zorvane {

namespace {

double logicalDpi(const QWidget* widget)
{
    if (widget)
        return widget->logicalDpiY();
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInchY() : 96.0;
}

} // namespace

int twipsToPixels(double twips, const QWidget* widget)
{
    // At 96 DPI one pixel is 15 twips, so 1440 twips give 96 pixels.
    return int(std::lround(twips * logicalDpi(widget) / TwipsPerInch));
}

double pixelsToTwips(int pixels, const QWidget* widget)
{
    return pixels * TwipsPerInch / logicalDpi(widget);
}

} // namespace zorvane
