#include "compare/CompareReport.h"

#include "compare/FileNameBytes.h"
#include "support/TestText.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <utility>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

using namespace zorvane;

namespace {

std::vector<std::string> bytesOf(const QStringList& arguments)
{
    std::vector<std::string> bytes;
    for (const QString& argument : arguments)
        bytes.push_back(encodeFileName(argument).toStdString());
    return bytes;
}

struct ReportRun
{
    int exitCode;
    QString out;
    QString err;
};

class CompareReportTest : public testing::Test
{
  protected:
    QString write(const QString& name, const QByteArray& bytes) const
    {
        QFile file(m_dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    static ReportRun run(const QStringList& arguments)
    {
        std::string out;
        std::string err;
        OutputStream toOut(out);
        OutputStream toErr(err);
        const int exitCode = runReport(bytesOf(arguments), toOut, toErr);
        toOut.flush();
        toErr.flush();
        return {exitCode, QString::fromStdString(out), QString::fromStdString(err)};
    }

    QTemporaryDir m_dir;
};

TEST_F(CompareReportTest, ExitCodesFollowDiff)
{
    const QString a = write(QStringLiteral("a.txt"), "a\r\nb\r\nc");
    const QString same = write(QStringLiteral("same.txt"), "a\r\nb\r\nc");
    const QString b = write(QStringLiteral("b.txt"), "a\r\nc");
    const QString missing = m_dir.filePath(QStringLiteral("missing.txt"));
    const struct
    {
        const char* name;
        QStringList arguments;
        int exitCode;
    } cases[] = {
        {"no differences", {a, same}, 0},
        {"no differences, JSON", {QStringLiteral("--json"), a, same}, 0},
        {"differences", {a, b}, 1},
        {"differences, JSON", {QStringLiteral("--json"), a, b}, 1},
        {"missing file", {a, missing}, 2},
        {"folder", {m_dir.path(), a}, 2},
        {"one file", {a}, 2},
        {"three files", {a, b, same}, 2},
        {"unknown option", {QStringLiteral("--jsn"), a, b}, 2},
        {"no arguments", {}, 2},
    };
    for (const auto& c : cases) {
        const ReportRun result = run(c.arguments);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.name;
        EXPECT_EQ(result.err.isEmpty(), c.exitCode != 2)
            << c.name << ": " << result.err.toStdString();
    }
}

// Output that cannot be written (a full disk) makes the report trouble, with a message, in the
// text form and in JSON, never a result: the disk full from the start, or only in the middle of
// the listing (which the text form writes to the device itself).
TEST_F(CompareReportTest, OutputThatCannotBeWrittenIsTrouble)
{
    // An output that takes `room` bytes, then fails every write: the full device for no room, else
    // a file in memory sealed at that size.
    const auto fullOutput = [](qsizetype room) {
        if (room == 0)
            return ::open("/dev/full", O_WRONLY | O_CLOEXEC);
        const int fd = ::memfd_create("report", MFD_CLOEXEC | MFD_ALLOW_SEALING);
        EXPECT_EQ(::ftruncate(fd, room), 0);
        EXPECT_EQ(::fcntl(fd, F_ADD_SEALS, F_SEAL_GROW), 0);
        return fd;
    };
    QByteArray many1;
    QByteArray many2;
    for (int i = 0; i < 5000; ++i) {
        many1 += "left line " + QByteArray::number(i) + '\n';
        many2 += "right line " + QByteArray::number(i) + '\n';
    }
    const QString a = write(QStringLiteral("a.txt"), many1);
    const QString b = write(QStringLiteral("b.txt"), many2);
    for (const auto& [json, room] : {std::pair{false, 0}, std::pair{false, 20000},
                                     std::pair{true, 0}, std::pair{true, 20000}}) {
        const int fd = fullOutput(room);
        std::string errors;
        int exitCode = 0;
        {
            OutputStream out(fd);
            OutputStream err(errors);
            std::vector<std::string> arguments{bytesOf({a, b})};
            if (json)
                arguments.insert(arguments.begin(), "--json");
            exitCode = runReport(arguments, out, err);
        }
        ::close(fd);
        EXPECT_EQ(exitCode, 2) << json << ' ' << room;
        EXPECT_EQ(errors,
                  std::string("Error 57 writing the report. ") +
                      (room == 0 ? "No space left on device\n" : "Operation not permitted\n"))
            << json << ' ' << room;
    }
}

TEST_F(CompareReportTest, UnreadableFileIsNamedOnTheErrorStream)
{
    const QString a = write(QStringLiteral("a.txt"), "a");
    const QString missing = m_dir.filePath(QStringLiteral("missing.txt"));
    const ReportRun result = run({a, missing});
    EXPECT_TRUE(result.out.isEmpty());
    EXPECT_TRUE(result.err.startsWith(QStringLiteral("Error 53 opening file.")));
    EXPECT_TRUE(result.err.contains(missing));
}

TEST_F(CompareReportTest, JsonHasTheStableShapeAndEscapesPaths)
{
    const QString a = write(QStringLiteral("one \"quoted\" caf\u00e9.txt"), "a\r\nb\r\nc");
    const QString b = write(QStringLiteral("back\\slash.txt"), "a\r\nc");
    const ReportRun result = run({QStringLiteral("--json"), a, b});
    QString escapedA = a;
    escapedA.replace(u'"', QStringLiteral("\\\""));
    QString escapedB = b;
    escapedB.replace(u'\\', QStringLiteral("\\\\"));
    EXPECT_EQ(result.out,
              QStringLiteral("{\"message\": \"File 1: 1 difference found.  File 2: 0 differences "
                             "found. \", \"files\": [{\"path\": \"") +
                  escapedA +
                  QStringLiteral("\", \"lines\": 3, \"runs\": 1, \"unmatched\": [1], "
                                 "\"highlights\": [[3, 1]]}, {\"path\": \"") +
                  escapedB +
                  QStringLiteral("\", \"lines\": 2, \"runs\": 0, \"unmatched\": [], "
                                 "\"highlights\": []}]}\n"));

    const QJsonDocument document = QJsonDocument::fromJson(result.out.toUtf8());
    ASSERT_TRUE(document.isObject());
    EXPECT_EQ(document[QStringLiteral("files")][0][QStringLiteral("path")].toString(), a);
    EXPECT_EQ(document[QStringLiteral("files")][1][QStringLiteral("path")].toString(), b);
}

TEST_F(CompareReportTest, JsonOffsetsCountCharactersOfTheDecodedText)
{
    // "é" is two bytes in the file but one character; "\r\n" and a lone "\n" both end a line.
    const QString a = write(QStringLiteral("a.txt"), "caf\xC3\xA9\r\nx\ny");
    const QString b = write(QStringLiteral("b.txt"), "caf\xC3\xA9");
    const ReportRun result = run({QStringLiteral("--json"), a, b});
    const QJsonObject file1 =
        QJsonDocument::fromJson(result.out.toUtf8())[QStringLiteral("files")][0].toObject();
    EXPECT_EQ(file1[QStringLiteral("lines")].toInt(), 3);
    EXPECT_EQ(file1[QStringLiteral("unmatched")].toArray(), QJsonArray({1, 2}));
    EXPECT_EQ(file1[QStringLiteral("highlights")].toArray(),
              QJsonArray({QJsonArray({6, 1}), QJsonArray({8, 1})}));
}

// Files are compared as the characters they decode to, whatever their encodings: "café" in
// Latin-1 is "café" in UTF-8 or UTF-16, and an unmatched line is listed as its characters.
TEST_F(CompareReportTest, EncodingsAreComparedByTheirCharacters)
{
    const struct
    {
        const char* name;
        QByteArray file1;
        QByteArray file2;
        const char16_t* listed; // the listing of file 1's unmatched lines, when there are any
    } cases[] = {
        {"Latin-1 and UTF-8", "caf\xE9", "caf\xC3\xA9", nullptr},
        {"UTF-8 and Latin-1", "caf\xC3\xA9", "caf\xE9", nullptr},
        {"UTF-16LE and UTF-8",
         QByteArray("\xFF\xFE"
                    "c\0a\0f\0\xE9\0",
                    10),
         "caf\xC3\xA9", nullptr},
        {"UTF-8 with a mark and ASCII",
         "\xEF\xBB\xBF"
         "caf",
         "caf", nullptr},
        {"both Latin-1", "\xE9t\xE9\ncaf\xE9", "caf\xE9!", u"      1  \u00E9t\u00E9\n"},
        {"Latin-1 and ASCII", "\xE9t\xE9\nab", "ab", u"      1  \u00E9t\u00E9\n"},
        {"UTF-8 and ASCII", "\xC3\xA9t\xC3\xA9\nab", "ab", u"      1  \u00E9t\u00E9\n"},
        {"Latin-1 C1 byte",
         "a\x9B"
         "b",
         "ab", u"      1  a\uFFFDb\n"},
        {"UTF-8 line starting with a mark",
         "ab\n\xEF\xBB\xBF"
         "caf\xC3\xA9",
         "ab", u"      2  \uFEFFcaf\u00E9\n"},
    };
    for (const auto& c : cases) {
        const QString a = write(QStringLiteral("a.txt"), c.file1);
        const QString b = write(QStringLiteral("b.txt"), c.file2);
        const ReportRun result = run({a, b});
        EXPECT_EQ(result.exitCode, c.listed ? 1 : 0) << c.name << ": " << result.out.toStdString();
        if (c.listed) {
            EXPECT_TRUE(result.out.contains(QStringLiteral(")\n") + QString::fromUtf16(c.listed)))
                << c.name << ": " << result.out.toStdString();
        }
    }
}

// File 1's lines as the report counts them, against a file 2 holding "b\r\nzz\nq".
TEST_F(CompareReportTest, JsonFollowsTheLineRule)
{
    const struct
    {
        const char* name;
        QByteArray file1;
        int lines;
        QJsonArray unmatched;
        QJsonArray highlights;
    } cases[] = {
        {"LF", "a\nb\nc", 3, {0, 2}, {QJsonArray{0, 1}, QJsonArray{4, 1}}},
        {"CR LF", "a\r\nb\r\nc", 3, {0, 2}, {QJsonArray{0, 1}, QJsonArray{6, 1}}},
        {"lone CR stays in its line", "b\rq", 1, {0}, {QJsonArray{0, 3}}},
        {"CR before CR LF", "a\r\r\nb", 2, {0}, {QJsonArray{0, 2}}},
        {"mixed", "a\r\nb\nx\ry", 3, {0, 2}, {QJsonArray{0, 1}, QJsonArray{5, 3}}},
        {"trailing break gives an empty, present line", "b\n", 2, {}, {}},
        {"empty lines", "\n\r\nk", 3, {2}, {QJsonArray{3, 1}}},
        {"present only across file 2's CR LF", "q\nb\r", 2, {}, {}},
        {"file 2's lone LF is no CR", "zz\r", 1, {0}, {QJsonArray{0, 3}}},
    };
    const QString b = write(QStringLiteral("b.txt"), "b\r\nzz\nq");
    for (const auto& c : cases) {
        const QString a = write(QStringLiteral("a.txt"), c.file1);
        const ReportRun result = run({QStringLiteral("--json"), a, b});
        const QJsonObject file1 =
            QJsonDocument::fromJson(result.out.toUtf8())[QStringLiteral("files")][0].toObject();
        EXPECT_EQ(file1[QStringLiteral("lines")].toInt(), c.lines) << c.name;
        EXPECT_EQ(file1[QStringLiteral("unmatched")].toArray(), c.unmatched) << c.name;
        EXPECT_EQ(file1[QStringLiteral("highlights")].toArray(), c.highlights)
            << c.name << ": " << result.out.toStdString();
    }
}

TEST_F(CompareReportTest, TextFormListsUnmatchedLinesUnderEachFile)
{
    const QString a = write(QStringLiteral("a.txt"), "same\r\nonly in a\r\nx\nz");
    write(QStringLiteral("-b.txt"), "same\r\nonly in b");
    // A name that looks like an option is taken as a file after "--".
    const QString b = QStringLiteral("-b.txt");
    const QString home = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(m_dir.path()));
    const ReportRun result = run({QStringLiteral("--"), a, b});
    QDir::setCurrent(home);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, QStringLiteral("File 1: ") + a + QStringLiteral(" (4 lines)\n") +
                              QStringLiteral("      2  only in a\n") +
                              QStringLiteral("      3  x\n") + QStringLiteral("      4  z\n") +
                              QStringLiteral("File 2: ") + b + QStringLiteral(" (2 lines)\n") +
                              QStringLiteral("      2  only in b\n") +
                              QStringLiteral("\nFile 1: 1 difference found.  "
                                             "File 2: 1 difference found. \n"));
}

// A control inside a line (a lone "\r", an escape, a C1 control) cannot reach the terminal.
TEST_F(CompareReportTest, TextFormShowsControlsInLinesAsVisibleCharacters)
{
    const QString a = write(QStringLiteral("a.txt"), "a\rb\x1B[2J\xC2\x9B"
                                                     "1m\tc");
    const QString b = write(QStringLiteral("b.txt"), "zzz");
    const ReportRun result = run({a, b});
    EXPECT_TRUE(result.out.contains(QStringLiteral("      1  a\u240Db\u241B[2J\uFFFD1m\tc\n")))
        << qPrintable(result.out);
}

// A long line is listed whole and exactly, controls shown everywhere in it, a character that
// needs two UTF-16 units kept intact wherever it falls.
TEST_F(CompareReportTest, TextFormListsLongLinesWhole)
{
    QByteArray line;
    for (int i = 0; i < 5000; ++i)
        line += "ab\x01"
                "c\xF0\x9F\x98\x80"
                "d\re"; // eight characters, nine units
    const QString a = write(QStringLiteral("a.txt"), line + "\r\nsame");
    const QString b = write(QStringLiteral("b.txt"), "same");
    const ReportRun result = run({a, b});
    const QString shown = QStringLiteral("ab\u2401c\U0001F600d\u240De").repeated(5000);
    const QString expected = QStringLiteral("File 1: ") + a +
                             QStringLiteral(" (2 lines)\n      1  ") + shown +
                             QStringLiteral("\nFile 2: ") + b +
                             QStringLiteral(" (1 line)\n\nFile 1: 1 difference found.  "
                                            "File 2: 0 differences found. \n");
    EXPECT_EQ(result.out, expected);
}

// A decoded text (UTF-16) is listed a buffer at a time too: a character of two units that one
// buffer ends within comes out whole.
TEST_F(CompareReportTest, TextFormListsLongDecodedLinesWhole)
{
    const QString line = QStringLiteral("xy") + QStringLiteral("\U0001F600").repeated(20000);
    const QString text = QChar(0xFEFF) + line + QStringLiteral("\r\nsame");
    const QString a =
        write(QStringLiteral("a.txt"),
              QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2));
    const QString b = write(QStringLiteral("b.txt"), "same");
    const ReportRun result = run({a, b});
    EXPECT_TRUE(result.out.contains(QStringLiteral("      1  ") + line + u'\n'));
    EXPECT_FALSE(result.out.contains(QChar::ReplacementCharacter));
}

// A listing of many lines, laid out a piece at a time on two threads, comes out whole and in
// order: lines shown with their controls and characters of several bytes, and lines too long for
// a piece (first, among the others and last) between them.
TEST_F(CompareReportTest, TextFormListsManyLinesInOrder)
{
    const QByteArray longLine = QByteArray("long \x01\xC3\xA9").repeated(9000);
    const QString longShown = QStringLiteral("long \u2401\u00E9").repeated(9000);
    const std::array<int, 3> longAt = {0, 7000, 19999};
    QByteArray bytes1;
    QByteArray bytes2;
    QString shown1;
    QString shown2;
    auto add = [](QByteArray& bytes, QString& shown, int number, const QByteArray& line,
                  const QString& lineShown) {
        bytes += line + '\n';
        shown +=
            QString::number(number).rightJustified(7) + QStringLiteral("  ") + lineShown + u'\n';
    };
    for (int i = 0; i < 20000; ++i) {
        if (std::find(longAt.begin(), longAt.end(), i) != longAt.end()) {
            add(bytes1, shown1, i + 1, longLine + QByteArray::number(i),
                longShown + QString::number(i));
        } else {
            add(bytes1, shown1, i + 1, "line " + QByteArray::number(i) + " caf\xC3\xA9\x1B",
                QStringLiteral("line ") + QString::number(i) + QStringLiteral(" caf\u00E9\u241B"));
        }
    }
    for (int i = 0; i < 9000; ++i)
        add(bytes2, shown2, i + 1, "other " + QByteArray::number(i),
            QStringLiteral("other ") + QString::number(i));
    const QString a = write(QStringLiteral("a.txt"), bytes1);
    const QString b = write(QStringLiteral("b.txt"), bytes2);
    const ReportRun result = run({a, b});
    // Each file ends in a line break, after which an empty last line matches.
    const QString expected = QStringLiteral("File 1: ") + a + QStringLiteral(" (20001 lines)\n") +
                             shown1 + QStringLiteral("File 2: ") + b +
                             QStringLiteral(" (9001 lines)\n") + shown2 +
                             QStringLiteral("\nFile 1: 1 difference found.  "
                                            "File 2: 1 difference found. \n");
    EXPECT_EQ(result.exitCode, 1);
    // Compared whole, not printed: the listing is megabytes long.
    EXPECT_TRUE(result.out == expected);
}

// Paths holding controls or bytes that are not UTF-8 are quoted with C-style escapes in the text
// form; plain paths stay as they are.
TEST_F(CompareReportTest, TextFormQuotesUnusualPaths)
{
    const struct
    {
        const char* name;
        QString file;
        QString shown;
    } cases[] = {
        {"plain", S("plain name.txt"), S("plain name.txt")},
        {"tab and escape", S("a\tb\x1B[31m"), S("\"a\\tb\\x1B[31m\"")},
        {"carriage return", S("a\rb"), S("\"a\\rb\"")},
        {"C1 control",
         S("a\xC2\x9B"
           "1m"),
         S("\"a\\xC2\\x9B1m\"")},
        {"quote and backslash with a control", S("\"q\\\x7F"), S("\"\\\"q\\\\\\x7F\"")},
        {"quote alone", S("\"q\""), S("\"\\\"q\\\"\"")},
        {"Latin-1 byte", decodeFileName("caf\xE9"), S("\"caf\\xE9\"")},
    };
    const QString other = write(S("other.txt"), "x");
    for (const auto& c : cases) {
        // By its bytes: QFile would turn the Latin-1 byte into U+FFFD.
        const int fd = ::open(encodeFileName(m_dir.filePath(c.file)).constData(),
                              O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0) << c.name;
        ASSERT_EQ(::write(fd, "x", 1), 1);
        ::close(fd);
        const ReportRun result = run({m_dir.filePath(c.file), other});
        EXPECT_EQ(result.exitCode, 0) << c.name << qPrintable(result.err);
        const QString shownPath = c.shown.startsWith(u'"')
                                      ? QString(u'"' + m_dir.path() + u'/' + c.shown.mid(1))
                                      : QString(m_dir.path() + u'/' + c.shown);
        EXPECT_TRUE(result.out.startsWith(S("File 1: ") + shownPath + S(" (1 line)\n")))
            << c.name << ": " << qPrintable(result.out);
    }
}

} // namespace
