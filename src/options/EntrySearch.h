#pragma once

#include <QString>

namespace zorvane {

// Whether a path text names at least one existing directory or file, searching the way the
// options dialog checks its default directories: "*" and "?" are wildcards in the last path
// component, and hidden entries (names beginning with ".") are never found.
class EntrySearch
{
  public:
    static bool findsEntry(const QString& pathText);

    // "*" matches any run of characters, "?" exactly one; everything else stands for itself.
    static bool matchesWildcard(QStringView name, QStringView pattern);
};

} // namespace zorvane
