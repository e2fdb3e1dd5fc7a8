/*
 * Escapes text into HTML so markup shows literally; empty text stays empty.
 */
#include "ui/PlainToolTip.h"

#include <QTextDocument>

namespace zorvane {

QString plainToolTip(const QString& text)
{
    if (text.isEmpty())
        return text;
    return Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal);
}

} // namespace zorvane
