#pragma once

#include "ui/RecentMenu.h"

#include <array>

class QAction;

namespace zorvane {

// The File menu's recent entries: index 0 the separator, 1 to 10 the files.
class RecentMenuActions : public RecentMenu
{
  public:
    static constexpr int LastIndex = 10;

    void setAction(int index, QAction* action) { m_actions.at(index) = action; }
    QString caption(int index) const;

    int lastIndex() const override { return LastIndex; }
    void setCaption(int index, const QString& caption) override;
    void setVisible(int index, bool visible) override;

  private:
    std::array<QAction*, LastIndex + 1> m_actions{};
};

} // namespace zorvane
