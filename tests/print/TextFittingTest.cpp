#include "print/TextFitting.h"
#include "print/RecordingPrinterSurface.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace zorvane;

namespace {

// Every character measures 0.25 cm, so a width w leaves room for (w - 0.2) / 0.25 characters.
TEST(fitText, KeepsTheLongestHeadThatLeavesTwoMillimetresFree)
{
    const struct
    {
        const char* text;
        float width;
        const char* head;
        const char* rest;
    } cases[] = {
        {"ABCDEFGH", 2.2F, "ABCDEFGH", ""}, // 2.0 cm, exactly width - 0.2: not cut
        {"ABCDEFGHI", 2.2F, "ABCDEFGH", "I"},
        {"Watermelons", 1.2F, "Wate", "rmelons"},
        {"AB", 10.0F, "AB", ""},
        {"", 1.0F, "", ""},
        {"ABC", 0.2F, "", "ABC"}, // no character fits: empty head, the whole text as rest
        {"", 0.2F, "", ""},
    };
    RecordingPrinterSurface printer;
    for (const auto& c : cases) {
        QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(fitText(printer, text, c.width), QString::fromUtf8(c.head)) << c.text;
        EXPECT_EQ(text, QString::fromUtf8(c.rest)) << c.text;
    }
}

// A line far wider than the page, as in minified or generated files: cut at the same place as
// before, after a few measurements.
TEST(fitText, AVeryLongLineIsCutAfterFewMeasurements)
{
    class CountingSurface : public RecordingPrinterSurface
    {
      public:
        float textWidth(const QString& text) const override
        {
            ++measured;
            return RecordingPrinterSurface::textWidth(text);
        }
        mutable int measured = 0;
    } printer;
    for (const qsizetype length : {qsizetype(41), qsizetype(1000), qsizetype(100000)}) {
        QString text(length, u'x');
        printer.measured = 0;
        EXPECT_EQ(fitText(printer, text, 10.2F), QString(40, u'x')) << length;
        EXPECT_EQ(text.size(), length - 40);
        EXPECT_LE(printer.measured, 20) << length;
    }
}

TEST(fitText, LimitIsWidthLessTwoMillimetresInSinglePrecision)
{
    RecordingPrinterSurface printer;
    const float limit = static_cast<float>(static_cast<double>(17.0F) - 0.2);
    printer.setTextWidth(QStringLiteral("fits"), limit);
    printer.setTextWidth(QStringLiteral("over"), std::nextafter(limit, 100.0F));

    QString fits = QStringLiteral("fits");
    EXPECT_EQ(fitText(printer, fits, 17.0F), QStringLiteral("fits"));
    QString over = QStringLiteral("over");
    EXPECT_EQ(fitText(printer, over, 17.0F), QStringLiteral("ove"));
    EXPECT_EQ(over, QStringLiteral("r"));
}

TEST(fitText, WidthBelowTwoMillimetresIsAnInvalidArgument)
{
    RecordingPrinterSurface printer;
    for (const char* text : {"ABC", ""}) {
        QString s = QString::fromUtf8(text);
        EXPECT_THROW(fitText(printer, s, 0.19F), std::invalid_argument) << text;
    }
}

TEST(takeLinePiece, WrappingTakesAtLeastOneCharacterAndNoWrapDropsTheRest)
{
    RecordingPrinterSurface printer;
    const struct
    {
        const char* line;
        float width;
        bool wrap;
        const char* head;
        const char* rest;
    } cases[] = {
        {"abc", 0.3F, true, "a", "bc"},
        {"abc", 0.3F, false, "", ""},
        {"abcdef", 1.0F, true, "abc", "def"},
        // A character outside the basic plane is never split.
        {"\xF0\x9F\x8D\x8E"
         "b",
         0.3F, true, "\xF0\x9F\x8D\x8E", "b"},
    };
    for (const auto& c : cases) {
        const QString line = QString::fromUtf8(c.line);
        QStringView rest = line;
        EXPECT_EQ(takeLinePiece(printer, rest, c.width, c.wrap), QString::fromUtf8(c.head))
            << c.line;
        EXPECT_EQ(rest.toString(), QString::fromUtf8(c.rest)) << c.line;
    }
}

// A line of millions of characters (minified or generated files) wraps into pieces that, put
// together, are the whole line: nothing is lost at any length. Each piece is found by measuring
// texts about as long as a piece, never the rest of the line, so the work grows with the line's
// length, not with its square.
TEST(takeLinePiece, AVeryLongLineWrapsWhole)
{
    class CountingSurface : public RecordingPrinterSurface
    {
      public:
        float textWidth(const QString& text) const override
        {
            measured += text.size();
            return RecordingPrinterSurface::textWidth(text);
        }
        mutable qsizetype measured = 0;
    } printer;
    QString line(3'000'000, Qt::Uninitialized);
    for (qsizetype i = 0; i < line.size(); ++i)
        line[i] = QChar(char16_t(u'a' + i % 26));
    QString joined;
    qsizetype pieces = 0;
    for (QStringView rest = line; !rest.isEmpty(); ++pieces) {
        const QString piece = takeLinePiece(printer, rest, 18.2F, true);
        ASSERT_EQ(piece.size(), rest.isEmpty() ? piece.size() : 72) << pieces;
        joined += piece;
    }
    EXPECT_EQ(joined, line);
    EXPECT_EQ(pieces, (line.size() + 71) / 72);
    EXPECT_LT(printer.measured, 40 * line.size()) << "measured texts far longer than the pieces";
}

} // namespace
