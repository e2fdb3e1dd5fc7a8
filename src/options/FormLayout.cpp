#include "options/FormLayout.h"

#include "ui/basFormControl.h"

#include <QFont>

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

void UseDesignFont(QWidget* form)
{
    QFont font = form->font();
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                      QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("Arimo"), QStringLiteral("Helvetica")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(8);
    form->setFont(font);
}

} // namespace zorvane
