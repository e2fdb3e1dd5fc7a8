#pragma once

#include <QWidget>

class QTimer;

namespace zorvane {

// The status bar's sign that a compare is taking long: a busy bar and a Cancel button, shown only
// when the compare has run for a moment, so that quick compares do not flicker.
class CompareProgress : public QWidget
{
    Q_OBJECT
  public:
    explicit CompareProgress(QWidget* parent = nullptr);

    // Shows the indication after a short delay, unless stopped before.
    void begin();
    // Hides the indication and forgets a pending one.
    void stop();

  Q_SIGNALS:
    void cancelRequested();

  private:
    QTimer* m_delay;
};

} // namespace zorvane
