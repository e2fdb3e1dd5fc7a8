#pragma once

#include <QStringView>

#include <optional>

namespace zorvane {

// A whole number read as the classic runtime's integer conversion reads it: surrounding white
// space is allowed, then an optional sign, decimal digits and an optional decimal fraction, which
// rounds half to even ("9.5" gives 10, "8.5" gives 8, "-2.5" gives -2). Nothing else is a number.
// Magnitudes beyond 64 bits give the nearest 64-bit limit, so that a range check reports them.
std::optional<qint64> parseClassicWholeNumber(QStringView text);

} // namespace zorvane
