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
// before, without measuring once per dropped character (which made such lines cost the square of
// their length).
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
    QString rest = QStringLiteral("abc");
    EXPECT_EQ(takeLinePiece(printer, rest, 0.3F, true), QStringLiteral("a"));
    EXPECT_EQ(rest, QStringLiteral("bc"));

    rest = QStringLiteral("abc");
    EXPECT_EQ(takeLinePiece(printer, rest, 0.3F, false), QString());
    EXPECT_EQ(rest, QString());

    rest = QStringLiteral("abcdef");
    EXPECT_EQ(takeLinePiece(printer, rest, 1.0F, true), QStringLiteral("abc"));
    EXPECT_EQ(rest, QStringLiteral("def"));

    // A character outside the basic plane is never split.
    rest = QString::fromUtf8("\xF0\x9F\x8D\x8E"
                             "b");
    EXPECT_EQ(takeLinePiece(printer, rest, 0.3F, true), QString::fromUtf8("\xF0\x9F\x8D\x8E"));
    EXPECT_EQ(rest, QStringLiteral("b"));
}

} // namespace
