#include "compare/PathCaption.h"

#include "app/basStringFunctions.h"

namespace zorvane {

namespace {
constexpr qsizetype kCharacterWidthTwips = 76;
}

QString ShortenPathForLabel(qsizetype intWidthTwips, const QString& strPath,
                            const QString& strSeparator)
{
    const qsizetype limit = intWidthTwips / kCharacterWidthTwips;
    QString caption = strPath;
    const qsizetype count = CountFields(caption, strSeparator);
    for (qsizetype i = 2; i <= count && caption.size() > limit; ++i)
        caption = ReplaceField(caption, strSeparator, i, QStringLiteral("..."));
    return caption;
}

} // namespace zorvane
