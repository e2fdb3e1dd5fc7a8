#include "ui/StatusBar.h"

#include "ui/Twips.h"

#include <QDateTime>
#include <QLabel>
#include <QTimer>

#include <algorithm>

namespace zorvane {

namespace {
constexpr int MessageMinTwips = 3000;
constexpr int DateTwips = 1000;
constexpr int TimeTwips = 800;
} // namespace

StatusBar::StatusBar(QWidget* parent)
    : QStatusBar(parent),
      m_message(addPanel(QStringLiteral("Message"), MessageMinTwips, QString(), false)),
      m_date(addPanel(QStringLiteral("Date"), DateTwips, QStringLiteral("Current date"), true)),
      m_time(addPanel(QStringLiteral("Time"), TimeTwips, QStringLiteral("Current time"), true)),
      m_clock(new QTimer(this))
{
    setObjectName(QStringLiteral("sbrStatusBar"));
    setSizeGripEnabled(false);
    m_message->setText(QStringLiteral("Message"));
    // The panel's text is its accessible name, so screen readers hear every new message (the
    // label reports a name change); the description says what the panel is.
    m_message->setAccessibleDescription(QStringLiteral("Status message"));
    refreshClock();
    connect(m_clock, &QTimer::timeout, this, &StatusBar::refreshClock);
    m_clock->start(1000);
}

QLabel* StatusBar::addPanel(const QString& key, int widthTwips, const QString& toolTip,
                            bool permanent)
{
    auto* panel = new QLabel(this);
    panel->setObjectName(key);
    panel->setTextFormat(Qt::PlainText);
    panel->setToolTip(toolTip);
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFrameShadow(QFrame::Sunken);
    const int width = twipsToPixels(widthTwips, this);
    if (permanent) {
        // At least the designed width, wider where the font needs it so that nothing is cut.
        const QString sample = key == QStringLiteral("Date") ? QStringLiteral("2026-12-31")
                                                             : QStringLiteral("23:59:59");
        panel->setFixedWidth(std::max(width, panel->fontMetrics().horizontalAdvance(sample) + 12));
        panel->setAlignment(Qt::AlignCenter);
        addPermanentWidget(panel);
    } else {
        panel->setMinimumWidth(width);
        addWidget(panel, 1);
    }
    return panel;
}

void StatusBar::setMessage(const QString& text)
{
    m_message->setText(text);
    Q_EMIT messageWritten(text);
}

QString StatusBar::message() const
{
    return m_message->text();
}

void StatusBar::refreshClock()
{
    const QDateTime now = QDateTime::currentDateTime();
    m_date->setText(now.date().toString(Qt::ISODate));
    m_time->setText(now.time().toString(QStringLiteral("HH:mm:ss")));
}

} // namespace zorvane
