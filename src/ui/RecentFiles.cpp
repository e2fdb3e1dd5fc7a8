#include "ui/RecentFiles.h"

#include "store/SettingsStore.h"
#include "ui/RecentMenu.h"
#include "ui/RecentPathForm.h"

namespace zorvane {

namespace {

// The paths of a stored listing: empty ones and repeats skipped.
QStringList storedPaths(const QList<StoredText>& values)
{
    QStringList paths;
    for (const StoredText& value : values) {
        const QString path = recentPathFromStore(value.text);
        if (!path.isEmpty() && !paths.contains(path))
            paths.append(path);
    }
    return paths;
}

QStringList storedForms(const QStringList& paths)
{
    QStringList texts;
    for (const QString& path : paths)
        texts.append(storedRecentPath(path));
    return texts;
}

void appendNew(QStringList& list, const QStringList& more)
{
    for (const QString& path : more)
        if (!list.contains(path))
            list.append(path);
}

} // namespace

// File names are case-sensitive here, so a path is its own key: only an equal path is the same
// entry.
qsizetype RecentFiles::indexOf(const QString& path) const
{
    return m_paths.indexOf(path);
}

void RecentFiles::add(const QString& path)
{
    remove(path);
    m_paths.prepend(path);
    if (m_paths.size() > m_capacity)
        m_paths.removeLast();
    m_added.removeAll(path);
    m_added.prepend(path);
}

void RecentFiles::clear()
{
    m_paths.clear();
}

QString RecentFiles::item(qsizetype position) const
{
    return position >= 1 && position <= m_paths.size() ? m_paths.at(position - 1) : QString();
}

void RecentFiles::trim()
{
    if (m_paths.size() > m_capacity)
        m_paths.resize(std::max(m_capacity, 0));
}

void RecentFiles::load(const SettingsStore& store, const QString& keyPath)
{
    const QStringList paths = storedPaths(store.values(keyPath));
    m_fromStore = true;
    m_loaded = paths;
    m_added.clear();
    if (paths.isEmpty())
        return;
    m_paths = paths;
    trim();
}

void RecentFiles::remove(const QString& path)
{
    const qsizetype index = indexOf(path);
    if (index >= 0)
        m_paths.removeAt(index);
}

QStringList RecentFiles::merged(const QStringList& stored) const
{
    QStringList others;
    for (const QString& path : stored)
        if (m_fromStore && !m_loaded.contains(path))
            others.append(path);
    QStringList list;
    appendNew(list, m_added);
    appendNew(list, others);
    appendNew(list, m_paths);
    // Entries this instance removed stay removed, unless another instance added them anew.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const QString& path) {
                                  return !m_paths.contains(path) && !others.contains(path);
                              }),
               list.end());
    if (list.size() > m_capacity)
        list.resize(std::max(m_capacity, 0));
    return list;
}

bool RecentFiles::save(SettingsStore& store, const QString& keyPath)
{
    QStringList written;
    const bool saved = store.replaceList(keyPath, [&](const QList<StoredText>& values) {
        written = merged(storedPaths(values));
        return storedForms(written);
    });
    if (!saved)
        return false;
    m_paths = written;
    m_fromStore = true;
    m_loaded = written;
    m_added.clear();
    return true;
}

void RecentFiles::update(RecentMenu& menu) const
{
    const int last = menu.lastIndex();
    menu.setVisible(0, !m_paths.isEmpty());
    int index = 1;
    for (; index <= last && index <= m_paths.size(); ++index) {
        menu.setCaption(index, caption(index, m_paths.at(index - 1)));
        menu.setVisible(index, true);
    }
    for (; index <= last; ++index)
        menu.setVisible(index, false);
}

QString RecentFiles::caption(qsizetype position, const QString& path)
{
    return QLatin1Char('&') + QString::number(position) + QLatin1Char(' ') +
           QString(path).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

QString RecentFiles::pathOfCaption(const QString& caption)
{
    const qsizetype space = caption.indexOf(QLatin1Char(' '));
    return caption.mid(space + 1).replace(QStringLiteral("&&"), QStringLiteral("&"));
}

} // namespace zorvane
