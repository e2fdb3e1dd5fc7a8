/*
 * Turns stored texts into numbers and booleans, with an empty optional for text that does not fit,
 * and prepares values for storing or for messages. Booleans are read in any letter case with outer
 * spaces ignored, but written in one fixed spelling.
 */
#include "app/SettingConversion.h"

#include "app/ClassicWholeNumber.h"

namespace zorvane {

std::optional<qint64> parseWholeNumber(const QString& text)
{
    return parseClassicWholeNumber(text);
}

std::optional<bool> parseBoolean(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (trimmed.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0)
        return false;
    return std::nullopt;
}

QString formatBoolean(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

QString quotedStoredValue(const QString& text)
{
    if (text.size() <= QuotedStoredValueLength)
        return u'"' + text + u'"';
    qsizetype cut = QuotedStoredValueLength;
    // If unit 200 is the first half of a surrogate pair, only 199 units are kept.
    if (text.at(cut - 1).isHighSurrogate())
        --cut; // never half a character
    return u'"' + QStringView(text).first(cut) + QStringLiteral("...\"");
}

} // namespace zorvane
