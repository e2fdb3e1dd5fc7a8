#include "compare/LineCompare.h"

#include "compare/LineIndex.h"
#include "compare/PatternAutomaton.h"
#include "compare/QGramSet.h"

#include <array>
#include <cstdint>
#include <vector>

namespace zorvane {

namespace {

// Per line of one side, filled in for representative lines: kMatched, or where its highlight
// starts in its own text.
using Verdicts = std::array<LargeVector<qsizetype>, 2>;
constexpr qsizetype kMatched = -1;

enum class Presence : uint8_t { Unknown, Absent, Present };

// A distinct line text that is not a line of the other text, still to be settled.
struct Candidate
{
    int side = 0;
    qsizetype line = 0; // the first line with this text
    Presence presence = Presence::Unknown;
    qsizetype firstStart = -1; // its first occurrence in its own text, once known
};

// Settles every distinct line text that is empty or is also a line of the other text, and
// returns the others in side and line order.
std::vector<Candidate> SettleEqualLines(const LineIndex& index, Verdicts& verdicts)
{
    std::vector<Candidate> candidates;
    for (int side = 0; side < 2; ++side) {
        const TextLines& own = index.lines(side);
        const bool otherEmpty = index.lines(1 - side).text().isEmpty();
        verdicts[side].assign(size_t(own.count()), kMatched);
        for (qsizetype i = 0; i < own.count(); ++i) {
            if (index.representative(side, i) != i)
                continue;
            if (own.span(i).length == 0) {
                // The empty text occurs in every text but the empty one, first at offset 0.
                verdicts[side][size_t(i)] = otherEmpty ? 0 : kMatched;
            } else if (!index.isLineOfOtherSide(side, i)) {
                candidates.push_back(
                    {side, i, otherEmpty ? Presence::Absent : Presence::Unknown, -1});
            }
        }
    }
    return candidates;
}

// The filter costs a pass over each text and pays off as soon as more than a sliver of the texts
// is left to search: it settles most long lines, leaving the automaton small.
bool WorthFiltering(const LineIndex& index, const std::vector<Candidate>& candidates)
{
    qsizetype filterable = 0;
    for (const Candidate& c : candidates) {
        const qsizetype length = index.lines(c.side).span(c.line).length;
        if (length >= QGrams::kQ)
            filterable += length;
    }
    return filterable * 256 > index.lines(0).text().size() + index.lines(1).text().size();
}

// Builds the q-gram set of one side's text. On the way, a candidate line that brings a q-gram
// not met before in the text cannot occur any earlier, so its first occurrence is the line itself.
QGramSet BuildQGramSet(const TextLines& lines, int side, std::vector<Candidate>& candidates)
{
    const QStringView text = lines.text();
    QGramSet grams(text.size());
    qsizetype done = 0;
    for (Candidate& c : candidates) {
        if (c.side != side)
            continue;
        const LineSpan span = lines.span(c.line);
        if (span.length < QGrams::kQ)
            continue;
        const qsizetype lineGramsEnd = span.start + span.length - QGrams::kQ + 1;
        grams.addRange(text, done, span.start);
        if (grams.addRange(text, span.start, lineGramsEnd))
            c.firstStart = span.start;
        done = lineGramsEnd;
    }
    grams.addRange(text, done, text.size() - QGrams::kQ + 1);
    return grams;
}

void FilterByQGrams(const LineIndex& index, std::vector<Candidate>& candidates)
{
    const std::array<QGramSet, 2> grams{BuildQGramSet(index.lines(0), 0, candidates),
                                        BuildQGramSet(index.lines(1), 1, candidates)};
    for (Candidate& c : candidates) {
        if (c.presence == Presence::Unknown &&
            !grams[1 - c.side].mayContain(index.lines(c.side).lineText(c.line)))
            c.presence = Presence::Absent;
    }
}

bool NeedsSearch(const Candidate& c)
{
    return c.presence == Presence::Unknown || c.firstStart < 0;
}

// Settles what is left with one automaton of the remaining texts: a scan of each text tells
// which candidates of the other side occur in it and where its own candidates first occur.
void SearchWithAutomaton(const LineIndex& index, std::vector<Candidate>& candidates)
{
    std::vector<Candidate*> pending;
    std::vector<QStringView> patterns;
    std::array<bool, 2> scanNeeded{false, false};
    for (Candidate& c : candidates) {
        if (!NeedsSearch(c))
            continue;
        pending.push_back(&c);
        patterns.push_back(index.lines(c.side).lineText(c.line));
        scanNeeded[c.side] = scanNeeded[c.side] || c.firstStart < 0;
        scanNeeded[1 - c.side] = scanNeeded[1 - c.side] || c.presence == Presence::Unknown;
    }
    if (pending.empty())
        return;
    const PatternAutomaton automaton(patterns);
    std::array<std::vector<qsizetype>, 2> starts;
    for (int side = 0; side < 2; ++side) {
        if (scanNeeded[side])
            starts[side] = automaton.findFirst(index.lines(side).text());
    }
    for (size_t k = 0; k < pending.size(); ++k) {
        Candidate& c = *pending[k];
        if (c.presence == Presence::Unknown)
            c.presence = starts[1 - c.side][k] >= 0 ? Presence::Present : Presence::Absent;
        if (c.presence == Presence::Absent && c.firstStart < 0)
            c.firstStart = starts[c.side][k];
    }
}

FileCompareResult CollectFileResult(const LineIndex& index, int side,
                                    const LargeVector<qsizetype>& verdict)
{
    const TextLines& lines = index.lines(side);
    FileCompareResult result;
    result.lineCount = lines.count();
    bool inRun = false;
    for (qsizetype i = 0; i < lines.count(); ++i) {
        const qsizetype start = verdict[size_t(index.representative(side, i))];
        if (start == kMatched) {
            inRun = false;
            continue;
        }
        result.unmatched.append(i);
        result.highlights.append({start, lines.span(i).length});
        if (!inRun)
            ++result.runs;
        inRun = true;
    }
    return result;
}

QString CountText(qsizetype count, const QString& strOne, const QString& strOther)
{
    return QString::number(count) + (count == 1 ? strOne : strOther);
}

} // namespace

CompareResult CompareTexts(const QString& strText1, const QString& strText2,
                           QGramFiltering filtering)
{
    const LineIndex index(strText1, strText2);
    Verdicts verdicts;
    std::vector<Candidate> candidates = SettleEqualLines(index, verdicts);
    if (filtering == QGramFiltering::Always ||
        (filtering == QGramFiltering::Auto && WorthFiltering(index, candidates)))
        FilterByQGrams(index, candidates);
    SearchWithAutomaton(index, candidates);
    for (const Candidate& c : candidates)
        verdicts[c.side][c.line] = c.presence == Presence::Present ? kMatched : c.firstStart;

    CompareResult result;
    for (int side = 0; side < 2; ++side)
        result.files[side] = CollectFileResult(index, side, verdicts[side]);
    result.message = CompareMessage(result.files[0].runs, result.files[1].runs);
    return result;
}

QString CompareMessage(qsizetype runs1, qsizetype runs2)
{
    if (runs1 == 0 && runs2 == 0)
        return QStringLiteral("No differences found.");
    return QStringLiteral("File 1: ") +
           CountText(runs1, QStringLiteral(" difference found.  "),
                     QStringLiteral(" differences found.  ")) +
           QStringLiteral("File 2: ") +
           CountText(runs2, QStringLiteral(" difference found. "),
                     QStringLiteral(" differences found. "));
}

} // namespace zorvane
