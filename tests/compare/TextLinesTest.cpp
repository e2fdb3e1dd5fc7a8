#include "compare/TextLines.h"

#include <gtest/gtest.h>

#include <string>

using namespace zorvane;

namespace {

// The sketches made while the lines are found must be those of the lines' texts, whatever ends
// them: a line whose sketch is off is never paired with its twin on the other side by sketch.
template <typename Unit> void expectSketchesOfLineTexts(const std::basic_string<Unit>& text)
{
    UnfilledVector<uint32_t> sketches;
    const BasicTextLines<Unit> lines(text, &sketches);
    ASSERT_EQ(qsizetype(sketches.size()), lines.count());
    for (qsizetype line = 0; line < lines.count(); ++line)
        EXPECT_EQ(sketches[size_t(line)], lineSketch(lines.lineText(line))) << "line " << line;
}

} // namespace

TEST(TextLines, SketchesMadeWithTheLinesAreThoseOfTheirTexts)
{
    const char* const texts[] = {
        "",
        "a",
        "\n",
        "one\ntwo\n",
        "one\r\ntwo\r\n",
        "a\r\r\nb\rc\n\r",
        "sixteen units ab\r\nshort\nand a last line with no break at all",
        "\n\n\r\n\r\n",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        const std::string bytes(text);
        expectSketchesOfLineTexts(std::u8string(bytes.begin(), bytes.end()));
        expectSketchesOfLineTexts(std::u16string(bytes.begin(), bytes.end()));
    }
}
