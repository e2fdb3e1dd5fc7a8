#pragma once

#include <QCursor>
#include <QGuiApplication>

namespace zorvane {

// Shows the hourglass for its lifetime, restored on every path out.
class WaitCursor
{
  public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace zorvane
