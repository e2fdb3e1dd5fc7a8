#pragma once

#include "print/PrintControl.h"
#include "print/RecordingPrinterSurface.h"

#include <QDateTime>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace zorvane::testing {

// The fixed moment page headers show in tests: 9/30/2005 14:05.
inline QDateTime fixedClock()
{
    return QDateTime(QDate(2005, 9, 30), QTime(14, 5));
}

// The non-empty texts of one document as "p<page> <x>,<y> <text>", positions to 0.01 cm, in
// printing order; compact enough to compare whole layouts.
inline std::vector<std::string> dump(const RecordingPrinterSurface& surface, int document = 1)
{
    std::vector<std::string> lines;
    for (const auto& t : surface.texts()) {
        if (t.document != document || t.text.isEmpty())
            continue;
        char position[64];
        std::snprintf(position, sizeof position, "p%lld %.2f,%.2f ", static_cast<long long>(t.page),
                      t.x, t.y);
        lines.push_back(position + t.text.toStdString());
    }
    return lines;
}

// The dump of the page header the default settings print on page 1 of a surface of 20.5 x 26.9
// cm with an empty first title: date, page number and time.
inline std::vector<std::string> defaultHeader(int page = 1)
{
    const std::string p = "p" + std::to_string(page) + " ";
    return {p + "2.00,2.00 9/30/2005", p + "17.50,2.00 Page " + std::to_string(page),
            p + "2.00,2.50 14:05"};
}

// The header followed by the given texts.
inline std::vector<std::string> withHeader(std::vector<std::string> body)
{
    std::vector<std::string> all = defaultHeader();
    all.insert(all.end(), body.begin(), body.end());
    return all;
}

// A print control on a recording printer whose printable area is 20.5 x 26.9 cm, 0.5 cm short of
// the default page at each edge: the left margin is at x 2.0, the header's first line at y 2.0
// and the usable width is 17.0 cm (68 characters, 67 of which fit with 0.2 cm kept free).
struct RecordedPrintTest : ::testing::Test
{
    RecordingPrinterSurface printer;
    PrintControl control{printer, &fixedClock};

    std::vector<std::string> printedLayout() const { return dump(printer); }
};

} // namespace zorvane::testing
