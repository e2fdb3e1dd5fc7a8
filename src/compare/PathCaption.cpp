/*
 * Shortens a path by replacing its fields with "...", one by one from the second on, until it fits
 * or none is left.
 */
#include "compare/PathCaption.h"

#include "store/Fields.h"

namespace zorvane {

namespace {
constexpr qsizetype CharacterWidthTwips = 76;
}

QString shortenPathForLabel(qsizetype widthTwips, const QString& path, const QString& separator)
{
    // Rounds down: 800 twips allow 10 characters.
    const qsizetype limit = widthTwips / CharacterWidthTwips;
    QString caption = path;
    const qsizetype count = fieldCount(caption, separator);
    for (qsizetype i = 2; i <= count && caption.size() > limit; ++i)
        caption = replaceField(caption, separator, i, QStringLiteral("..."));
    return caption;
}

} // namespace zorvane
