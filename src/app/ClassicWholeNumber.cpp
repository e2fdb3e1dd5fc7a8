/*
 * Turns text into a 64-bit integer by hand: it strips the sign, splits at the first point, gathers
 * the digits as an unsigned magnitude, rounds, and puts the sign back last.
 */
#include "app/ClassicWholeNumber.h"

#include <algorithm>
#include <limits>

namespace zorvane {

namespace {

bool allDigits(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

std::optional<qint64> parseClassicWholeNumber(QStringView text)
{
    text = text.trimmed();
    bool negative = false;
    if (!text.isEmpty() && (text.front() == u'+' || text.front() == u'-')) {
        negative = text.front() == u'-';
        text = text.mid(1);
    }
    const qsizetype point = text.indexOf(u'.');
    const QStringView whole = point < 0 ? text : text.left(point);
    const QStringView fraction = point < 0 ? QStringView() : text.mid(point + 1);
    // "5." and ".5" pass, but a lone "." or sign does not; a second point fails as a non-digit in
    // the fraction.
    if ((whole.isEmpty() && fraction.isEmpty()) || !allDigits(whole) || !allDigits(fraction))
        return std::nullopt;

    // The magnitude, held at 2^63 once it gets there: one past the largest positive value.
    constexpr quint64 limit = quint64(std::numeric_limits<qint64>::max()) + 1;
    quint64 magnitude = 0;
    // Testing against limit / 10 first keeps the multiplication from wrapping, and once at the
    // limit the magnitude stays there.
    for (const QChar c : whole)
        magnitude =
            magnitude > limit / 10 ? limit : std::min(limit, magnitude * 10 + (c.unicode() - u'0'));
    if (!fraction.isEmpty()) {
        const QChar first = fraction.front();
        const bool beyondHalf =
            std::any_of(fraction.begin() + 1, fraction.end(), [](QChar c) { return c != u'0'; });
        const bool roundUp = first > u'5' || (first == u'5' && (beyondHalf || magnitude % 2 == 1));
        if (roundUp)
            magnitude = std::min(limit, magnitude + 1);
    }
    // 2^63 has no positive qint64, so the limit is mapped to the extreme value instead of being
    // converted and negated.
    if (negative)
        return magnitude == limit ? std::numeric_limits<qint64>::min() : -qint64(magnitude);
    return magnitude == limit ? std::numeric_limits<qint64>::max() : qint64(magnitude);
}

} // namespace zorvane
