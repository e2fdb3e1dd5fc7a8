#pragma once

#include <QObject>

#include <optional>
#include <utility>

class QAction;

namespace zorvane {

class FileWatch;
class ReloadBar;
struct ComparisonState;

// Watches the shown pair of files on disk: the reload bar tells of a change and the reload action
// is offered while a pair is shown. Keeps the line to scroll back to once a reload is compared.
class PairWatcher : public QObject
{
    Q_OBJECT
  public:
    PairWatcher(const ComparisonState& state, ReloadBar* bar, QAction* reloadAction,
                QObject* parent = nullptr);

    // Watches the pair now shown. A shown file that is gone (a reload kept its old text) stays
    // named in the bar.
    void watch();
    // Stops watching: no pair is shown.
    void forget();
    bool isWatching() const;

    void keepTopLine(int line) { m_keepTopLine = line; }
    // The line kept for a reload, once.
    std::optional<int> takeKeptTopLine() { return std::exchange(m_keepTopLine, std::nullopt); }

  private:
    const ComparisonState& m_state;
    ReloadBar* m_bar = nullptr;
    QAction* m_reloadAction = nullptr;
    FileWatch* m_watch = nullptr;
    std::optional<int> m_keepTopLine;
};

} // namespace zorvane
