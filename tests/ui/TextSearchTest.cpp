#include "ui/TextSearch.h"

#include <QList>
#include <QString>

#include <gtest/gtest.h>

#include <ostream>

using namespace zorvane;

namespace zorvane {
void PrintTo(const SearchMatch& match, std::ostream* os)
{
    if (!match.found())
        *os << "not found";
    else
        *os << "at " << match.start << " length " << match.length
            << (match.wrapped ? " (wrapped)" : "");
}
} // namespace zorvane

namespace {

//                            0         1         2         3
//                            0123456789012345678901234567890123
const QString kText = QStringLiteral("Alpha beta\r\nalpha gamma\nALPHA");

constexpr auto kForward = SearchDirection::Forward;
constexpr auto kBackward = SearchDirection::Backward;

struct SearchCase
{
    const char* name;
    const char* needle;
    Qt::CaseSensitivity cs;
    SearchDirection direction;
    qsizetype from;
    SearchMatch expected;
};

class TextSearch : public testing::TestWithParam<SearchCase>
{
};

TEST_P(TextSearch, FindsTheNextMatchInTheDirectionAndWrapsOnce)
{
    const SearchCase& c = GetParam();
    EXPECT_EQ(findText(kText, QString::fromUtf8(c.needle), c.cs, c.direction, c.from), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextSearch,
    testing::Values(
        SearchCase{"found_from_start", "alpha", Qt::CaseSensitive, kForward, 0, {12, 5, false}},
        SearchCase{"case_insensitive", "alpha", Qt::CaseInsensitive, kForward, 0, {0, 5, false}},
        SearchCase{
            "match_at_from_counts", "alpha", Qt::CaseInsensitive, kForward, 12, {12, 5, false}},
        SearchCase{"after_a_match", "alpha", Qt::CaseInsensitive, kForward, 17, {24, 5, false}},
        SearchCase{"at_the_very_end", "ALPHA", Qt::CaseSensitive, kForward, 24, {24, 5, false}},
        SearchCase{"wrapped_forward", "alpha", Qt::CaseInsensitive, kForward, 25, {0, 5, true}},
        SearchCase{
            "wrapped_onto_the_only_match", "gamma", Qt::CaseSensitive, kForward, 23, {18, 5, true}},
        SearchCase{"backward", "alpha", Qt::CaseInsensitive, kBackward, 24, {12, 5, false}},
        SearchCase{"backward_wrapped", "alpha", Qt::CaseInsensitive, kBackward, 0, {24, 5, true}},
        SearchCase{"backward_case", "Alpha", Qt::CaseSensitive, kBackward, 29, {0, 5, false}},
        SearchCase{
            "across_a_line_break", "beta\r\nalpha", Qt::CaseSensitive, kForward, 0, {6, 11, false}},
        SearchCase{"not_found", "delta", Qt::CaseInsensitive, kForward, 10, {}},
        SearchCase{"case_not_found", "aLPHA", Qt::CaseSensitive, kBackward, 10, {}},
        SearchCase{"empty_needle", "", Qt::CaseInsensitive, kForward, 0, {}},
        SearchCase{"needle_longer_than_text",
                   "Alpha beta alpha gamma ALPHA and more",
                   Qt::CaseInsensitive,
                   kForward,
                   0,
                   {}},
        SearchCase{"from_out_of_range", "beta", Qt::CaseSensitive, kForward, 1000, {6, 4, true}}),
    [](const testing::TestParamInfo<SearchCase>& info) { return std::string(info.param.name); });

// Stepping with each match's end (forward) or start (backward) visits every match once per round.
TEST(TextSearchSteps, RepeatedSearchVisitsEveryMatchInTurn)
{
    for (const SearchDirection direction : {kForward, kBackward}) {
        const bool forward = direction == kForward;
        QList<SearchMatch> visited;
        qsizetype from = forward ? 0 : kText.size();
        for (int i = 0; i < 4; ++i) {
            visited.append(findText(kText, u"alpha", Qt::CaseInsensitive, direction, from));
            from = visited.last().start + (forward ? visited.last().length : 0);
        }
        const QList<SearchMatch> expected =
            forward
                ? QList<SearchMatch>{{0, 5, false}, {12, 5, false}, {24, 5, false}, {0, 5, true}}
                : QList<SearchMatch>{{24, 5, false}, {12, 5, false}, {0, 5, false}, {24, 5, true}};
        EXPECT_EQ(visited, expected) << (forward ? "forward" : "backward");
    }
}

TEST(TextSearchSteps, NonBmpCharactersAreMatchedWhole)
{
    const QString text = QStringLiteral("a\U0001F600b \U0001F600");
    EXPECT_EQ(findText(text, u"\U0001F600", Qt::CaseSensitive, kForward, 2),
              (SearchMatch{5, 2, false}));
    EXPECT_EQ(findText(text, u"\U0001F600b", Qt::CaseInsensitive, kBackward, text.size()),
              (SearchMatch{1, 3, false}));
}

} // namespace
