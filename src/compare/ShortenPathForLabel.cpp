/*
 * Counting 76 twips a character, replaces the path's fields from the second on with "..." until it
 * fits; the result can still be too long.
 */
#include "compare/ShortenPathForLabel.h"
#include "app/basStringFunctions.h"
namespace zorvane {
QString ShortenPathForLabel(int widthTwips, const QString& path, const QString& sep)
{
    const qsizetype limit = widthTwips / 76;
    if (path.size() <= limit) return path;
    QString t = path;
    const qsizetype n = CountFields(path, sep);
    for (qsizetype i = 2; i <= n; ++i) { t = ReplaceField(t, sep, i, QStringLiteral("...")); if (t.size() <= limit) break; }
    return t;
}
}
