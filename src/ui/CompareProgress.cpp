/*
 * Keeps a busy bar and a Cancel button hidden until a single-shot timer runs out. A click on the
 * button is only passed on as a signal; the widget stays up until stop is called.
 */
#include "ui/CompareProgress.h"

#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

namespace zorvane {

namespace {
constexpr int ShowAfterMs = 400;
}

CompareProgress::CompareProgress(QWidget* parent) : QWidget(parent), m_delay(new QTimer(this))
{
    auto* bar = new QProgressBar(this);
    bar->setObjectName(QStringLiteral("prgCompare"));
    bar->setRange(0, 0); // the engine cannot tell how far it is: a busy bar
    bar->setTextVisible(false);
    bar->setMaximumWidth(120);
    bar->setAccessibleName(QStringLiteral("Comparing"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmdCancelCompare"));
    cancel->setToolTip(QStringLiteral("Stop the compare (Esc)"));
    cancel->setFocusPolicy(Qt::NoFocus);
    connect(cancel, &QPushButton::clicked, this, &CompareProgress::cancelRequested);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar);
    layout->addWidget(cancel);

    m_delay->setSingleShot(true);
    m_delay->setInterval(ShowAfterMs);
    connect(m_delay, &QTimer::timeout, this, &QWidget::show);
    // Hidden explicitly, because Qt would otherwise show this child together with its parent.
    hide();
}

void CompareProgress::begin()
{
    m_delay->start();
}

void CompareProgress::stop()
{
    // A compare that ends after 100 ms would otherwise still bring the widget up at 400 ms.
    m_delay->stop();
    hide();
}

} // namespace zorvane
