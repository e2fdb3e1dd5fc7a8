/*
 * Shows or hides a one-line notice according to the text that message() makes from two flags.
 * showFor() puts that text in the label and reads it back to decide visibility, so an empty text
 * is what hides the bar. The close button only hides the widget; the next showFor() with a flag
 * set brings it back.
 */
#include "ui/BinaryFileBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace zorvane {

BinaryFileBar::BinaryFileBar(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("picBinary"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::ToolTipBase);
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("lblBinary"));
    m_label->setTextFormat(Qt::PlainText);
    m_label->setForegroundRole(QPalette::ToolTipText);
    // Ignored keeps a long message from forcing a minimum width on the bar.
    m_label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* close = new QToolButton(this);
    close->setObjectName(QStringLiteral("cmdBinaryClose"));
    close->setText(QStringLiteral("\u2715"));
    close->setToolTip(QStringLiteral("Hide this bar"));
    close->setAutoRaise(true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 3, 3, 3);
    layout->addWidget(m_label, 1);
    layout->addWidget(close);
    connect(close, &QToolButton::clicked, this, &QWidget::hide);
    // An explicit hide keeps the bar hidden when its parent is shown.
    hide();
}

void BinaryFileBar::showFor(const std::array<bool, 2>& binary)
{
    m_label->setText(message(binary));
    setVisible(!m_label->text().isEmpty());
}

QString BinaryFileBar::message(const std::array<bool, 2>& binary)
{
    if (binary[0] && binary[1])
        return QStringLiteral("Files 1 and 2 look like binary files (they hold zero bytes); they "
                              "are compared as text.");
    // At most one flag is set here: {false, true} skips side 0 and names file 2.
    for (int side = 0; side < 2; ++side)
        if (binary[side])
            return QStringLiteral("File %1 looks like a binary file (it holds zero bytes); it is "
                                  "compared as text.")
                .arg(side + 1);
    return QString();
}

} // namespace zorvane
