/*
 * Converts between twips and pixels at a widget's vertical logical DPI, and centres windows on
 * their screen.
 */
#include "ui/basFormControl.h"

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
    // With neither a widget nor a screen, 96 DPI is assumed, so 1440 twips still give 96 pixels.
    return screen ? screen->logicalDotsPerInchY() : 96.0;
}

} // namespace

int TwipsToPixels(double twips, const QWidget* widget)
{
    return int(std::lround(twips * logicalDpi(widget) / TwipsPerInch));
}

double PixelsToTwips(int pixels, const QWidget* widget)
{
    return pixels * TwipsPerInch / logicalDpi(widget);
}

void CenterForm(QWidget* form)
{
    const QScreen* screen = form->screen() ? form->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    // The outer frame is measured because move() also places the frame, title bar included.
    const QSize size = form->frameGeometry().size();
    form->move(area.x() + (area.width() - size.width()) / 2,
               area.y() + (area.height() - size.height()) / 2);
}

} // namespace zorvane
