#pragma once

#include <QString>
#include <QWidget>

namespace zorvane {

// A control's designed position and size, in twips relative to its parent.
struct TwipsRect
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

void placeInTwips(QWidget* control, const TwipsRect& rect);

// Gives a dialog its designed size in twips, not resizable.
void fixSizeInTwips(QWidget* form, int width, int height);

// Gives a form the font its layout was designed for: an 8-point sans serif with the metrics of
// MS Sans Serif / Arial. Wider fonts (the desktop's usual 9 or 10 points) would clip the
// captions at the designed control sizes.
void useDesignFont(QWidget* form);

// Creates a control of a form under parent, with its name and designed place.
template <typename Control>
Control* addControl(QWidget* parent, const char* name, const TwipsRect& rect)
{
    auto* control = new Control(parent);
    control->setObjectName(QString::fromLatin1(name));
    placeInTwips(control, rect);
    return control;
}

} // namespace zorvane
