// The line compare against the definition checked by brute force: a line is unmatched exactly
// when its text occurs nowhere in the other whole text (nothing occurs in an empty text), and it
// is highlighted at the first occurrence of its text in its own text. Lines are cut by the
// engine's own TextLines, so the check follows the line-end rule in force.
#include "FuzzCheck.h"

#include "compare/ComparedFile.h"
#include "compare/LineCompare.h"
#include "compare/TextLines.h"
#include "support/Utf8Compare.h"

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>

using namespace zorvane;

namespace {

// Small pieces, so that lines meet often; line ends of every kind; a character outside the BMP.
// The texts are compared as UTF-16 and as UTF-8 bytes.
const std::array<QString, 9> kTokens{
    QStringLiteral("a"),    QStringLiteral("b"),  QStringLiteral("ab"),
    QStringLiteral("\r\n"), QStringLiteral("\n"), QStringLiteral("\r"),
    QStringLiteral(" "),    QString(QChar(0xE9)), QString::fromUtf8("\xF0\x9F\x98\x80")};

// Bytes to two texts: each byte a token, byte value 255 moves on to the second text.
std::array<QString, 2> textsFromBytes(const uint8_t* data, size_t size)
{
    std::array<QString, 2> texts;
    int side = 0;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 255 && side == 0)
            side = 1;
        else
            texts[side] += kTokens[data[i] % kTokens.size()];
    }
    return texts;
}

CompareResult bruteForce(const std::array<QString, 2>& texts)
{
    CompareResult result;
    for (int side = 0; side < 2; ++side) {
        const QString& own = texts[side];
        const QString& other = texts[1 - side];
        const TextLines lines(own);
        FileCompareResult& file = result.files[side];
        file.lineCount = lines.count();
        bool inRun = false;
        for (qsizetype j = 0; j < lines.count(); ++j) {
            const QStringView line = lines.lineText(j);
            if (!other.isEmpty() && other.contains(line)) {
                inRun = false;
                continue;
            }
            file.unmatched.push_back(j);
            file.highlights.push_back(Highlight{own.indexOf(line), line.size()});
            file.runs += inRun ? 0 : 1;
            inRun = true;
        }
    }
    result.message = compareMessage(result.files[0].runs, result.files[1].runs);
    return result;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::array<QString, 2> texts = textsFromBytes(data, size);
    const CompareResult expected = bruteForce(texts);
    for (const QGramFiltering mode : {QGramFiltering::Auto, QGramFiltering::Always,
                                      QGramFiltering::Never, QGramFiltering::InBatches}) {
        FUZZ_CHECK(compareTexts(texts[0], texts[1], mode) == expected);
        FUZZ_CHECK(compareAsUtf8Bytes(texts[0], texts[1], mode) == expected);
    }
    return 0;
}
