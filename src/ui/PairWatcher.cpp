/*
 * Ties the disk watch on the compared pair to the reload bar and the reload action. A change
 * arrives as a side number and goes to the bar under that side's caption. The action's enabled
 * flag doubles as the watching state, which isWatching() reads back.
 */
#include "ui/PairWatcher.h"

#include "ui/ComparisonState.h"
#include "ui/FileWatch.h"
#include "ui/ReloadBar.h"

#include <QAction>

namespace zorvane {

PairWatcher::PairWatcher(const ComparisonState& state, ReloadBar* bar, QAction* reloadAction,
                         QObject* parent)
    : QObject(parent), m_state(state), m_bar(bar), m_reloadAction(reloadAction),
      m_watch(new FileWatch(this))
{
    connect(m_watch, &FileWatch::fileChanged, this, [this](int side, bool exists) {
        m_bar->noteChange(side, m_state.caption(side), exists);
    });
    m_reloadAction->setEnabled(false);
}

void PairWatcher::watch()
{
    m_bar->reset();
    m_watch->watch({m_state.File1Path, m_state.File2Path});
    m_reloadAction->setEnabled(true);
    // The reset above cleared the bar, so a side already missing is named again here.
    for (int side = 0; side < 2; ++side)
        if (!FileWatch::exists(m_state.path(side)))
            m_bar->noteChange(side, m_state.caption(side), false);
}

void PairWatcher::forget()
{
    m_watch->stop();
    m_bar->reset();
    m_reloadAction->setEnabled(false);
}

bool PairWatcher::isWatching() const
{
    return m_reloadAction->isEnabled();
}

} // namespace zorvane
