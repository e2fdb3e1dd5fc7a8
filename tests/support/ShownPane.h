#pragma once

#include "ui/TextPane.h"

#include <QFont>
#include <QPoint>
#include <QSize>
#include <QString>

// A pane with a fixed monospaced font and size, shown so that it lays out and paints.
struct ShownPane
{
    explicit ShownPane(const QString& text, QSize size = {400, 200})
    {
        pane.setFont(QFont(QStringLiteral("DejaVu Sans Mono"), 11));
        pane.resize(size);
        pane.setText(text);
        pane.show();
    }
    int lineHeight() const { return pane.fontMetrics().height(); }
    // A point in the middle of the given line, x pixels into the viewport.
    QPoint at(int x, int line) const { return {x, line * lineHeight() + lineHeight() / 2}; }

    zorvane::TextPane pane;
};
