/*
 * Builds a hidden strip with a text, a reload button and a close button, and shows it once a
 * compared file changes on disk. Each noteChange stores one side's caption and state, and message
 * then rebuilds the whole text from both sides, so notes for the two files add up until reset. A
 * click on the reload button only emits reloadRequested and does not hide the bar.
 */
#include "ui/ReloadBar.h"

#include "ui/PlainToolTip.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace zorvane {

ReloadBar::ReloadBar(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("picReload"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::ToolTipBase);
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("lblReload"));
    m_label->setTextFormat(Qt::PlainText);
    m_label->setForegroundRole(QPalette::ToolTipText);
    // A long path must not widen the window.
    m_label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_reload = new QPushButton(QStringLiteral("&Reload"), this);
    m_reload->setObjectName(QStringLiteral("cmdReload"));
    m_reload->setToolTip(QStringLiteral("Read both files again and compare them (F5)"));
    auto* close = new QToolButton(this);
    close->setObjectName(QStringLiteral("cmdReloadClose"));
    close->setText(QStringLiteral("\u2715"));
    close->setToolTip(QStringLiteral("Hide this bar"));
    close->setAutoRaise(true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 3, 3, 3);
    layout->addWidget(m_label, 1);
    layout->addWidget(m_reload);
    layout->addWidget(close);
    connect(m_reload, &QPushButton::clicked, this, &ReloadBar::reloadRequested);
    // Closing keeps the noted changes, so the next noteChange shows them again beside its own.
    connect(close, &QToolButton::clicked, this, &QWidget::hide);
    hide();
}

void ReloadBar::noteChange(int side, const QString& caption, bool exists)
{
    // The side indexes both arrays unchecked, so it must be 0 or 1. A second note for a side
    // replaces its first.
    m_captions[side] = caption;
    m_gone[side] = !exists;
    m_label->setText(message(m_captions, m_gone));
    m_label->setToolTip(plainToolTip(m_label->text()));
    show();
}

void ReloadBar::reset()
{
    m_captions = {};
    m_gone = {};
    m_label->clear();
    hide();
}

QString ReloadBar::message(const std::array<QString, 2>& captions, const std::array<bool, 2>& gone)
{
    QStringList parts;
    for (int side = 0; side < 2; ++side) {
        if (captions[side].isEmpty())
            continue;
        // The caption goes in last, so a "%1" inside a file name is not taken for a placeholder.
        const QString file = QStringLiteral("File %1 (%2)").arg(side + 1).arg(captions[side]);
        parts << (gone[side] ? file + QStringLiteral(" was deleted; its text stays as it was read.")
                             : file + QStringLiteral(" has changed on disk."));
    }
    return parts.join(QLatin1Char(' '));
}

} // namespace zorvane
