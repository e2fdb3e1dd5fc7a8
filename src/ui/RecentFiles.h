#pragma once

#include <QString>
#include <QStringList>

namespace zorvane {

class RecentMenu;
class SettingsStore;

// The most recently chosen files, newest first (position 1). Two paths are one entry only when
// they are equal (file names are case-sensitive). Stored as values "1", "2", ... under a key of
// the settings store (in the form RecentPathForm gives, so that any file name's bytes come back);
// never more than the capacity are kept.
class RecentFiles
{
  public:
    void add(const QString& path);
    void clear();
    qsizetype count() const { return m_paths.size(); }
    // The path at position n (from 1), or the empty text.
    QString item(qsizetype position) const;
    // Replaces the list with the stored one unless nothing is stored. A stored path equal to an
    // earlier one, or empty, is skipped; entries past the capacity are dropped.
    void load(const SettingsStore& store, const QString& keyPath);
    int capacity() const { return m_capacity; }
    // Takes effect at the next add, which removes at most one entry, and at load and save.
    void setCapacity(int capacity) { m_capacity = capacity; }
    void remove(const QString& path);
    // Writes the list as one transaction: it lands whole or the stored list stays. Entries another
    // instance stored since this list was loaded are kept: after the ones added here, before the
    // older ones. False when the store could not be written (the store says why).
    bool save(SettingsStore& store, const QString& keyPath);
    void update(RecentMenu& menu) const;

    // The list to store, given the list stored now: see save().
    QStringList merged(const QStringList& stored) const;

    // "&" + position + " " + path, with any "&" of the path doubled so that it shows as itself.
    static QString caption(qsizetype position, const QString& path);
    // The path a caption shows: everything after its first space, "&&" read back as "&".
    static QString pathOfCaption(const QString& caption);

  private:
    qsizetype indexOf(const QString& path) const;
    void trim();

    QStringList m_paths;
    bool m_fromStore = false; // loaded or saved: the store held m_loaded then
    QStringList m_loaded;     // the list as last loaded or saved
    QStringList m_added;      // paths added since then, newest first
    int m_capacity = 5;
};

} // namespace zorvane
