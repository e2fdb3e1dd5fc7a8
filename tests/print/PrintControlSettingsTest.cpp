/*
 * Checks what a PrintControl keeps or passes on before anything is printed: the page geometry
 * derived from the paper and the printable size, the tables of titles, column headers and widths,
 * and the orientation and font held by the printer. Lengths are in centimetres. Margins count from
 * the printable area, so they come out smaller than the distance from the paper's edge by the
 * offset.
 */
#include "print/PrintControl.h"
#include "print/RecordedPrint.h"
#include "print/RecordingPrinterSurface.h"

#include <gtest/gtest.h>

using namespace zorvane;
using namespace zorvane::testing;

namespace {

struct PrintSettings : RecordedPrintTest
{
};

TEST_F(PrintSettings, ConstructionDerivesOffsetsMarginsAndLimits)
{
    EXPECT_EQ(control.offsetX(), 0.5F);
    EXPECT_EQ(control.offsetY(), 0.5F);
    EXPECT_EQ(control.horizontalMargin(), 2.0F);
    EXPECT_EQ(control.verticalMargin(), 2.0F);
    // 21.5 - 0.5 - 2.0 - 2.0 is exact in binary, so EXPECT_EQ will do. 27.9 has no exact float, so
    // it and the limit derived from it are compared with EXPECT_FLOAT_EQ.
    EXPECT_EQ(control.usableWidth(), 17.0F);
    EXPECT_FLOAT_EQ(control.bottomLimit(), 23.4F);
    EXPECT_EQ(control.pageWidth(), 21.5F);
    EXPECT_FLOAT_EQ(control.pageHeight(), 27.9F);
    EXPECT_TRUE(control.printDateTime());
    EXPECT_TRUE(control.printPageNumber());
    EXPECT_FALSE(control.printSelection());
    EXPECT_FALSE(control.headerPrinted());
}

TEST_F(PrintSettings, OffsetsComeFromThePaperGiven)
{
    RecordingPrinterSurface a4Printer(20.0F, 28.7F); // A4 with 5 mm unprintable at each edge
    const PrintControl a4(a4Printer, &fixedClock, PaperSize{21.0F, 29.7F});
    EXPECT_EQ(a4.pageWidth(), 21.0F);
    // Half of what the printer cannot reach: (21.0 - 20.0) / 2.
    EXPECT_FLOAT_EQ(a4.offsetX(), 0.5F);
    EXPECT_FLOAT_EQ(a4.offsetY(), 0.5F);
    EXPECT_FLOAT_EQ(a4.horizontalMargin(), 2.0F);
    EXPECT_FLOAT_EQ(a4.usableWidth(), 16.5F); // 21.0 - 0.5 - 2.0 - 2.0
    EXPECT_FLOAT_EQ(a4.bottomLimit(), 25.2F); // 29.7 - 0.5 - 2.0 - 2.0
}

TEST_F(PrintSettings, SettersRecomputeFromFixedOffsets)
{
    // The setter takes the distance from the paper's edge; the getter returns it less the offset
    // of 0.5.
    control.setVerticalMargin(2.5F);
    EXPECT_EQ(control.verticalMargin(), 2.0F);
    EXPECT_FLOAT_EQ(control.bottomLimit(), 22.9F); // 27.9 - 0.5 - 2.0 - 0.5 - 2.0
    control.setPageHeight(29.7F);
    // The same deductions, 5.0 in all, from the new height.
    EXPECT_FLOAT_EQ(control.bottomLimit(), 24.7F);

    control.setHorizontalMargin(3);
    EXPECT_EQ(control.horizontalMargin(), 2.5F);
    // 21.5 - 0.5 - 2.5 - 2.5: here the offset comes off once, not twice as in the bottom limit
    // above.
    EXPECT_EQ(control.usableWidth(), 16.0F);
    control.setPageWidth(21.0F);
    EXPECT_EQ(control.usableWidth(), 15.5F);

    // The page size enters the arithmetic only: the offsets stay as constructed.
    EXPECT_EQ(control.offsetX(), 0.5F);
    EXPECT_EQ(control.offsetY(), 0.5F);
}

TEST_F(PrintSettings, TablesResizeToTheIndexLastWritten)
{
    EXPECT_EQ(control.columnWidth(0), 0.0F);
    EXPECT_THROW(control.columnWidth(1), std::out_of_range);
    EXPECT_EQ(control.columnHeader(0), QString());
    EXPECT_THROW(control.columnHeader(1), std::out_of_range);
    EXPECT_EQ(control.title(1), QString());
    EXPECT_THROW(control.title(2), std::out_of_range);

    // Grows the table to indices 0 to 3 and fills the gap with 0.
    control.setColumnWidth(3, 4.0F);
    EXPECT_EQ(control.columnWidth(1), 0.0F);
    EXPECT_EQ(control.columnWidth(3), 4.0F);
    // Writing a lower index shrinks the table to indices 0 and 1, so widths 2 and 3 are gone.
    // Callers have to fill the tables in ascending order.
    control.setColumnWidth(1, 2.0F);
    EXPECT_EQ(control.columnWidth(1), 2.0F);
    EXPECT_THROW(control.columnWidth(2), std::out_of_range);

    control.setTitle(1, QStringLiteral("A"));
    control.setTitle(2, QStringLiteral("B"));
    // Titles behave alike: rewriting title 1 drops title 2.
    control.setTitle(1, QStringLiteral("C"));
    EXPECT_EQ(control.title(1), QStringLiteral("C"));
    EXPECT_THROW(control.title(2), std::out_of_range);

    control.setColumnHeader(2, QStringLiteral("Size"));
    EXPECT_EQ(control.columnHeader(1), QString());
    EXPECT_EQ(control.columnHeader(2), QStringLiteral("Size"));

    EXPECT_THROW(control.setTitle(-1, QStringLiteral("X")), std::out_of_range);
    EXPECT_THROW(control.setColumnWidth(-1, 1.0F), std::out_of_range);
    EXPECT_THROW(control.columnHeader(-1), std::out_of_range);
    EXPECT_EQ(control.title(1), QStringLiteral("C")); // a failed write changes nothing
}

TEST_F(PrintSettings, OrientationIsThePrinters)
{
    // Landscape comes twice, so that a change in both directions is tested whatever the printer
    // starts with.
    for (const PageOrientation orientation :
         {PageOrientation::Landscape, PageOrientation::Portrait, PageOrientation::Landscape}) {
        control.setOrientation(orientation);
        EXPECT_EQ(printer.orientation(), orientation);
        EXPECT_EQ(control.orientation(), orientation);
    }
    // Set past the control: its getter has to ask the printer and not return a remembered value.
    printer.setOrientation(PageOrientation::Portrait);
    EXPECT_EQ(control.orientation(), PageOrientation::Portrait);
}

TEST_F(PrintSettings, FontIsThePrinters)
{
    control.setFontName(QStringLiteral("Liberation Mono"));
    control.setFontSize(12.5F);
    EXPECT_EQ(printer.fontName(), QStringLiteral("Liberation Mono"));
    EXPECT_EQ(printer.fontSize(), 12.5F);
    printer.setFontSize(8);
    EXPECT_EQ(control.fontSize(), 8.0F);
    EXPECT_EQ(control.fontName(), QStringLiteral("Liberation Mono"));
}

} // namespace
