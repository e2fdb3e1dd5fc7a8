#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace zorvane {

class RecentMenu;
class SettingsStore;
struct StoredText;

// The most recently chosen files, newest first (position 1). Two paths are one entry only when
// they are equal (file names are case-sensitive). Stored as values "1", "2", ... under a key of
// the settings store (in the form RecentPathForm gives, so that any file name's bytes come back),
// with the time each entry was last used under the sibling key usedKey() gives.
//
// An add that leaves the list longer than the capacity removes one entry, the oldest. A stored
// list longer than the capacity is loaded whole (the menu shows its first entries) and shrinks
// by at most one entry per add, so that a run that adds nothing stores it back as it was.
class RecentFiles
{
  public:
    void add(const QString& path);
    void clear();
    qsizetype count() const { return m_paths.size(); }
    // The path at position n (from 1), or the empty text.
    QString item(qsizetype position) const;
    // Replaces the list with every stored entry unless nothing is stored. A stored path equal to
    // an earlier one, or empty, is skipped.
    void load(const SettingsStore& store, const QString& keyPath);
    int capacity() const { return m_capacity; }
    // Takes effect at the next add, which removes at most one entry.
    void setCapacity(int capacity) { m_capacity = capacity; }
    void remove(const QString& path);
    // Writes the list as one transaction: it lands whole or the stored list stays. It is merged
    // with what other instances stored since: every file that either used is kept, in order of
    // last use, as many as this list holds or the capacity allows, whichever is more. A list that
    // was never loaded or saved replaces the stored one. False when the store could not be
    // written (the store says why).
    bool save(SettingsStore& store, const QString& keyPath);
    void update(RecentMenu& menu) const;

    // The key that holds the entries' last-use times: keyPath + "Used", values "1", "2", ... in
    // microseconds since 1970 UTC, aligned with the entries; empty where the time is not known.
    static QString usedKey(const QString& keyPath);

    // "&" + position + " " + path, with any "&" of the path doubled so that it shows as itself.
    static QString caption(qsizetype position, const QString& path);
    // The path a caption shows: everything after its first space, "&&" read back as "&".
    static QString pathOfCaption(const QString& caption);

  private:
    struct Entry
    {
        QString path;
        qint64 used = 0; // 0: not known
    };

    QList<Entry> merged(const QList<StoredText>& stored, const QList<StoredText>& times) const;
    qint64 nextUseTime();

    QStringList m_paths;
    QHash<QString, qint64> m_used;    // paths used since the last load or save, and when
    QHash<QString, qint64> m_removed; // paths removed since then, and when
    bool m_knowsStore = false;        // loaded or saved: the stored list is merged in
    qint64 m_lastTime = 0;
    int m_capacity = 5;
};

} // namespace zorvane
