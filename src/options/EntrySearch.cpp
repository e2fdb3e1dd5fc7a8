/*
 * Decides whether a path text finds something on disk. The text is split at its last separator: a
 * plain name is looked up directly, while a name with wildcards is matched against the folder's
 * listing, one entry at a time. Nothing is cached, so each answer reflects the disk at that
 * moment.
 */
#include "options/EntrySearch.h"

#include <QDir>
#include <QFileInfo>

namespace zorvane {

namespace {

const QChar Separator = QLatin1Char('/');

bool hasWildcard(QStringView text)
{
    return text.contains(QLatin1Char('*')) || text.contains(QLatin1Char('?'));
}

// "." and ".." step through the tree rather than naming a hidden entry.
bool isHiddenName(QStringView name)
{
    return name.startsWith(QLatin1Char('.')) && name != u"." && name != u"..";
}

bool anyEntryMatches(const QString& folder, QStringView pattern)
{
    // Without QDir::Hidden the listing leaves out dot names, so even "*" cannot find them;
    // QDir::System adds entries such as sockets and broken links.
    const QStringList names =
        QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        if (EntrySearch::matchesWildcard(name, pattern))
            return true;
    }
    return false;
}

} // namespace

bool EntrySearch::findsEntry(const QString& pathText)
{
    if (pathText.isEmpty() || pathText.contains(QChar(0)))
        return false;
    // A trailing separator searches inside the folder, which always finds the folder itself.
    if (pathText.endsWith(Separator))
        return QFileInfo(pathText).isDir();

    const qsizetype cut = pathText.lastIndexOf(Separator);
    const QString folder = cut < 0 ? QStringLiteral(".") : pathText.left(cut + 1);
    const QStringView name = QStringView(pathText).mid(cut + 1);
    if (isHiddenName(name) || hasWildcard(folder))
        return false;
    if (!hasWildcard(name))
        return QFileInfo::exists(pathText);
    return anyEntryMatches(folder, name);
}

bool EntrySearch::matchesWildcard(QStringView name, QStringView pattern)
{
    // Greedy matching with backtracking to the last "*": linear in practice, no recursion.
    qsizetype n = 0, p = 0, starP = -1, starN = 0;
    while (n < name.size()) {
        // Tested before the literal comparison, or a "*" in the name itself would use up the
        // wildcard as an ordinary character.
        if (p < pattern.size() && pattern[p] == QLatin1Char('*')) {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() &&
                   (pattern[p] == QLatin1Char('?') || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (starP >= 0) {
            // The last "*" takes one more character and matching resumes behind it. With "abcb"
            // and "*b", the "b" at index 1 matches too early, so the star grows until it covers
            // "abc".
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // The name is used up; stars left over match nothing, so "a" fits "a**".
    while (p < pattern.size() && pattern[p] == QLatin1Char('*'))
        ++p;
    return p == pattern.size();
}

} // namespace zorvane
