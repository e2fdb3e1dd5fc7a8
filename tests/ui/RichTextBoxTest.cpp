#include "ui/RichTextBox.h"
#include "compare/TextLines.h"
#include "support/QtPrinters.h"
#include "support/TestText.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

#include <gtest/gtest.h>

using namespace zorvane;

namespace {

// The characters of the document that are red and bold, as text (separators left out).
QString highlightedText(RichTextBox& pane)
{
    QString result;
    QTextDocument* doc = pane.document();
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (format.foreground().color() == QColor(255, 0, 0) &&
                format.fontWeight() == QFont::Bold)
                result += fragment.text();
        }
    }
    return result;
}

struct MapCase
{
    const char* text;
    qsizetype start;
    qsizetype length;
    int docStart;
    int docEnd;
};

TEST(RichTextBox, OffsetsCountCrLfAsTwo)
{
    const MapCase cases[] = {
        {"ab\r\ncd", 4, 2, 3, 5},     // "cd" after one pair
        {"ab\r\ncd", 3, 1, 2, 3},     // start on the "\n" maps onto the separator
        {"ab\r\ncd", 0, 3, 0, 3},     // end right after "\r" keeps the separator
        {"ab\r\ncd", 0, 4, 0, 3},     // end after the pair
        {"a\rb\nc\r\nd", 6, 1, 5, 6}, // lone "\r" and "\n" are one character each
        {"x\r\n\r\ny", 5, 1, 3, 4},
    };
    RichTextBox pane;
    for (const MapCase& c : cases) {
        pane.setText(S(c.text));
        EXPECT_EQ(pane.documentRange(c.start, c.length), std::make_pair(c.docStart, c.docEnd))
            << c.text << " @" << c.start;
    }
}

// The pane's lines are the compare's lines: one document line per line, a lone "\r" and the
// Unicode separators shown inside their line as visible signs.
TEST(RichTextBox, DocumentLinesAreTheComparesLines)
{
    const struct
    {
        const char* name;
        const char* text;
        QStringList shown;
    } cases[] = {
        {"LF", "one\ntwo", {S("one"), S("two")}},
        {"CR LF", "one\r\ntwo", {S("one"), S("two")}},
        {"lone CR stays in its line", "a\rb", {S("a\u240Db")}},
        {"CR before CR LF", "a\r\r\nb", {S("a\u240D"), S("b")}},
        {"mixed", "a\r\nb\nc\rd\n", {S("a"), S("b"), S("c\u240Dd"), QString()}},
        {"trailing break", "a\r\n", {S("a"), QString()}},
        {"empty lines", "\n\r\n\n", {QString(), QString(), QString(), QString()}},
        {"Unicode separators", "a\u2028b\u2029c", {S("a\u2424b\u2424c")}},
    };
    RichTextBox pane;
    pane.resize(300, 200);
    pane.show();
    for (const auto& c : cases) {
        pane.setText(S(c.text));
        QStringList shown;
        int visualLines = 0;
        for (QTextBlock block = pane.document()->begin(); block.isValid(); block = block.next()) {
            shown.append(block.text());
            pane.document()->documentLayout()->blockBoundingRect(block); // lays the block out
            visualLines += block.layout()->lineCount();
        }
        EXPECT_EQ(shown, c.shown) << c.name;
        EXPECT_EQ(shown.size(), TextLines(S(c.text)).count()) << c.name;
        EXPECT_EQ(visualLines, c.shown.size()) << c.name;
    }
}

TEST(RichTextBox, HighlightsReadBackRedAndBold)
{
    RichTextBox pane;
    pane.setText(S("abc\r\nb\r\nxyz\r\nlast"));
    pane.highlight({{1, 1}, {13, 4}}, QColor(255, 0, 0), true); // "b" inside "abc", and "last"
    EXPECT_EQ(highlightedText(pane), S("blast"));

    pane.setSelStart(5);
    pane.setSelLength(1);
    pane.setSelColor(QColor(255, 0, 0));
    pane.setSelBold(true);
    EXPECT_EQ(highlightedText(pane), S("bblast"));

    pane.setText(S("abc\r\nb"));
    EXPECT_EQ(highlightedText(pane), QString());

    // A lone "\r" is one character of its line, shown as a sign: "a\r" of "a\r\r\n\r".
    pane.setText(S("a\r\r\n\r"));
    pane.highlight({{0, 2}}, QColor(255, 0, 0), true);
    EXPECT_EQ(highlightedText(pane), S("a\u240D"));
}

TEST(RichTextBox, SetSelStartPutsTheCaretAndCountsPairs)
{
    RichTextBox pane;
    pane.setText(S("one\r\ntwo\r\nthree"));
    pane.setSelStart(10);
    EXPECT_EQ(pane.textCursor().position(), 8);
    EXPECT_EQ(pane.textCursor().block().text(), S("three"));
    pane.setSelStart(0);
    EXPECT_EQ(pane.textCursor().position(), 0);
}

TEST(RichTextBox, ScrollingStopsAtTheEnds)
{
    RichTextBox pane;
    pane.resize(300, 200);
    QStringList lines;
    for (int i = 0; i < 100; ++i)
        lines.append(QString::number(i));
    pane.setText(lines.join(QStringLiteral("\r\n")));
    pane.show();
    pane.scrollLines(10);
    EXPECT_EQ(pane.topLine(), 10);
    pane.scrollLines(-50);
    EXPECT_EQ(pane.topLine(), 0);
    pane.scrollLines(1000);
    const int bottom = pane.topLine();
    EXPECT_GT(bottom, 50);
    EXPECT_LT(bottom, 100);
}

} // namespace
