/*
 * Applies layouts given in twips to Qt widgets, converting each measure for the widget it is
 * applied to, and sets the font those layouts expect.
 */
#include "options/FormLayout.h"

#include "ui/Twips.h"

#include <QFont>

namespace zorvane {

void placeInTwips(QWidget* control, const TwipsRect& rect)
{
    control->setGeometry(twipsToPixels(rect.left, control), twipsToPixels(rect.top, control),
                         twipsToPixels(rect.width, control), twipsToPixels(rect.height, control));
}

void fixSizeInTwips(QWidget* form, int width, int height)
{
    form->setFixedSize(twipsToPixels(width, form), twipsToPixels(height, form));
}

void useDesignFont(QWidget* form)
{
    QFont font = form->font();
    // Qt tries the families in order, and the style hint steers the choice when none is installed.
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                      QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("Arimo"), QStringLiteral("Helvetica")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(8);
    form->setFont(font);
}

} // namespace zorvane
