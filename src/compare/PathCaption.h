#pragma once

#include <QString>

namespace zorvane {

// The path as a caption for a label of the given width in twips, taking every character as
// 76 twips wide: when it does not fit, the folder names from the second field on (and at last
// the file name) are replaced by "..." one at a time from the left, until it fits or nothing is
// left to replace. The first field (the root or drive) is kept.
QString shortenPathForLabel(qsizetype widthTwips, const QString& path,
                            const QString& separator = QStringLiteral("/"));

} // namespace zorvane
