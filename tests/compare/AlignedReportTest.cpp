#include "compare/AlignedReport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

using namespace zorvane;

namespace {

class AlignedReportTest : public testing::Test
{
  protected:
    std::string write(const std::string& name, const std::string& bytes) const
    {
        const std::string path = m_dir.filePath(QString::fromStdString(name)).toStdString();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    struct Run
    {
        int exitCode = -1;
        std::string out;
        std::string err;
    };

    static Run run(const std::string& first, const std::string& second, AlignedReportForm form,
                   const std::array<std::string, 2>& labels = {})
    {
        Run result;
        {
            OutputStream out(result.out);
            OutputStream err(result.err);
            result.exitCode = writeAlignedReport({first, second}, labels, form, 3, out, err);
        }
        return result;
    }

    QTemporaryDir m_dir;
};

// Exit status as diff's: 0 the same (line breaks that differ by the line rule included), 1
// different, 2 a file that cannot be read, with the reason on the error stream.
TEST_F(AlignedReportTest, ExitStatusAsDiffs)
{
    const std::string lf = write("lf", "a\nb\n");
    EXPECT_EQ(run(lf, write("crlf", "a\r\nb\r\n"), AlignedReportForm::Unified).exitCode, 0);
    const Run differ = run(lf, write("other", "a\nc\n"), AlignedReportForm::Unified, {"x", "y"});
    EXPECT_EQ(differ.exitCode, 1);
    EXPECT_EQ(differ.out, "--- x\n+++ y\n@@ -1,2 +1,2 @@\n a\n-b\n+c\n");
    const Run missing =
        run(lf, m_dir.filePath(QStringLiteral("missing")).toStdString(), AlignedReportForm::Json);
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_EQ(missing.out, "");
    EXPECT_NE(missing.err.find("Error 53"), std::string::npos) << missing.err;
}

// Without labels the header names the file and its modification time as diff -u does.
TEST_F(AlignedReportTest, HeaderHasPathAndTime)
{
    const std::string first = write("first", "a\n");
    const Run run1 = run(first, write("second", "b\n"), AlignedReportForm::Unified);
    const std::string header = run1.out.substr(0, run1.out.find('\n'));
    EXPECT_TRUE(header.starts_with("--- " + first + "\t20")) << header;
    // "YYYY-MM-DD HH:MM:SS.NNNNNNNNN +ZZZZ"
    EXPECT_EQ(header.size(), 4 + first.size() + 1 + 35) << header;
}

// The JSON form: changes, moved pairs listed with both changes they join, and in-line ranges in
// UTF-16 units of the decoded line (here after a two-byte UTF-8 character).
TEST_F(AlignedReportTest, JsonGivesChangesMovedAndInlineRanges)
{
    const Run result = run(write("one", "naïve café\nmove this line\nkeep\n"),
                           write("two", "naïve cafe\nkeep\nmove this line\n"),
                           AlignedReportForm::Json, {"old", "new"});
    EXPECT_EQ(result.exitCode, 1);
    const QJsonObject json =
        QJsonDocument::fromJson(QByteArray::fromStdString(result.out)).object();
    EXPECT_EQ(json[QStringLiteral("message")].toString(),
              QStringLiteral("2 changes: 1 line removed, 1 added, 1 moved."));
    EXPECT_EQ(
        json[QStringLiteral("files")].toArray()[0].toObject()[QStringLiteral("path")].toString(),
        QStringLiteral("old"));
    EXPECT_EQ(
        json[QStringLiteral("files")].toArray()[1].toObject()[QStringLiteral("lines")].toInt(), 3);
    const QJsonArray changes = json[QStringLiteral("changes")].toArray();
    ASSERT_EQ(changes.size(), 2) << result.out;
    const QJsonObject first = changes[0].toObject();
    EXPECT_EQ(first[QStringLiteral("lines")].toArray(),
              QJsonArray({QJsonArray({0, 2}), QJsonArray({0, 1})}));
    EXPECT_EQ(
        first[QStringLiteral("inline")].toArray(),
        QJsonArray({QJsonArray({QJsonArray({0, 9, 1})}), QJsonArray({QJsonArray({0, 9, 1})})}));
    const QJsonArray moved = QJsonArray({QJsonArray({1, 2})});
    EXPECT_EQ(first[QStringLiteral("moved")].toArray(), moved);
    EXPECT_EQ(changes[1].toObject()[QStringLiteral("moved")].toArray(), moved);
}

} // namespace
