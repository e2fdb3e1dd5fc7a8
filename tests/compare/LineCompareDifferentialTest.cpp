#include "compare/ComparedFile.h"
#include "compare/LineCompare.h"
#include "compare/QGrams.h"

#include "CompareTestSupport.h"
#include "support/Utf8Compare.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <random>

using namespace zorvane;

namespace {

// Lines cut at every "\n", each dropping one "\r" just before its "\n".
QStringList plainLines(const QString& text)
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
CompareResult referenceCompare(const QString& text1, const QString& text2)
{
    const std::array<QString, 2> texts{text1, text2};
    CompareResult result;
    for (int side = 0; side < 2; ++side) {
        const QString& own = texts[side];
        const QString& other = texts[1 - side];
        const QStringList lines = plainLines(own);
        FileCompareResult& file = result.files[side];
        file.lineCount = lines.size();
        bool inRun = false;
        for (qsizetype j = 0; j < lines.size(); ++j) {
            if (!other.isEmpty() && other.contains(lines[j])) {
                inRun = false;
                continue;
            }
            file.unmatched.push_back(j);
            file.highlights.push_back(Highlight{own.indexOf(lines[j]), lines[j].size()});
            file.runs += inRun ? 0 : 1;
            inRun = true;
        }
    }
    result.message = compareMessage(result.files[0].runs, result.files[1].runs);
    return result;
}

// texts are drawn from a few tokens; small alphabets make lines meet often, long words make lines
// long enough for the q-gram filter, and many letters give automaton nodes many children.
struct Alphabet
{
    const char* name;
    QStringList tokens;
    int maxTokens;
};

QStringList letters(int count)
{
    QStringList letters;
    for (int i = 0; i < count; ++i)
        letters << QString(QChar(u'A' + i));
    return letters;
}

const QString kPair = QString::fromUtf8("\xF0\x9F\x98\x80"); // one character, two UTF-16 units

std::vector<Alphabet> alphabets()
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
        {"many letters", letters(40) << QStringLiteral("\r\n") << QStringLiteral("\n"), 60},
        {"accents",
         {QStringLiteral("e"), QString::fromUtf8("\xC3\xA9"), QString::fromUtf8("\xC3\xA8"),
          QString::fromUtf8("\xC2\xA0"), QStringLiteral("\n"), QStringLiteral("\r")},
         40},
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

// The compare of the texts as UTF-8 bytes; none when a text holds a surrogate without its
// partner, which UTF-8 cannot carry.
std::optional<CompareResult> compareAsUtf8(const QString& text1, const QString& text2,
                                           QGramFiltering mode)
{
    if (!text1.isValidUtf16() || !text2.isValidUtf16())
        return std::nullopt;
    return compareAsUtf8Bytes(text1, text2, mode);
}

// The compare of the texts as Latin-1 bytes; none when a text holds other characters.
std::optional<CompareResult> compareAsLatin1(const QString& text1, const QString& text2,
                                             QGramFiltering mode)
{
    const auto latin1 = [](QChar c) { return c.unicode() < 256; };
    if (!std::all_of(text1.begin(), text1.end(), latin1) ||
        !std::all_of(text2.begin(), text2.end(), latin1))
        return std::nullopt;
    const std::array<QByteArray, 2> bytes{text1.toLatin1(), text2.toLatin1()};
    return compareByteTexts(bytesOf(bytes[0]), bytesOf(bytes[1]), mode);
}

// Compares one pair in every mode, as UTF-16 texts and as bytes (UTF-8, and Latin-1 where the
// texts allow), against the reference; false (with the texts reported) when one disagrees.
bool agreesWithReference(const std::string& name, const QString& text1, const QString& text2)
{
    const QGramFiltering modes[] = {QGramFiltering::Auto, QGramFiltering::Always,
                                    QGramFiltering::Never, QGramFiltering::InBatches};
    const CompareResult expected = referenceCompare(text1, text2);
    for (const QGramFiltering mode : modes) {
        const std::pair<const char*, std::optional<CompareResult>> results[] = {
            {"UTF-16", compareTexts(text1, text2, mode)},
            {"UTF-8 bytes", compareAsUtf8(text1, text2, mode)},
            {"Latin-1 bytes", compareAsLatin1(text1, text2, mode)}};
        for (const auto& [units, actual] : results) {
            if (!actual || *actual == expected)
                continue;
            ADD_FAILURE() << name << " mode " << int(mode) << " as " << units << "\n  text1 \""
                          << visible(text1) << "\"\n  text2 \"" << visible(text2)
                          << "\"\n  expected " << testing::PrintToString(expected)
                          << "\n  actual   " << testing::PrintToString(*actual);
            return false;
        }
    }
    return true;
}

TEST(LineCompareDifferential, AgreesWithThePlainSearchWithAndWithoutTheFilter)
{
    int failures = 0;
    for (const Alphabet& alphabet : alphabets()) {
        TextPairs pairs(alphabet, 20240611);
        for (int i = 0; i < 1500 && failures < 5; ++i) {
            const auto [text1, text2] = pairs.next();
            if (!agreesWithReference(alphabet.name + (" #" + std::to_string(i)), text1, text2))
                ++failures;
        }
    }
}

// Lines of the kinds real files are made of, long enough for the q-gram search: program text
// from a vocabulary of 30 words with a number at the end (every short piece recurs), log lines
// with timestamps and ids, lines that share a long beginning, and runs of one letter (anchors
// that recur everywhere): of "a", where no place is kept, and of "j", where every place is, so
// that checks at every place of a run use up what a scan may spend and are given up.
class LineKinds
{
  public:
    enum Kind { SmallVocabulary, Log, SharedPrefix, LetterRuns, KeptLetterRuns };

    LineKinds(Kind kind, unsigned seed) : m_kind(kind), m_random(seed)
    {
        for (int i = 0; i < 30; ++i) {
            std::string word;
            for (int n = 2 + pick(8); n > 0; --n)
                word += char('a' + pick(26));
            m_words << QString::fromStdString(word);
        }
    }

    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(m_random); }

    QString line()
    {
        switch (m_kind) {
        case SmallVocabulary: {
            QString text(4 * pick(5), u' ');
            const qsizetype target = text.size() + 10 + pick(60);
            static const char* const separators[] = {" ", " ", "(", ", ", " = ", ".", "->"};
            while (text.size() < target)
                text += word() + QString::fromLatin1(separators[pick(7)]);
            return text + QString::number(pick(100)) + u';';
        }
        case Log:
            m_clock += 1 + pick(900);
            return QStringLiteral("2026-03-11 00:%1:%2.%3 INFO [worker-%4] req=%5 GET /items/%6")
                .arg(m_clock / 60000 % 60, 2, 10, QLatin1Char('0'))
                .arg(m_clock / 1000 % 60, 2, 10, QLatin1Char('0'))
                .arg(m_clock % 1000, 3, 10, QLatin1Char('0'))
                .arg(pick(4))
                .arg(pick(4096), 3, 16, QLatin1Char('0'))
                .arg(pick(50));
        case SharedPrefix:
            return QStringLiteral("/srv/build/workspace/project/src/modules/%1/%2_%3.cpp:%4: %5")
                .arg(pick(2) ? QStringLiteral("net") : QStringLiteral("storage"), word(), word())
                .arg(pick(40))
                .arg(word());
        case LetterRuns:
        case KeptLetterRuns:
            return QString(pick(3) == 0 ? 2000 + pick(100) : 20 + pick(60),
                           m_kind == LetterRuns ? u'a' : u'j') +
                   (pick(2) ? QStringLiteral("b") : QString());
        }
        return {};
    }

    // Mostly new lines; some are pieces of the given lines (present in a text that holds them,
    // or first found inside an earlier line of their own text), some end in "\r".
    QString lineBesides(const QStringList& others)
    {
        const int what = pick(10);
        if (what == 0 && !others.isEmpty()) {
            const QString& source = others[pick(int(others.size()))];
            const qsizetype start = pick(int(source.size()) / 2 + 1);
            return source.mid(start, 16 + pick(40));
        }
        if (what == 1)
            return line() + u'\r';
        return line();
    }

  private:
    QString word() { return m_words[pick(int(m_words.size()))]; }

    Kind m_kind;
    std::mt19937 m_random;
    QStringList m_words;
    int m_clock = 0;
};

// Pairs of texts of one kind: the second an edited copy of the first (lines replaced, inserted,
// deleted), or made apart from it; with "\n" or "\r\n" line ends.
std::pair<QString, QString> kindPair(LineKinds& kinds, int lineCount, bool similar)
{
    QStringList first;
    for (int i = 0; i < lineCount; ++i)
        first << kinds.lineBesides(first);
    QStringList second;
    if (similar) {
        second = first;
        for (int edits = 1 + lineCount / 20; edits > 0; --edits) {
            const int at = kinds.pick(int(second.size()) + 1);
            const int what = kinds.pick(3);
            if (what == 0 && at < second.size())
                second.removeAt(at);
            else if (what == 1 && at < second.size())
                second[at] = kinds.lineBesides(first);
            else
                second.insert(at, kinds.lineBesides(first));
        }
    } else {
        for (int i = 0; i < lineCount; ++i)
            second << kinds.lineBesides(first);
    }
    const QString end = kinds.pick(2) ? QStringLiteral("\n") : QStringLiteral("\r\n");
    return {first.join(end), second.join(end)};
}

TEST(LineCompareDifferential, AgreesWithThePlainSearchOnLinesOfRealKinds)
{
    const std::pair<LineKinds::Kind, const char*> kinds[] = {
        {LineKinds::SmallVocabulary, "small vocabulary"},
        {LineKinds::Log, "log"},
        {LineKinds::SharedPrefix, "shared prefix"},
        {LineKinds::LetterRuns, "letter runs"},
        {LineKinds::KeptLetterRuns, "kept letter runs"}};
    int failures = 0;
    for (const auto& [kind, name] : kinds) {
        LineKinds lines(kind, 20261216);
        for (int i = 0; i < 60 && failures < 5; ++i) {
            const auto [text1, text2] = kindPair(lines, 1 + lines.pick(300), i % 2 == 0);
            if (!agreesWithReference(name + (" #" + std::to_string(i)), text1, text2))
                ++failures;
        }
    }
}

// Equal lines far apart: blocks moved past each other, lines repeated on one side, a side that is
// the other reversed, so that walking the two in order finds little to pair.
TEST(LineCompareDifferential, AgreesWithThePlainSearchOnMovedAndRepeatedLines)
{
    LineKinds kinds(LineKinds::SmallVocabulary, 11);
    QStringList lines;
    for (int i = 0; i < 400; ++i)
        lines << (i % 7 == 0 ? QStringLiteral("}") : kinds.line());
    const QStringList moved = lines.mid(150) + lines.mid(0, 150);
    QStringList repeated = lines.mid(0, 100);
    for (int i = 0; i < 300; ++i)
        repeated << lines[kinds.pick(400)];
    QStringList reversed(lines.rbegin(), lines.rend());
    reversed.insert(200, kinds.line());
    const std::pair<const char*, QStringList> cases[] = {
        {"moved", moved}, {"repeated", repeated}, {"reversed", reversed}};
    for (const auto& [name, second] : cases) {
        for (const QString& end : {QStringLiteral("\n"), QStringLiteral("\r\n")})
            EXPECT_TRUE(agreesWithReference(name, lines.join(end), second.join(end)));
    }
}

// A few lines too short for the q-gram search, sought through long texts a part at a time:
// occurrences that straddle the parts' borders (every 16,384 units) are found, in the other text
// ("x!y") and, as the first occurrence, in the line's own text ("w?z", inside the long first line).
TEST(LineCompareDifferential, AgreesWithThePlainSearchOnShortLinesAcrossLongTexts)
{
    for (const qsizetype border : {16384, 32768}) {
        const QString text1 = QString(border - 2, u',') + QStringLiteral("w?z") +
                              QString(5000, u',') + QStringLiteral("\nw?z\nx!y\nx!q\n,,");
        const QString text2 = QString(border - 1, u'.') + QStringLiteral("x!y") +
                              QString(20000, u'.') + QStringLiteral("\nend");
        EXPECT_TRUE(agreesWithReference("border " + std::to_string(border), text1, text2));
    }
}

// A line of the given length, of lower-case letters and spaces, none of whose places that can
// start a q-gram of 8 units has a kept key: the search has no anchor for it.
QString lineWithNoKeptQGram(std::mt19937& random, int length)
{
    std::uniform_int_distribution<int> letter(0, 26);
    for (;;) {
        std::u16string units;
        for (int i = 0; i < length; ++i) {
            const int c = letter(random);
            units += c == 26 ? u' ' : char16_t(u'a' + c);
        }
        bool anyKept = false;
        for (int at = 0; at + QGrams::kShortest <= length && !anyKept; ++at)
            anyKept = QGrams::isKept(QGrams::Key(units.data() + at));
        if (!anyKept)
            return QString::fromStdU16String(units);
    }
}

// Lines with no kept q-gram, more than a few of them, sought at sampled places: found inside
// longer lines of the other text at every offset from a sampled place (and across the scan's
// blocks of 256 units), not found where they are absent, and found first inside a longer line
// of their own text.
TEST(LineCompareDifferential, AgreesWithThePlainSearchOnLinesWithNoKeptQGram)
{
    std::mt19937 random(20261216);
    QStringList lines;
    for (int i = 0; i < 12; ++i)
        lines << lineWithNoKeptQGram(random, 19 + 2 * i);
    QStringList first = {QStringLiteral("head ") + lines[3] + QStringLiteral(" tail")};
    first += lines;
    QStringList second;
    for (int i = 0; i < 40; ++i) {
        // Every other line holds one of the first eight after a prefix of i units.
        if (i % 2 == 0)
            second << QString(i, u'.') + lines[(i / 2) % 8] + QStringLiteral("!");
        else
            second << QStringLiteral("filler line %1 with some words").arg(i);
    }
    EXPECT_TRUE(agreesWithReference("no kept q-gram", first.join(u'\n'), second.join(u'\n')));
    EXPECT_TRUE(
        agreesWithReference("no kept q-gram, swapped", second.join(u'\n'), first.join(u'\n')));
    // Runs of one letter with no kept key share every q-gram, so they are left to the other
    // searches: those that fit in the other text's run are found there, the longer ones are not.
    char16_t letter = u'a';
    while (QGrams::isKept(QGrams::Key(std::u16string(4, letter).data())))
        ++letter;
    QStringList runs;
    for (int i = 0; i < 12; ++i)
        runs << QString(19 + 2 * i, QChar(letter));
    EXPECT_TRUE(agreesWithReference("runs of one letter", runs.join(u'\n'),
                                    QString(30, QChar(letter)) + QStringLiteral("!\nend")));
    // One occurrence alone, its sampled place moved across the border of two blocks.
    for (int at = 224; at < 288; ++at) {
        const QString other = QString(at - 1, u'-') + u'\n' + lines[0] + QStringLiteral("!\nend");
        if (!agreesWithReference("no kept q-gram at " + std::to_string(at), first.join(u'\n'),
                                 other))
            break;
    }
}

// texts large enough for the two scans to run on two threads.
TEST(LineCompareDifferential, AgreesWithThePlainSearchOnLargeTexts)
{
    for (const bool similar : {true, false}) {
        LineKinds lines(LineKinds::SmallVocabulary, similar ? 7 : 8);
        const auto [text1, text2] = kindPair(lines, 5000, similar);
        ASSERT_GT(text1.size() + text2.size(), 1 << 18);
        EXPECT_TRUE(
            agreesWithReference(similar ? "large similar" : "large unrelated", text1, text2));
    }
}

// A line whose first occurrence in its own text is known, but whose search in the other text gave
// up (long runs of one character of four UTF-8 bytes), is sought in the other text alone; its own
// text is not scanned again, and nothing is read from a scan that was not made.
TEST(LineCompareDifferential, AgreesWithThePlainSearchWhereOnlyTheOtherTextIsSearchedAgain)
{
    const QString face = QString::fromUtf8("\xF0\x9F\x98\x80");
    const QString text1 = QStringLiteral("aab") + face.repeated(30);
    const QString text2 = QStringLiteral("\r\n\r\n") + face + QStringLiteral("\r\nab") +
                          face.repeated(31) + QStringLiteral("\r\n").repeated(6) +
                          face.repeated(42) + QStringLiteral("\r\n").repeated(12) +
                          face.repeated(5) + QStringLiteral("\r\n\n\r\n\r\n\r") + face.repeated(3) +
                          QStringLiteral("\r\n").repeated(6) + QStringLiteral("a\r\n");
    EXPECT_TRUE(agreesWithReference("runs of a four-byte character", text1, text2));
}

} // namespace
