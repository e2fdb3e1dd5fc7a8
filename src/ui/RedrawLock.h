#pragma once

#include <QPointer>
#include <QWidget>

namespace zorvane {

// Suspends a window's redrawing for its lifetime (LockRedraw / UnlockRedraw), so a long update
// is shown only once complete; redrawing resumes on every path out, exceptions included.
class RedrawLock
{
public:
    explicit RedrawLock(QWidget* window) : m_window(window) { LockRedraw(window); }
    ~RedrawLock() { UnlockRedraw(m_window); }
    RedrawLock(const RedrawLock&) = delete;
    RedrawLock& operator=(const RedrawLock&) = delete;

    static void LockRedraw(QWidget* window) { window->setUpdatesEnabled(false); }
    static void UnlockRedraw(QWidget* window)
    {
        if (window)
            window->setUpdatesEnabled(true);
    }

private:
    QPointer<QWidget> m_window;
};

} // namespace zorvane
