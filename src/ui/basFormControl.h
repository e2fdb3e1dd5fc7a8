#pragma once

class QWidget;

// Positions and sizes in twips (a twentieth of a point), and form helpers shared by every window.
namespace zorvane {

constexpr double TwipsPerInch = 1440.0;

// pixels = twips x logical DPI / 1440, rounded to the nearest pixel.
int TwipsToPixels(double twips, const QWidget* widget = nullptr);
double PixelsToTwips(int pixels, const QWidget* widget = nullptr);

// Moves a top-level window so that it is centred on its screen, keeping its size.
void CenterForm(QWidget* form);

} // namespace zorvane
