#include "print/RecordedPrint.h"
#include "print/RecordingPrinterSurface.h"
#include "print/clsPrintControl.h"

#include <gtest/gtest.h>

using namespace zorvane;
using namespace zorvane::testing;

namespace {

struct PrintSettings : RecordedPrintTest
{
};

TEST_F(PrintSettings, ConstructionDerivesOffsetsMarginsAndLimits)
{
    EXPECT_EQ(control.OffsetX(), 0.5F);
    EXPECT_EQ(control.OffsetY(), 0.5F);
    EXPECT_EQ(control.HorizontalMargin(), 2.0F);
    EXPECT_EQ(control.VerticalMargin(), 2.0F);
    EXPECT_EQ(control.UsableWidth(), 17.0F);
    EXPECT_FLOAT_EQ(control.BottomLimit(), 23.4F);
    EXPECT_EQ(control.PageWidth(), 21.5F);
    EXPECT_FLOAT_EQ(control.PageHeight(), 27.9F);
    EXPECT_TRUE(control.PrintDateTime());
    EXPECT_TRUE(control.PrintPageNumber());
    EXPECT_FALSE(control.PrintSelection());
    EXPECT_FALSE(control.HeaderPrinted());
}

TEST_F(PrintSettings, SettersRecomputeFromFixedOffsets)
{
    control.SetVerticalMargin(2.5F);
    EXPECT_EQ(control.VerticalMargin(), 2.0F);
    EXPECT_FLOAT_EQ(control.BottomLimit(), 22.9F); // 27.9 - 0.5 - 2.0 - 0.5 - 2.0
    control.SetPageHeight(29.7F);
    EXPECT_FLOAT_EQ(control.BottomLimit(), 24.7F);

    control.SetHorizontalMargin(3);
    EXPECT_EQ(control.HorizontalMargin(), 2.5F);
    EXPECT_EQ(control.UsableWidth(), 16.0F);
    control.SetPageWidth(21.0F);
    EXPECT_EQ(control.UsableWidth(), 15.5F);

    // The page size enters the arithmetic only: the offsets stay as constructed.
    EXPECT_EQ(control.OffsetX(), 0.5F);
    EXPECT_EQ(control.OffsetY(), 0.5F);
}

TEST_F(PrintSettings, TablesResizeToTheIndexLastWritten)
{
    EXPECT_EQ(control.ColumnWidth(0), 0.0F);
    EXPECT_THROW(control.ColumnWidth(1), std::out_of_range);
    EXPECT_EQ(control.ColumnHeaders(0), QString());
    EXPECT_THROW(control.ColumnHeaders(1), std::out_of_range);
    EXPECT_EQ(control.Titles(1), QString());
    EXPECT_THROW(control.Titles(2), std::out_of_range);

    control.SetColumnWidth(3, 4.0F);
    EXPECT_EQ(control.ColumnWidth(1), 0.0F);
    EXPECT_EQ(control.ColumnWidth(3), 4.0F);
    control.SetColumnWidth(1, 2.0F);
    EXPECT_EQ(control.ColumnWidth(1), 2.0F);
    EXPECT_THROW(control.ColumnWidth(2), std::out_of_range);

    control.SetTitles(1, QStringLiteral("A"));
    control.SetTitles(2, QStringLiteral("B"));
    control.SetTitles(1, QStringLiteral("C"));
    EXPECT_EQ(control.Titles(1), QStringLiteral("C"));
    EXPECT_THROW(control.Titles(2), std::out_of_range);

    control.SetColumnHeaders(2, QStringLiteral("Size"));
    EXPECT_EQ(control.ColumnHeaders(1), QString());
    EXPECT_EQ(control.ColumnHeaders(2), QStringLiteral("Size"));

    EXPECT_THROW(control.SetTitles(-1, QStringLiteral("X")), std::out_of_range);
    EXPECT_THROW(control.SetColumnWidth(-1, 1.0F), std::out_of_range);
    EXPECT_THROW(control.ColumnHeaders(-1), std::out_of_range);
    EXPECT_EQ(control.Titles(1), QStringLiteral("C")); // a failed write changes nothing
}

TEST_F(PrintSettings, OrientationIsPortraitOnlyForTheExactWord)
{
    const struct
    {
        const char* written;
        PageOrientation printer;
        const char* read;
    } cases[] = {
        {"Portrait", PageOrientation::Portrait, "Portrait"},
        {"portrait", PageOrientation::Landscape, "Landscape"},
        {"Landscape", PageOrientation::Landscape, "Landscape"},
        {"", PageOrientation::Landscape, "Landscape"},
    };
    for (const auto& c : cases) {
        control.SetPrintOrientation(QString::fromUtf8(c.written));
        EXPECT_EQ(printer.Orientation(), c.printer) << c.written;
        EXPECT_EQ(control.PrintOrientation(), QString::fromUtf8(c.read)) << c.written;
    }
}

TEST_F(PrintSettings, FontIsThePrinters)
{
    control.SetFontName(QStringLiteral("Liberation Mono"));
    control.SetFontSize(12.5F);
    EXPECT_EQ(printer.FontName(), QStringLiteral("Liberation Mono"));
    EXPECT_EQ(printer.FontSize(), 12.5F);
    printer.SetFontSize(8);
    EXPECT_EQ(control.FontSize(), 8.0F);
    EXPECT_EQ(control.FontName(), QStringLiteral("Liberation Mono"));
}

} // namespace
