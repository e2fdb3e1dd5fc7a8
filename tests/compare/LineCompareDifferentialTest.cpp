#include "compare/LineCompare.h"

#include "CompareTestSupport.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <random>

using namespace zorvane;

namespace {

// Lines cut at every "\n", each dropping one "\r" just before its "\n".
QStringList PlainLines(const QString& text)
{
    if (text.isEmpty())
        return {};
    QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        if (lines[i].endsWith(u'\r'))
            lines[i].chop(1);
    }
    return lines;
}

// The definition written out plainly: one substring search through the other whole text per
// line, one more through its own text per unmatched line.
CompareResult ReferenceCompare(const QString& strText1, const QString& strText2)
{
    const std::array<QString, 2> texts{strText1, strText2};
    CompareResult result;
    for (int side = 0; side < 2; ++side) {
        const QString& own = texts[side];
        const QString& other = texts[1 - side];
        const QStringList lines = PlainLines(own);
        FileCompareResult& file = result.files[side];
        file.lineCount = lines.size();
        bool inRun = false;
        for (qsizetype j = 0; j < lines.size(); ++j) {
            if (!other.isEmpty() && other.contains(lines[j])) {
                inRun = false;
                continue;
            }
            file.unmatched << j;
            file.highlights << Highlight{own.indexOf(lines[j]), lines[j].size()};
            file.runs += inRun ? 0 : 1;
            inRun = true;
        }
    }
    result.message = CompareMessage(result.files[0].runs, result.files[1].runs);
    return result;
}

// Texts are drawn from a few tokens; small alphabets make lines meet often, long words make lines
// long enough for the q-gram filter, and many letters give automaton nodes many children.
struct Alphabet
{
    const char* name;
    QStringList tokens;
    int maxTokens;
};

QStringList Letters(int count)
{
    QStringList letters;
    for (int i = 0; i < count; ++i)
        letters << QString(QChar(u'A' + i));
    return letters;
}

const QString kPair = QString::fromUtf8("\xF0\x9F\x98\x80"); // one character, two UTF-16 units

std::vector<Alphabet> Alphabets()
{
    return {
        {"a b CR LF CRLF",
         {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("\r"), QStringLiteral("\n"),
          QStringLiteral("\r\n")},
         30},
        {"surrogates",
         {QStringLiteral("a"), kPair, kPair.left(1), kPair.right(1), QStringLiteral("\r\n"),
          QStringLiteral("\r")},
         30},
        {"many letters", Letters(40) << QStringLiteral("\r\n") << QStringLiteral("\n"), 60},
        {"words",
         {QStringLiteral("alpha"), QStringLiteral("beta"), QStringLiteral("gamma "),
          QStringLiteral("epsilon"), QStringLiteral("x"), QStringLiteral(" "),
          QStringLiteral("\r\n"), QStringLiteral("\n"), QStringLiteral("\r"), kPair},
         120},
    };
}

class TextPairs
{
  public:
    explicit TextPairs(const Alphabet& alphabet, unsigned seed)
        : m_alphabet(alphabet), m_random(seed)
    {
    }

    // An unrelated pair, a pair where the second is an edited copy of the first, or a pair
    // with an empty side.
    std::pair<QString, QString> next()
    {
        QStringList first = randomTokens();
        switch (pick(8)) {
        case 0:
            return {QString(), first.join(QString())};
        case 1:
            return {first.join(QString()), QString()};
        case 2:
        case 3:
        case 4:
            return {first.join(QString()), edited(first).join(QString())};
        default:
            return {first.join(QString()), randomTokens().join(QString())};
        }
    }

  private:
    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(m_random); }

    QStringList randomTokens()
    {
        QStringList tokens;
        for (int n = pick(m_alphabet.maxTokens + 1); n > 0; --n)
            tokens << m_alphabet.tokens[pick(int(m_alphabet.tokens.size()))];
        return tokens;
    }

    QStringList edited(QStringList tokens)
    {
        for (int edits = pick(4); edits > 0; --edits) {
            const int at = pick(int(tokens.size()) + 1);
            const QString token = m_alphabet.tokens[pick(int(m_alphabet.tokens.size()))];
            if (at < tokens.size() && pick(2))
                tokens[at] = token;
            else
                tokens.insert(at, token);
        }
        return tokens;
    }

    const Alphabet& m_alphabet;
    std::mt19937 m_random;
};

TEST(LineCompareDifferential, AgreesWithThePlainSearchWithAndWithoutTheFilter)
{
    const QGramFiltering modes[] = {QGramFiltering::Auto, QGramFiltering::Always,
                                    QGramFiltering::Never};
    int failures = 0;
    for (const Alphabet& alphabet : Alphabets()) {
        TextPairs pairs(alphabet, 20240611);
        for (int i = 0; i < 1500 && failures < 5; ++i) {
            const auto [text1, text2] = pairs.next();
            const CompareResult expected = ReferenceCompare(text1, text2);
            for (const QGramFiltering mode : modes) {
                const CompareResult actual = CompareTexts(text1, text2, mode);
                if (actual == expected)
                    continue;
                ++failures;
                ADD_FAILURE() << alphabet.name << " #" << i << " mode " << int(mode)
                              << "\n  text1 \"" << Visible(text1) << "\"\n  text2 \""
                              << Visible(text2) << "\"\n  expected "
                              << testing::PrintToString(expected) << "\n  actual   "
                              << testing::PrintToString(actual);
            }
        }
    }
}

} // namespace
