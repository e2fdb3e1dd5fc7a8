#pragma once

#include <QPointer>
#include <QWidget>

namespace zorvane {

// Suspends a window's redrawing for its lifetime, so a long update is shown only once complete;
// redrawing resumes on every path out, exceptions included.
class RedrawLock
{
  public:
    explicit RedrawLock(QWidget* window) : m_window(window) { window->setUpdatesEnabled(false); }
    ~RedrawLock()
    {
        if (m_window)
            m_window->setUpdatesEnabled(true);
    }
    RedrawLock(const RedrawLock&) = delete;
    RedrawLock& operator=(const RedrawLock&) = delete;

  private:
    QPointer<QWidget> m_window;
};

} // namespace zorvane
