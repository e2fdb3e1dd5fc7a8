#pragma once

#include <QStatusBar>

class QLabel;
class QTimer;

namespace zorvane {

// The window's status bar: a "Message" panel taking the free width, and "Date" and "Time"
// panels kept current by a timer.
class StatusBar : public QStatusBar
{
    Q_OBJECT
  public:
    explicit StatusBar(QWidget* parent = nullptr);

    void setMessage(const QString& text);
    QString message() const;

  Q_SIGNALS:
    // Every text written into the "Message" panel, in order.
    void messageWritten(const QString& text);

  private:
    QLabel* addPanel(const QString& key, int widthTwips, const QString& toolTip, bool permanent);
    void refreshClock();

    QLabel* m_message;
    QLabel* m_date;
    QLabel* m_time;
    QTimer* m_clock;
};

} // namespace zorvane
