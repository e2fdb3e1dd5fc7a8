#pragma once

#include <QString>

namespace zorvane {

// How a recent path is kept in the store, whose texts are UTF-8: a path that is valid UTF-8 as it
// is, one whose name holds other bytes (see FileNameBytes) as a file:// URL of its bytes,
// percent-encoded. A recent path is absolute, so the two forms never meet.
QString storedRecentPath(const QString& path);
// The path back from its stored form.
QString recentPathFromStore(const QString& text);

} // namespace zorvane
