#include "options/FormLayout.h"

#include "ui/basFormControl.h"

namespace zorvane {

void PlaceInTwips(QWidget* control, const TwipsRect& rect)
{
    control->setGeometry(TwipsToPixels(rect.left, control), TwipsToPixels(rect.top, control),
                         TwipsToPixels(rect.width, control), TwipsToPixels(rect.height, control));
}

void FixSizeInTwips(QWidget* form, int width, int height)
{
    form->setFixedSize(TwipsToPixels(width, form), TwipsToPixels(height, form));
}

} // namespace zorvane
