#include "compare/QGramSieve.h"
#include "compare/BasicTextLines.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

using namespace zorvane;

namespace {

using Sieve = QGramSieve<char8_t>;

// Words of lowercase letters and spaces, lengths drawn from the given range.
std::u8string randomLine(std::mt19937& random, int shortest, int longest)
{
    std::uniform_int_distribution<int> length(shortest, longest);
    std::uniform_int_distribution<int> letter(0, 26);
    std::u8string line;
    for (int i = length(random); i > 0; --i) {
        const int l = letter(random);
        line += l == 26 ? u8' ' : char8_t(u8'a' + l);
    }
    return line;
}

std::u8string joined(const std::vector<std::u8string>& lines)
{
    std::u8string text;
    for (size_t k = 0; k < lines.size(); ++k)
        text += (k ? u8"\n" : u8"") + lines[k];
    return text;
}

// The sieve's proofs for every line of both texts.
std::array<std::vector<uint8_t>, 2> sieveAll(const std::array<std::u8string, 2>& texts)
{
    const std::array<BasicTextLines<char8_t>, 2> lines{BasicTextLines<char8_t>(texts[0]),
                                                       BasicTextLines<char8_t>(texts[1])};
    auto side = [&](int s) {
        return Sieve::Lines{lines[s].text(), size_t(lines[s].count()),
                            [&lines, s](size_t from, size_t count, LineSpan* spans) {
                                for (size_t k = 0; k < count; ++k)
                                    spans[k] = lines[s].span(qsizetype(from + k));
                            }};
    };
    const Sieve sieve({side(0), side(1)}, false);
    std::array<std::vector<uint8_t>, 2> proofs;
    for (int s = 0; s < 2; ++s) {
        for (qsizetype k = 0; k < lines[s].count(); ++k)
            proofs[s].push_back(sieve.proof(s, size_t(k)));
    }
    return proofs;
}

} // namespace

// Lines of the first text put whole inside lines of the second (and one at its very end) must
// never be called absent; most of the others, long enough to hold a kept place, are.
TEST(QGramSieve, ProvesMostUnsharedLinesAbsentAndNoSharedOne)
{
    std::mt19937 random(7);
    std::vector<std::u8string> first;
    std::vector<std::u8string> second;
    for (int k = 0; k < 400; ++k) {
        first.push_back(randomLine(random, k % 10 == 0 ? 1 : 30, k % 10 == 0 ? 20 : 90));
        second.push_back(randomLine(random, 30, 90));
        if (k % 4 == 0)
            second.push_back(u8"x = " + first.back() + u8";");
    }
    second.push_back(first[396]);
    const std::array<std::u8string, 2> texts{joined(first), joined(second)};
    const std::vector<uint8_t> proofs = sieveAll(texts)[0];
    size_t unshared = 0;
    size_t proven = 0;
    for (size_t k = 0; k < first.size(); ++k) {
        const bool absent = (proofs[k] & Sieve::kAbsentFromOther) != 0;
        if (texts[1].find(first[k]) != std::u8string::npos) {
            EXPECT_FALSE(absent) << "line " << k;
        } else if (first[k].size() >= 30) {
            ++unshared;
            proven += absent;
        }
    }
    EXPECT_GE(proven * 20, unshared * 19) << proven << " of " << unshared;
}

// A line whose text turns up earlier in its own text (a repeated line, or a piece of an earlier
// line) is never said to occur first at its own line; most lines that are new are.
TEST(QGramSieve, ProvesAFirstOccurrenceOnlyWhereNoneComesBefore)
{
    std::mt19937 random(11);
    std::vector<std::u8string> lines;
    for (int k = 0; k < 400; ++k) {
        if (k % 5 == 3)
            lines.push_back(lines[size_t(k) / 2]);
        else if (k % 5 == 4)
            lines.push_back(lines[size_t(k) - 2].substr(5, 30));
        else
            lines.push_back(randomLine(random, 40, 90));
    }
    const std::u8string text = joined(lines);
    const BasicTextLines<char8_t> textLines(text);
    const std::vector<uint8_t> proofs = sieveAll({text, u8"unrelated"})[0];
    size_t fresh = 0;
    size_t proven = 0;
    for (size_t k = 0; k < lines.size(); ++k) {
        const bool first = (proofs[k] & Sieve::kFirstAtOwnLine) != 0;
        if (qsizetype(text.find(lines[k])) < textLines.lineStart(qsizetype(k))) {
            EXPECT_FALSE(first) << "line " << k;
        } else {
            ++fresh;
            proven += first;
        }
    }
    EXPECT_GE(proven * 20, fresh * 19) << proven << " of " << fresh;
}
