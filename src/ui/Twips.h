#pragma once

class QWidget;

// Positions and sizes in twips (a twentieth of a point), as the windows were designed.
namespace zorvane {

constexpr double TwipsPerInch = 1440.0;

// pixels = twips x logical DPI / 1440, rounded to the nearest pixel.
int twipsToPixels(double twips, const QWidget* widget = nullptr);
double pixelsToTwips(int pixels, const QWidget* widget = nullptr);

} // namespace zorvane
