#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct ProgramRun
{
    int exitCode;
    QString out;
    QString err;
};

ProgramRun zorvane(const QStringList& arguments)
{
    QProcess process;
    process.setProgram(QStringLiteral(ZORVANE_EXECUTABLE));
    process.setArguments(arguments);
    process.start();
    EXPECT_TRUE(process.waitForFinished(30000));
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

QString writeFile(const QTemporaryDir& dir, const char* name, const QByteArray& bytes)
{
    const QString path = dir.filePath(QString::fromUtf8(name));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

// The program's own entry point: the report needs no display and exits like diff.
TEST(CommandLine, ReportExitsLikeDiff)
{
    QTemporaryDir dir;
    const QString a = writeFile(dir, "a.txt", "one\r\ntwo");
    const QString b = writeFile(dir, "b.txt", "one\r\nthree");

    const ProgramRun same = zorvane({QStringLiteral("--report"), a, a});
    EXPECT_EQ(same.exitCode, 0);
    EXPECT_TRUE(same.out.contains(QStringLiteral("No differences found."))) << qPrintable(same.out);

    const ProgramRun differ = zorvane({QStringLiteral("--report"), QStringLiteral("--json"), a, b});
    EXPECT_EQ(differ.exitCode, 1);
    EXPECT_TRUE(differ.out.startsWith(QStringLiteral("{\"message\": \"File 1: 1 difference found.  ")))
        << qPrintable(differ.out);

    const ProgramRun missing = zorvane({QStringLiteral("--report"), a, dir.filePath(QStringLiteral("none.txt"))});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_TRUE(missing.err.contains(QStringLiteral("none.txt"))) << qPrintable(missing.err);
}

TEST(CommandLine, HelpVersionAndMisuse)
{
    const ProgramRun help = zorvane({QStringLiteral("--help")});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.contains(QStringLiteral("--report"))) << qPrintable(help.out);

    const ProgramRun version = zorvane({QStringLiteral("--version")});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_TRUE(version.out.startsWith(QStringLiteral("zorvane "))) << qPrintable(version.out);

    const ProgramRun tooMany = zorvane({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    EXPECT_EQ(tooMany.exitCode, 2);
    EXPECT_TRUE(tooMany.err.contains(QStringLiteral("Usage:")));
}

} // namespace
