#pragma once

#include <QString>
#include <QTextDocument>

// The text a tool tip shows: Qt renders it as HTML when it looks like HTML, else as it is.
inline QString shownToolTip(const QString& toolTip)
{
    if (!Qt::mightBeRichText(toolTip))
        return toolTip;
    QTextDocument document;
    document.setHtml(toolTip);
    return document.toPlainText();
}
