#pragma once

#include "app/RegRoot.h"

#include <QString>
#include <QStringList>

namespace zorvane {

class RecentMenu;

// The most recently chosen files, newest first (position 1). Two paths are one entry only when
// they are equal (file names are case-sensitive). Stored as values "1", "2", ... under a key of
// the settings store.
class clsRecent
{
public:
    void Add(const QString& strPath);
    void Clear();
    qsizetype count() const { return m_paths.size(); }
    // The path at position n (from 1), or the empty text.
    QString Item(qsizetype intPosition) const;
    // Replaces the list with the stored one unless nothing is stored. A stored path equal to an
    // earlier one, or empty, is skipped.
    void Load(const RegRoot& root, const QString& strKeyPath);
    int Number() const { return m_number; }
    // Takes effect at the next Add, which removes at most one entry.
    void setNumber(int intNumber) { m_number = intNumber; }
    void Remove(const QString& strPath);
    void Save(const RegRoot& root, const QString& strKeyPath) const;
    void Update(RecentMenu& menu) const;

    // "&" + position + " " + path, with any "&" of the path doubled so that it shows as itself.
    static QString Caption(qsizetype intPosition, const QString& strPath);
    // The path a caption shows: everything after its first space, "&&" read back as "&".
    static QString PathOfCaption(const QString& strCaption);

private:
    qsizetype indexOf(const QString& path) const;

    QStringList m_paths;
    int m_number = 5;
};

} // namespace zorvane
