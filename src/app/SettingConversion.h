#pragma once

#include "app/StartupError.h"

#include <QString>

#include <limits>
#include <optional>

namespace zorvane {

// Text-to-value conversions for stored settings.
std::optional<qint64> parseWholeNumber(const QString& text);
std::optional<bool> parseBoolean(const QString& text); // "True"/"False", any letter case
QString formatBoolean(bool value);

// A stored text quoted for a message: in double quotes, cut after 200 characters with "..." so
// that a huge stored value cannot make a huge message.
QString quotedStoredValue(const QString& text);
constexpr qsizetype QuotedStoredValueLength = 200;

// A stored whole number of type Int. Throws StartupError (type mismatch, or overflow when out of
// Int's range) saying "<subject> is "<text>", ..." so that the user can find and mend it.
template <typename Int> Int convertWholeNumber(const QString& text, const QString& subject)
{
    const auto value = parseWholeNumber(text);
    const QString what =
        subject + QStringLiteral(" is ") + quotedStoredValue(text) + QStringLiteral(", ");
    if (!value)
        throw StartupError(StartupError::TypeMismatch,
                           what + QStringLiteral("not a whole number."));
    constexpr qint64 lowest = std::numeric_limits<Int>::min();
    constexpr qint64 highest = std::numeric_limits<Int>::max();
    if (*value < lowest || *value > highest)
        throw StartupError(StartupError::Overflow,
                           what +
                               QStringLiteral("out of range %1 to %2.").arg(lowest).arg(highest));
    return static_cast<Int>(*value);
}

} // namespace zorvane
