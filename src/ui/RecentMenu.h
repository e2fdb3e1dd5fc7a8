#pragma once

#include <QString>

namespace zorvane {

// The menu entries the recent-files list fills: index 0 is the separator, 1..lastIndex() the
// entries.
class RecentMenu
{
  public:
    virtual ~RecentMenu() = default;
    virtual int lastIndex() const = 0;
    virtual void setCaption(int index, const QString& caption) = 0;
    virtual void setVisible(int index, bool visible) = 0;
};

} // namespace zorvane
