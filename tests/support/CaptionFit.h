#pragma once

#include <QAbstractButton>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QStringList>
#include <QWidget>

// The captions of a window's labels, buttons and frames that are wider than their controls in
// the controls' own fonts, as "name: needed > available" texts; empty when everything fits.
inline QStringList clippedCaptions(const QWidget& window)
{
    constexpr int ButtonPadding = 8; // frame and margins left and right of a button's text
    constexpr int FramePadding = 16; // a frame's title stands clear of its corners
    QStringList clipped;
    const auto check = [&clipped](const QWidget* control, const QString& caption, int padding,
                                  int extra = 0) {
        const QString plain = QString(caption).remove(QLatin1Char('&'));
        const int needed = QFontMetrics(control->font()).horizontalAdvance(plain) + padding + extra;
        if (needed > control->width())
            clipped.append(control->objectName() + QStringLiteral(": ") + QString::number(needed) +
                           QStringLiteral(" > ") + QString::number(control->width()));
    };
    for (const QLabel* label : window.findChildren<QLabel*>())
        check(label, label->text(), 0);
    for (const QGroupBox* frame : window.findChildren<QGroupBox*>())
        check(frame, frame->title(), FramePadding);
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (const auto* option = qobject_cast<const QRadioButton*>(button))
            check(option, QString(), 0, option->sizeHint().width());
        else
            check(button, button->text(), ButtonPadding);
    }
    return clipped;
}
