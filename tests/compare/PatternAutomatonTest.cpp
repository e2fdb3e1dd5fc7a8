#include "compare/PatternAutomaton.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <random>

using namespace zorvane;

namespace {

std::vector<qsizetype> plainFirstStarts(const QStringList& patterns, const QString& text)
{
    std::vector<qsizetype> starts;
    for (const QString& p : patterns)
        starts.push_back(text.indexOf(p));
    return starts;
}

std::vector<QStringView> Views(const QStringList& patterns)
{
    return {patterns.begin(), patterns.end()};
}

// letters from "A" on (ASCII), or code units spread over the whole range, lone surrogates
// included, as a text may hold.
QString randomText(std::mt19937& random, int alphabetSize, bool spread, qsizetype length)
{
    std::uniform_int_distribution<int> letter(0, alphabetSize - 1);
    QString text;
    for (qsizetype i = 0; i < length; ++i)
        text += QChar(char16_t(spread ? 0x61 + letter(random) * 1601 : u'A' + letter(random)));
    return text;
}

// Small alphabets give deep shared prefixes; large ones give nodes with many children (over
// eight, more than one comparison step); repeated patterns share their node. Small automata
// scan through a table of moves for ASCII units, large ones (the rounds with 3000 patterns)
// through the trie.
TEST(PatternAutomaton, FindsTheSameFirstOccurrencesAsAPlainSearch)
{
    std::mt19937 random(7);
    for (int round = 0; round < 300; ++round) {
        const int alphabetSize = 2 + round % 40;
        const bool spread = round % 2 == 1;
        const QString text = randomText(random, alphabetSize, spread, 1 + round * 7);
        QStringList patterns;
        const int patternCount = round % 3 == 0 ? 3000 : 1 + int(random() % 400);
        for (int i = 0; i < patternCount; ++i) {
            const qsizetype length = 1 + random() % 5;
            // Half the patterns are cut from the text, so that many occur.
            if (random() % 2 && text.size() >= length)
                patterns << text.mid(random() % (text.size() - length + 1), length);
            else
                patterns << randomText(random, alphabetSize, spread, length);
        }
        const PatternAutomaton automaton(Views(patterns));
        ASSERT_EQ(automaton.findFirst(text), plainFirstStarts(patterns, text))
            << "round " << round << ", alphabet " << alphabetSize;
    }
}

// "a", "aa", ... all end at every "a" of a long run; each is reported once, at its first end.
TEST(PatternAutomaton, PrefixFamilyReportsEachPatternAtItsFirstEnd)
{
    QStringList patterns;
    for (int k = 1; k <= 300; ++k)
        patterns << QString(k, u'a');
    const QString text =
        QStringLiteral("b") + QString(200, u'a') + QStringLiteral("b") + QString(400, u'a');
    const PatternAutomaton automaton(Views(patterns));
    EXPECT_EQ(automaton.findFirst(text), plainFirstStarts(patterns, text));
}

TEST(PatternAutomaton, NoPatternsAndEmptyText)
{
    EXPECT_TRUE(PatternAutomaton({}).findFirst(QStringLiteral("abc")).empty());
    const QStringList patterns{QStringLiteral("a")};
    EXPECT_EQ(PatternAutomaton(Views(patterns)).findFirst(QString()), std::vector<qsizetype>{-1});
}

} // namespace
