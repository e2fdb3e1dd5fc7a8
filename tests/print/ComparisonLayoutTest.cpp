#include "print/ComparisonPrinter.h"
#include "print/RecordedPrint.h"
#include "print/RecordingPrinterSurface.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>

using namespace zorvane;
using namespace zorvane::testing;

namespace {

// A comparison of two named texts; unmatched lines given per file as 0-based indices.
ComparisonDocument comparison(const QString& text1, const QString& text2,
                              std::vector<qsizetype> unmatched1, std::vector<qsizetype> unmatched2,
                              const QString& message)
{
    ComparisonDocument document;
    document.names = {QStringLiteral("/home/u/a.txt"), QStringLiteral("/home/u/b.txt")};
    document.texts = {text1, text2};
    document.result.files[0].unmatched = std::move(unmatched1);
    document.result.files[1].unmatched = std::move(unmatched2);
    document.result.message = message.toStdString();
    return document;
}

// The comparison is printed on the recording surface (20.5 x 26.9 cm printable, 0.5 cm short of
// the Letter paper at each edge): the left margin, 2.0 cm from the paper edge, is at x 1.5 and
// the header starts at y 1.0. With up to nine lines per file the gutter holds ">> " and one
// digit, so the numbers end at x 2.5 and the line texts start at x 3.0 and are cut at 16.3 cm
// (65 characters).
struct ComparisonLayoutTest : ::testing::Test
{
    RecordingPrinterSurface surface;

    void print(const ComparisonDocument& document)
    {
        ComparisonPrinter(surface, PaperSize{}, &fixedClock).print(document);
    }

    // The numbers of the lines printed marked, and where the markers stand.
    std::set<std::string> marked() const
    {
        std::set<std::string> found;
        for (const auto& t : surface.texts())
            if (t.style == TextStyle::Marked && !t.text.isEmpty())
                found.insert("p" + std::to_string(t.page) + " " + t.text.toStdString());
        return found;
    }
};

TEST_F(ComparisonLayoutTest, SummaryThenNumberedLinesOfEachFileWithTheUnmatchedMarked)
{
    print(comparison(QStringLiteral("same\nonly in one\r\nsame again"),
                     QStringLiteral("same\nsame again\n"), {1}, {},
                     QStringLiteral("File 1: 1 difference found.  File 2: No differences found.")));
    const std::vector<std::string> expected = {
        "p1 1.50,1.00 9/30/2005", "p1 8.00,1.00 Compare of /home/u/a.txt", "p1 18.00,1.00 Page 1",
        "p1 1.50,1.50 14:05", "p1 8.00,1.50 with /home/u/b.txt", "p1 9.00,2.00 Lines of file 1",
        "p1 1.50,3.50 File 1: /home/u/a.txt", "p1 1.50,4.00 File 2: /home/u/b.txt",
        "p1 1.50,4.50 File 1: 1 difference found.  File 2: No differences found.",
        "p1 1.50,5.50 Lines marked >> occur nowhere in the other file.", "p1 2.25,6.50 1",
        "p1 3.00,6.50 same", "p1 1.50,7.00 >>", "p1 2.25,7.00 2", "p1 3.00,7.00 only in one",
        "p1 2.25,7.50 3", "p1 3.00,7.50 same again",
        // file 2 from a new page, whose header says so
        "p2 1.50,1.00 9/30/2005", "p2 8.00,1.00 Compare of /home/u/a.txt", "p2 18.00,1.00 Page 2",
        "p2 1.50,1.50 14:05", "p2 8.00,1.50 with /home/u/b.txt", "p2 9.00,2.00 Lines of file 2",
        "p2 2.25,3.50 1", "p2 3.00,3.50 same", "p2 2.25,4.00 2", "p2 3.00,4.00 same again",
        "p2 2.25,4.50 3", // the text ends with a line break: an empty last line
    };
    EXPECT_EQ(dump(surface), expected);
    EXPECT_EQ(marked(), (std::set<std::string>{"p1 >>", "p1 2", "p1 only in one"}));
    EXPECT_EQ(surface.endedDocuments(), 1);
    EXPECT_FALSE(surface.documentOpen());
}

TEST_F(ComparisonLayoutTest, MarksExactlyTheUnmatchedLinesOfBothFiles)
{
    QString text1;
    QString text2;
    for (int i = 1; i <= 12; ++i) {
        text1 += QStringLiteral("one %1\n").arg(i);
        text2 += QStringLiteral("two %1\r\n").arg(i);
    }
    // 13 lines each, the last one empty.
    print(comparison(text1, text2, {0, 5, 6, 11}, {11}, QStringLiteral("m")));
    EXPECT_EQ(marked(), (std::set<std::string>{"p1 >>", "p1 1", "p1 6", "p1 7", "p1 12", "p1 one 1",
                                               "p1 one 6", "p1 one 7", "p1 one 12", "p2 >>",
                                               "p2 12", "p2 two 12"}));
    // One marker beside each marked line, none elsewhere.
    std::multiset<float> markerRows;
    for (const auto& t : surface.texts())
        if (t.text == u">>")
            markerRows.insert(t.page * 100 + t.y);
    EXPECT_EQ(markerRows.size(), 5U);
    for (const auto& t : surface.texts()) {
        if (t.text == u"one 6" || t.text == u"two 12") {
            EXPECT_EQ(markerRows.count(t.page * 100 + t.y), 1U) << t.text.toStdString();
        }
    }
    // Two digits: numbers end at 2.75, texts start at 3.25.
    const auto twelve = std::find_if(surface.texts().begin(), surface.texts().end(),
                                     [](const auto& t) { return t.text == u"12"; });
    ASSERT_NE(twelve, surface.texts().end());
    EXPECT_EQ(twelve->x, 2.25F);
}

TEST_F(ComparisonLayoutTest, LongLinesWrapUnderTheirTextWithTheMarkerOnEveryPiece)
{
    const QString longLine = QString(65, u'a') + QString(65, u'b') + QStringLiteral("c");
    print(comparison(longLine + QStringLiteral("\nshort"), QStringLiteral("x"), {0}, {},
                     QStringLiteral("m")));
    const std::vector<std::string> layout = dump(surface, 1);
    const std::vector<std::string> lines(layout.begin() + 10, layout.begin() + 19);
    const std::vector<std::string> expected = {"p1 1.50,6.50 >>",
                                               "p1 2.25,6.50 1",
                                               "p1 3.00,6.50 " + std::string(65, 'a'),
                                               "p1 1.50,7.00 >>",
                                               "p1 3.00,7.00 " + std::string(65, 'b'),
                                               "p1 1.50,7.50 >>",
                                               "p1 3.00,7.50 c",
                                               "p1 2.25,8.00 2",
                                               "p1 3.00,8.00 short"};
    EXPECT_EQ(lines, expected);
}

TEST_F(ComparisonLayoutTest, PagesBreakWithPlainHeadersAndNumberingGoesOn)
{
    // Bottom limit 24.9: lines at 6.5 to 24.5 fill page 1 (37 lines), page 2 starts at 3.5.
    QString text1;
    for (int i = 1; i <= 40; ++i)
        text1 += QStringLiteral("line %1\n").arg(i);
    text1.chop(1);
    print(comparison(text1, QStringLiteral("x"), {37}, {}, QStringLiteral("m")));
    const std::vector<std::string> layout = dump(surface, 1);
    const auto at = [&](const std::string& text) {
        return *std::find_if(layout.begin(), layout.end(), [&](const std::string& line) {
            return line.size() >= text.size() &&
                   line.compare(line.size() - text.size(), text.size(), text) == 0;
        });
    };
    EXPECT_EQ(at(" line 37"), "p1 3.25,24.50 line 37");
    EXPECT_EQ(at(" line 38"), "p2 3.25,3.50 line 38"); // marked, at the top of page 2
    EXPECT_EQ(at(" Page 2"), "p2 18.00,1.00 Page 2");
    EXPECT_EQ(at(" Lines of file 1"), "p1 9.00,2.00 Lines of file 1");
    EXPECT_EQ(marked(), (std::set<std::string>{"p2 >>", "p2 38", "p2 line 38"}));
    EXPECT_EQ(at(" Lines of file 2"), "p3 9.00,2.00 Lines of file 2");
}

TEST_F(ComparisonLayoutTest, EmptyFilesTabsControlsAndLongNames)
{
    ComparisonDocument document =
        comparison(QString(), QStringLiteral("a\tb\x01"), {}, {0}, QStringLiteral("m"));
    document.names[0] =
        QStringLiteral("/very/long/folder/name/") + QString(60, u'd') + QStringLiteral("/file.txt");
    print(document);
    const std::vector<std::string> layout = dump(surface, 1);
    // The title keeps the end of the name (the path itself wraps onto two lines of the summary) and
    // fits the usable width of 18.0 cm (72 characters).
    const std::string title = "Compare of \u2026" + std::string(51, 'd') + "/file.txt";
    EXPECT_EQ(layout[1], "p1 2.00,1.00 " + title);
    EXPECT_NE(std::find(layout.begin(), layout.end(), "p1 1.50,7.00 (empty file)"), layout.end());
    EXPECT_EQ(layout.back(), "p2 3.00,3.50 a       b\u2401");
}

} // namespace
