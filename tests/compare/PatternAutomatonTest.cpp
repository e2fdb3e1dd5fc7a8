#include "compare/PatternAutomaton.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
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

std::u16string_view unitsOf(QStringView text)
{
    return {text.utf16(), size_t(text.size())};
}

std::vector<std::u16string_view> Views(const QStringList& patterns)
{
    std::vector<std::u16string_view> views;
    for (const QString& p : patterns)
        views.push_back(unitsOf(p));
    return views;
}

// letters from "A" on (ASCII), or code units spread over the whole range (of UTF-16 units, lone
// surrogates included, as a text may hold; or of bytes).
QString randomText(std::mt19937& random, int alphabetSize, bool spread, bool bytes,
                   qsizetype length)
{
    std::uniform_int_distribution<int> letter(0, alphabetSize - 1);
    const int step = bytes ? 5 : 1601;
    QString text;
    for (qsizetype i = 0; i < length; ++i)
        text += QChar(char16_t(spread ? 0x21 + letter(random) * step : u'A' + letter(random)));
    return text;
}

// The first starts the automaton finds over UTF-16 units, or over the Latin-1 bytes of the same
// texts.
std::vector<qsizetype> automatonFirstStarts(const QStringList& patterns, const QString& text,
                                            bool bytes)
{
    if (!bytes)
        return PatternAutomaton<char16_t>(Views(patterns)).findFirst(unitsOf(text));
    std::vector<QByteArray> latin1;
    std::vector<std::u8string_view> views;
    for (const QString& p : patterns)
        latin1.push_back(p.toLatin1());
    for (const QByteArray& p : latin1)
        views.emplace_back(reinterpret_cast<const char8_t*>(p.constData()), size_t(p.size()));
    const QByteArray textBytes = text.toLatin1();
    return PatternAutomaton<char8_t>(views).findFirst(
        {reinterpret_cast<const char8_t*>(textBytes.constData()), size_t(textBytes.size())});
}

// What a round of a randomised test draws its texts from: an alphabet of 2 to alphabets + 1
// letters, units close together or spread over the whole range, and UTF-16 units in the first
// half of the rounds, bytes in the second.
struct RoundKind
{
    int alphabetSize;
    bool spread;
    bool bytes;
};

RoundKind roundKind(int round, int rounds, int alphabets)
{
    return {2 + round % alphabets, round % 2 == 1, round >= rounds / 2};
}

testing::AssertionResult agreesWithPlainSearch(const QStringList& patterns, const QString& text,
                                               const RoundKind& kind, int round)
{
    const std::vector<qsizetype> found = automatonFirstStarts(patterns, text, kind.bytes);
    const std::vector<qsizetype> expected = plainFirstStarts(patterns, text);
    const auto wrong = std::mismatch(found.begin(), found.end(), expected.begin());
    if (wrong.first == found.end())
        return testing::AssertionSuccess();
    const auto p = wrong.first - found.begin();
    return testing::AssertionFailure()
           << "round " << round << ", alphabet " << kind.alphabetSize
           << (kind.bytes ? ", bytes" : "") << ": pattern " << p << " of " << patterns.size()
           << " (" << patterns.at(p).size() << " units) found at " << *wrong.first
           << ", first occurring at " << *wrong.second;
}

// Small alphabets give deep shared prefixes; large ones give nodes with many children (over
// eight, more than one comparison step); repeated patterns share their node. Small automata
// scan through a table of moves for ASCII units, large ones (the rounds with 3000 patterns)
// through the trie.
TEST(PatternAutomaton, FindsTheSameFirstOccurrencesAsAPlainSearch)
{
    std::mt19937 random(7);
    constexpr int kRounds = 600;
    for (int round = 0; round < kRounds; ++round) {
        const auto [alphabetSize, spread, bytes] = roundKind(round, kRounds, 40);
        const QString text = randomText(random, alphabetSize, spread, bytes, 1 + round % 300 * 7);
        QStringList patterns;
        const int patternCount = round % 3 == 0 ? 3000 : 1 + int(random() % 400);
        for (int i = 0; i < patternCount; ++i) {
            const qsizetype length = 1 + random() % 5;
            // Half the patterns are cut from the text, so that many occur.
            if (random() % 2 && text.size() >= length)
                patterns << text.mid(random() % (text.size() - length + 1), length);
            else
                patterns << randomText(random, alphabetSize, spread, bytes, length);
        }
        ASSERT_TRUE(agreesWithPlainSearch(patterns, text, roundKind(round, kRounds, 40), round));
    }
}

// Patterns that share long prefixes, as lines of a source file share their indentation and
// the start of a path: a few stems (some prefixes of others) with short tails, some patterns
// equal, some prefixes of others, and families such as "ab", "aab", "aaab", ... The trie is laid
// out differently below a depth of 32 units; the text holds many of the patterns, whole or cut.
TEST(PatternAutomaton, PatternsWithLongSharedPrefixesAreFoundAsByAPlainSearch)
{
    std::mt19937 random(11);
    constexpr int kRounds = 120;
    for (int round = 0; round < kRounds; ++round) {
        const auto [alphabetSize, spread, bytes] = roundKind(round, kRounds, 5);
        QStringList stems;
        stems << randomText(random, alphabetSize, spread, bytes, 30 + random() % 60);
        for (int s = 0; s < 4; ++s) {
            const QString& base = stems.at(random() % stems.size());
            stems << base.left(20 + random() % base.size()) +
                         randomText(random, alphabetSize, spread, bytes, random() % 40);
        }
        QStringList patterns;
        const int patternCount = 1 + int(random() % 300);
        for (int i = 0; i < patternCount; ++i) {
            const QString& stem = stems.at(random() % stems.size());
            patterns << stem.left(1 + random() % stem.size()) +
                            randomText(random, alphabetSize, spread, bytes, random() % 6);
        }
        const QString a = randomText(random, 1, spread, bytes, 1);
        const QString b = randomText(random, alphabetSize, spread, bytes, 1);
        for (int k = 1; k <= 60; k += 1 + round % 3)
            patterns << a.repeated(k) + b;
        QString text;
        while (text.size() < 3000) {
            const QString& p = patterns.at(random() % patterns.size());
            text += random() % 3 ? p : p.left(p.size() / 2);
        }
        ASSERT_TRUE(agreesWithPlainSearch(patterns, text, roundKind(round, kRounds, 5), round));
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
    for (const bool bytes : {false, true})
        EXPECT_EQ(automatonFirstStarts(patterns, text, bytes), plainFirstStarts(patterns, text));
}

TEST(PatternAutomaton, NoPatternsAndEmptyText)
{
    EXPECT_TRUE(PatternAutomaton<char16_t>({}).findFirst(u"abc").empty());
    const QStringList patterns{QStringLiteral("a")};
    EXPECT_EQ(PatternAutomaton<char16_t>(Views(patterns)).findFirst({}),
              std::vector<qsizetype>{-1});
}

} // namespace
