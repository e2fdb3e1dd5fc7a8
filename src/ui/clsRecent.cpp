/*
 * Keeps a list of distinct paths, newest first, and carries it between the settings store and the
 * numbered entries of a menu. A menu caption can be turned back into its path, so the menu needs
 * no second copy of the list.
 */
#include "ui/clsRecent.h"

#include "app/basRegistry.h"
#include "ui/RecentMenu.h"

namespace zorvane {

namespace {
const QString ValueSeparator = QStringLiteral(" = ");
}

// File names are case-sensitive here, so a path is its own key: only an equal path is the same
// entry.
qsizetype clsRecent::indexOf(const QString& path) const
{
    return m_paths.indexOf(path);
}

void clsRecent::Add(const QString& strPath)
{
    // Removing first keeps paths unique and moves a path chosen again to the front.
    Remove(strPath);
    m_paths.prepend(strPath);
    if (m_paths.size() > m_number)
        m_paths.removeLast();
}

void clsRecent::Clear()
{
    m_paths.clear();
}

QString clsRecent::Item(qsizetype intPosition) const
{
    return intPosition >= 1 && intPosition <= m_paths.size() ? m_paths.at(intPosition - 1) : QString();
}

void clsRecent::Load(const RegRoot& root, const QString& strKeyPath)
{
    const QStringList listing = GetRegValues(root, strKeyPath);
    if (listing.size() <= 1)
        return;
    Clear();
    for (qsizetype i = 1; i < listing.size(); ++i) {
        const QString& element = listing.at(i);
        // Only the first separator splits the element: "1 = /a = b" is cut at index 1 + 3, giving
        // "/a = b".
        const QString path = element.mid(element.indexOf(ValueSeparator) + ValueSeparator.size());
        if (!path.isEmpty() && indexOf(path) < 0)
            m_paths.append(path);
    }
}

void clsRecent::Remove(const QString& strPath)
{
    const qsizetype index = indexOf(strPath);
    if (index >= 0)
        m_paths.removeAt(index);
}

void clsRecent::Save(const RegRoot& root, const QString& strKeyPath) const
{
    // Deleting the key first drops values of a longer earlier list: three paths saved over five
    // would otherwise leave "4" and "5".
    DeleteRegKey(root, strKeyPath);
    for (qsizetype i = 0; i < m_paths.size(); ++i)
        SaveRegString(root, strKeyPath, QString::number(i + 1), m_paths.at(i));
}

void clsRecent::Update(RecentMenu& menu) const
{
    const int last = menu.lastIndex();
    // Entry 0 is the separator, shown only when paths follow it.
    menu.setVisible(0, !m_paths.isEmpty());
    int index = 1;
    for (; index <= last && index <= m_paths.size(); ++index) {
        menu.setCaption(index, Caption(index, m_paths.at(index - 1)));
        menu.setVisible(index, true);
    }
    for (; index <= last; ++index)
        menu.setVisible(index, false);
}

QString clsRecent::Caption(qsizetype intPosition, const QString& strPath)
{
    return QLatin1Char('&') + QString::number(intPosition) + QLatin1Char(' ') +
           QString(strPath).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

QString clsRecent::PathOfCaption(const QString& strCaption)
{
    // The first space ends the position, so later spaces stay in the path: "&3 /a b" gives "/a b".
    const qsizetype space = strCaption.indexOf(QLatin1Char(' '));
    return strCaption.mid(space + 1).replace(QStringLiteral("&&"), QStringLiteral("&"));
}

} // namespace zorvane
