/*
 * Passes captions and visibility on to the menu's QActions; setAction() must have filled an index
 * before it is used here.
 */
#include "ui/RecentMenuActions.h"

#include <QAction>

namespace zorvane {

QString RecentMenuActions::caption(int index) const
{
    return m_actions.at(index)->text();
}

void RecentMenuActions::setCaption(int index, const QString& caption)
{
    m_actions.at(index)->setText(caption);
}

void RecentMenuActions::setVisible(int index, bool visible)
{
    m_actions.at(index)->setVisible(visible);
}

} // namespace zorvane
