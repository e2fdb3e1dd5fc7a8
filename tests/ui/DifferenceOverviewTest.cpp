/*
 * Drives the DifferenceOverview strip with hand-made compare results and checks it from outside:
 * by the pixels of a grabbed image and by the lines it asks for when pressed or dragged. Result()
 * builds the input, ShownOverview shows a strip of known size, and markedRows() reads the painted
 * rows back. A one-pixel border shifts the numbers, so strip row r is image row r + 1.
 */
#include "ui/DifferenceOverview.h"
#include "ui/ReadingColours.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace zorvane;

namespace {

CompareResult Result(qsizetype lines1, std::vector<qsizetype> unmatched1, qsizetype lines2,
                     std::vector<qsizetype> unmatched2)
{
    CompareResult result;
    result.files[0] = {lines1, std::move(unmatched1), {}, 0};
    result.files[1] = {lines2, std::move(unmatched2), {}, 0};
    return result;
}

// The rows of one half of the strip painted in the unmatched colour.
QList<int> markedRows(const QImage& image, int side)
{
    const QColor red = readingColours(QPalette()).unmatched;
    // Samples the middle of each half: in a strip 16 pixels wide, x is 4 for file 1 and 12 for
    // file 2.
    const int x = side == 0 ? image.width() / 4 : image.width() * 3 / 4;
    QList<int> rows;
    for (int y = 0; y < image.height(); ++y)
        if (image.pixelColor(x, y) == red)
            rows.append(y);
    return rows;
}

struct ShownOverview
{
    explicit ShownOverview(int height = 202)
    {
        overview.resize(16, height);
        overview.show();
    }
    QImage image() { return overview.grab().toImage(); }
    DifferenceOverview overview;
};

TEST(DifferenceOverview, IsNamedForScreenReadersAndTests)
{
    DifferenceOverview overview;
    EXPECT_EQ(overview.objectName(), QStringLiteral("overview"));
    EXPECT_FALSE(overview.accessibleName().isEmpty());
    EXPECT_FALSE(overview.accessibleDescription().isEmpty());
}

TEST(DifferenceOverview, MarksEachFilesUnmatchedLinesOnItsOwnSide)
{
    ShownOverview shown; // 200 rows inside a one-pixel border
    // A million lines: file 1 differs at its first line, file 2 at its last.
    CompareResult result = Result(1'000'000, {0}, 1'000'000, {999'999});
    result.files[0].runs = result.files[1].runs = 1;
    shown.overview.setResult(result);
    EXPECT_EQ(markedRows(shown.image(), 0), (QList<int>{1}));
    EXPECT_EQ(markedRows(shown.image(), 1), (QList<int>{200}));

    // The shorter file is drawn on the longer file's scale: line 50 of 100 is half-way down.
    shown.overview.setResult(Result(100, {50}, 200, {}));
    // Row 50 * 200 / 200 = 50, plus 1 for the border. On its own scale of 100 lines the mark would
    // be at row 101.
    EXPECT_EQ(markedRows(shown.image(), 0), (QList<int>{51}));
    EXPECT_TRUE(markedRows(shown.image(), 1).isEmpty());

    shown.overview.setResult(CompareResult());
    EXPECT_TRUE(markedRows(shown.image(), 0).isEmpty());
}

TEST(DifferenceOverview, PressAndDragAskToCentreTheLineUnderThePointer)
{
    ShownOverview shown;
    shown.overview.setResult(Result(1000, {}, 2000, {}));
    shown.overview.setView(0, 40);
    QSignalSpy requests(&shown.overview, &DifferenceOverview::topLineRequested);
    QTest::mousePress(&shown.overview, Qt::LeftButton, {}, QPoint(8, 101)); // the middle row
    QTest::mouseMove(&shown.overview, QPoint(8, 200));                      // the last row
    QTest::mouseRelease(&shown.overview, Qt::LeftButton, {}, QPoint(8, 200));
    QTest::mousePress(&shown.overview, Qt::LeftButton, {}, QPoint(8, 1)); // the first row
    ASSERT_GE(requests.size(), 3);
    const qsizetype middle = requests.at(0).at(0).value<qsizetype>();
    EXPECT_NEAR(double(middle + 20), 1000.0, 10.0);
    // Counted from the end, because the release may or may not add a request of its own: the one
    // before the final press belongs to the last row.
    EXPECT_EQ(requests.at(requests.size() - 2).at(0).value<qsizetype>(), 1999 - 20);
    EXPECT_EQ(requests.last().at(0).value<qsizetype>(), 0); // never above the first line
}

TEST(DifferenceOverview, FrameShowsTheLinesInView)
{
    ShownOverview shown;
    shown.overview.setResult(Result(1000, {}, 1000, {}));
    const QImage before = shown.image();
    shown.overview.setView(500, 100); // rows 100..119 of the strip
    const QImage after = shown.image();
    int changedTop = -1;
    int changedBottom = -1;
    for (int y = 0; y < after.height(); ++y) {
        if (before.pixel(8, y) != after.pixel(8, y) || before.pixel(1, y) != after.pixel(1, y)) {
            if (changedTop < 0)
                changedTop = y;
            changedBottom = y;
        }
    }
    EXPECT_EQ(changedTop, 101);
    EXPECT_EQ(changedBottom, 120);
}

} // namespace
