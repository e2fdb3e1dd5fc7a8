#include "compare/ReadAndCompare.h"
#include "compare/ShownComparison.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

using namespace zorvane;

namespace {

class ReadAndCompareTest : public testing::Test
{
  protected:
    std::string write(const char* name, const QByteArray& bytes) const
    {
        QFile file(m_dir.filePath(QString::fromUtf8(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName().toStdString();
    }
    std::string missing() const { return m_dir.filePath(QStringLiteral("missing")).toStdString(); }

    QTemporaryDir m_dir;
};

// The one path from two files to a comparison: every pair of encodings gives the same result as
// the decoded texts would, compared as bytes where the encodings allow it; the texts shown and the
// highlights are in the decoded text's UTF-16 units whichever way it went.
TEST_F(ReadAndCompareTest, EncodingsAgreeOnTheComparisonShown)
{
    const struct
    {
        const char* name;
        QByteArray one;
        QByteArray two;
        bool asBytes;
    } cases[] = {
        {"ascii", "same\nold\n", "same\nnew\n", true},
        {"utf-8", "same\ncaf\xC3\xA9 old\n", "same\nnew\n", true},
        {"utf-8 with a mark",
         "\xEF\xBB\xBF"
         "same\ncaf\xC3\xA9 old\n",
         "same\nnew\n", true},
        {"utf-8 against latin-1", "same\ncaf\xC3\xA9 old\n", "same\nnew \xE9\n", false},
        {"utf-16le", QByteArray("\xFF\xFEs\0a\0m\0e\0\n\0\xE9\0 \0o\0l\0d\0\n\0", 24),
         "same\nnew\n", false},
    };
    for (const auto& c : cases) {
        const ComparisonOutcome outcome =
            readAndCompare({write("one", c.one), write("two", c.two)}, {"", "label two"});
        ASSERT_TRUE(outcome.comparison) << c.name;
        const Comparison& comparison = *outcome.comparison;
        EXPECT_EQ(comparison.asBytes, c.asBytes) << c.name;
        EXPECT_EQ(comparison.exitStatus(), ExitStatus::Differences) << c.name;
        EXPECT_EQ(comparison.sides[1].name, "label two") << c.name;

        const ShownComparison shown = showComparison(comparison);
        EXPECT_EQ(shown.names[1], QStringLiteral("label two")) << c.name;
        const FileCompareResult& first = shown.result.files[0];
        ASSERT_EQ(first.unmatched, std::vector<qsizetype>{1}) << c.name;
        // The highlight covers the second line's characters exactly, "é" being one unit.
        const QString line =
            shown.text(0).mid(first.highlights[0].start, first.highlights[0].length);
        EXPECT_TRUE(line.endsWith(QStringLiteral("old"))) << c.name << ": " << qPrintable(line);
        EXPECT_FALSE(line.contains(QLatin1Char('\n'))) << c.name;
    }
}

// A file that cannot be read stops the comparison with a message for each such file, file 1's
// first; identical files make no difference.
TEST_F(ReadAndCompareTest, TroubleAndSameness)
{
    const std::string a = write("a", "x\r\ny\n");
    const ComparisonOutcome both = readAndCompare({missing(), missing() + "2"});
    ASSERT_FALSE(both.comparison);
    ASSERT_EQ(both.trouble.messages.size(), 2u);
    EXPECT_EQ(both.trouble.messages[0].heading, "Error 53 opening file.");
    EXPECT_NE(both.trouble.messages[0].description.find(missing()), std::string::npos);
    EXPECT_NE(both.trouble.messages[1].description.find(missing() + "2"), std::string::npos);

    const ComparisonOutcome one = readAndCompare({a, missing()});
    ASSERT_FALSE(one.comparison);
    EXPECT_EQ(one.trouble.messages.size(), 1u);

    const ComparisonOutcome same = readAndCompare({a, write("b", "x\ny\r\n")});
    ASSERT_TRUE(same.comparison);
    EXPECT_EQ(same.comparison->exitStatus(), ExitStatus::NoDifferences);
    EXPECT_EQ(exitCode(ExitStatus::Trouble), 2);
}

} // namespace
