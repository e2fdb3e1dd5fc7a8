/*
 * Keeps the recent-files list in memory and reconciles it with a store that other running
 * instances also write. add() and remove() change the list and note when each path was touched;
 * save() hands those notes to merged(), which weighs them against the stored times inside the
 * store's transaction. After a load or a successful save the notes start afresh, so they cover
 * only what happened since then. update() shows the list in the menu, and the caption functions
 * convert between a path and its menu text.
 */
#include "ui/RecentFiles.h"

#include "store/SettingsStore.h"
#include "ui/RecentMenu.h"
#include "ui/RecentPathForm.h"

#include <QSet>

#include <algorithm>
#include <chrono>

namespace zorvane {

namespace {

// The paths of a stored listing: empty ones and repeats skipped.
QStringList storedPaths(const QList<StoredText>& values)
{
    QStringList paths;
    QSet<QString> seen;
    for (const StoredText& value : values) {
        const QString path = recentPathFromStore(value.text);
        if (!path.isEmpty() && !seen.contains(path)) {
            seen.insert(path);
            paths.append(path);
        }
    }
    return paths;
}

// The last-use time stored for each stored path (the times stand at the same positions).
QHash<QString, qint64> storedUseTimes(const QList<StoredText>& values,
                                      const QList<StoredText>& times)
{
    QHash<QString, qint64> used;
    // The lists are matched by position, so a shorter times list leaves the remaining paths
    // without a time.
    for (qsizetype i = 0; i < values.size() && i < times.size(); ++i) {
        const QString path = recentPathFromStore(values.at(i).text);
        // Empty or malformed text converts to 0, which counts as not known.
        const qint64 time = times.at(i).text.toLongLong();
        // The first usable time wins for a repeated path.
        if (!path.isEmpty() && time > 0 && !used.contains(path))
            used.insert(path, time);
    }
    return used;
}

} // namespace

QString RecentFiles::usedKey(const QString& keyPath)
{
    return SettingsStore::normalisedKey(keyPath) + QStringLiteral("Used");
}

// Strictly increasing within the instance, so that its own uses keep their order.
qint64 RecentFiles::nextUseTime()
{
    const auto now = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::system_clock::now().time_since_epoch());
    // If the clock steps back, the count goes on: after 1000, a reading of 990 gives 1001.
    m_lastTime = std::max(qint64(now.count()), m_lastTime + 1);
    return m_lastTime;
}

void RecentFiles::add(const QString& path)
{
    // Removing first makes a known path move to the top instead of appearing twice.
    m_paths.removeOne(path);
    m_paths.prepend(path);
    // With capacity 5, a sixth path pushes out the last one along with its use time, so that
    // merged() does not bring it back as a use of this instance.
    if (m_paths.size() > m_capacity)
        m_used.remove(m_paths.takeLast());
    m_used.insert(path, nextUseTime());
    // A new use cancels an earlier removal, which would otherwise hide the path in merged().
    m_removed.remove(path);
}

void RecentFiles::clear()
{
    m_paths.clear();
}

QString RecentFiles::item(qsizetype position) const
{
    return position >= 1 && position <= m_paths.size() ? m_paths.at(position - 1) : QString();
}

void RecentFiles::load(const SettingsStore& store, const QString& keyPath)
{
    const QStringList paths = storedPaths(store.values(keyPath));
    // Set even when nothing was stored, so that the next save merges with whatever other instances
    // write meanwhile.
    m_knowsStore = true;
    m_used.clear();
    m_removed.clear();
    if (!paths.isEmpty())
        m_paths = paths;
}

void RecentFiles::remove(const QString& path)
{
    // A path not in the list leaves no removal note, so a stored entry of that name is unaffected.
    if (!m_paths.removeOne(path))
        return;
    m_used.remove(path);
    m_removed.insert(path, nextUseTime());
}

// This instance's uses, the stored list (which holds the other instances' uses), then this list,
// each path once at its latest known use; ordered by that time, newest first, with the entries
// whose time is not known after the others in that same order. A path removed here stays removed
// unless another instance used it since.
QList<RecentFiles::Entry> RecentFiles::merged(const QList<StoredText>& stored,
                                              const QList<StoredText>& times) const
{
    // A list that never met the store replaces what is stored.
    const QStringList storedList = m_knowsStore ? storedPaths(stored) : QStringList();
    const QHash<QString, qint64> storedUse =
        m_knowsStore ? storedUseTimes(stored, times) : QHash<QString, qint64>();
    // The hash has no order, so the uses are sorted before they are considered.
    QList<Entry> own;
    for (auto it = m_used.cbegin(); it != m_used.cend(); ++it)
        own.append({it.key(), it.value()});
    std::sort(own.begin(), own.end(),
              [](const Entry& x, const Entry& y) { return x.used > y.used; });

    // The order in which paths are considered matters: it settles the order of entries with equal
    // times in the stable sort below.
    QList<Entry> list;
    QSet<QString> seen;
    const auto consider = [&](const QString& path) {
        if (seen.contains(path))
            return;
        seen.insert(path);
        const qint64 otherUse = storedUse.value(path);
        const auto removed = m_removed.constFind(path);
        // A path removed here at 100 is dropped if the store says 90, or 0 for not known, but kept
        // if another instance used it at 120.
        if (removed != m_removed.cend() && otherUse <= removed.value())
            return;
        list.append({path, std::max(m_used.value(path), otherUse)});
    };
    for (const Entry& entry : own)
        consider(entry.path);
    for (const QString& path : storedList)
        consider(path);
    for (const QString& path : m_paths)
        consider(path);
    // Unknown times are 0 and sink to the end; stability keeps their order.
    std::stable_sort(list.begin(), list.end(),
                     [](const Entry& x, const Entry& y) { return x.used > y.used; });
    // With capacity 5 and 8 paths in memory the cap is 8, so a long loaded list is not cut down
    // merely by saving.
    const qsizetype cap = std::max(qsizetype(m_capacity), m_paths.size());
    if (list.size() > cap)
        list.resize(cap);
    return list;
}

bool RecentFiles::save(SettingsStore& store, const QString& keyPath)
{
    QList<Entry> written;
    // The merge runs in the callback on the lists the store passes in, and its result is kept in
    // written for the update of memory below.
    const bool saved = store.replaceLists(
        {keyPath, usedKey(keyPath)}, [&](const QList<QList<StoredText>>& stored) {
            written = merged(stored.at(0), stored.at(1));
            QStringList paths;
            QStringList times;
            for (const Entry& entry : written) {
                paths.append(storedRecentPath(entry.path));
                // An empty text holds the place of an unknown time, keeping both lists aligned.
                times.append(entry.used > 0 ? QString::number(entry.used) : QString());
            }
            return QList<QStringList>{paths, times};
        });
    // The list and its notes stay untouched on failure, so a later save can try again with them.
    if (!saved)
        return false;
    // Memory now takes over the merged list, including files other instances used.
    m_knowsStore = true;
    m_paths.clear();
    for (const Entry& entry : written)
        m_paths.append(entry.path);
    m_used.clear();
    m_removed.clear();
    return true;
}

void RecentFiles::update(RecentMenu& menu) const
{
    const int last = menu.lastIndex();
    menu.setVisible(0, !m_paths.isEmpty());
    // Menu indices match list positions from 1; entries beyond the list are hidden, and paths
    // beyond the menu are not shown.
    int index = 1;
    for (; index <= last && index <= m_paths.size(); ++index) {
        menu.setCaption(index, caption(index, m_paths.at(index - 1)));
        menu.setVisible(index, true);
    }
    for (; index <= last; ++index)
        menu.setVisible(index, false);
}

// Position 2 and "/a&b" give "&2 /a&&b".
QString RecentFiles::caption(qsizetype position, const QString& path)
{
    return QLatin1Char('&') + QString::number(position) + QLatin1Char(' ') +
           QString(path).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// The first space ends the number, so spaces within the path survive: "&2 /my a&&b" gives "/my
// a&b".
QString RecentFiles::pathOfCaption(const QString& caption)
{
    return caption.mid(caption.indexOf(QLatin1Char(' ')) + 1)
        .replace(QStringLiteral("&&"), QStringLiteral("&"));
}

} // namespace zorvane
