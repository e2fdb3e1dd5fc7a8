#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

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
    EXPECT_TRUE(
        differ.out.startsWith(QStringLiteral("{\"message\": \"File 1: 1 difference found.  ")))
        << qPrintable(differ.out);

    const ProgramRun missing =
        zorvane({QStringLiteral("--report"), a, dir.filePath(QStringLiteral("none.txt"))});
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

    const ProgramRun tooMany =
        zorvane({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    EXPECT_EQ(tooMany.exitCode, 2);
    EXPECT_TRUE(tooMany.err.contains(QStringLiteral("Usage:")));
}

// A run of the program with arguments given as raw bytes (QProcess would re-encode them as
// UTF-8) and, when asked, a limit on its address space.
struct RawRun
{
    bool exited = false; // false when a signal ended it
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

RawRun zorvaneRaw(const QTemporaryDir& dir, const std::vector<QByteArray>& arguments,
                  std::optional<rlim_t> addressSpace = std::nullopt)
{
    const QByteArray program(ZORVANE_EXECUTABLE);
    std::vector<char*> argv{const_cast<char*>(program.constData())};
    for (const QByteArray& argument : arguments)
        argv.push_back(const_cast<char*>(argument.constData()));
    argv.push_back(nullptr);
    const QByteArray outPath = QFile::encodeName(dir.filePath(QStringLiteral("run.out")));
    const QByteArray errPath = QFile::encodeName(dir.filePath(QStringLiteral("run.err")));

    const pid_t child = ::fork();
    if (child == 0) {
        // Only async-signal-safe calls between fork and exec.
        const int out = ::open(outPath.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = ::open(errPath.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(out, 1);
        ::dup2(err, 2);
        if (addressSpace) {
            const rlimit limit{*addressSpace, *addressSpace};
            ::setrlimit(RLIMIT_AS, &limit);
        }
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    RawRun run;
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, 0), child);
    run.exited = WIFEXITED(status);
    run.exitCode = run.exited ? WEXITSTATUS(status) : -WTERMSIG(status);
    QFile out(QFile::decodeName(outPath));
    QFile err(QFile::decodeName(errPath));
    if (out.open(QIODevice::ReadOnly))
        run.out = out.readAll();
    if (err.open(QIODevice::ReadOnly))
        run.err = err.readAll();
    return run;
}

// Writes a file under a name given as bytes; its path as bytes.
QByteArray writeRaw(const QTemporaryDir& dir, const QByteArray& name, const QByteArray& bytes)
{
    const QByteArray path = QFile::encodeName(dir.path()) + '/' + name;
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    EXPECT_GE(fd, 0) << path.constData();
    EXPECT_EQ(::write(fd, bytes.constData(), size_t(bytes.size())), bytes.size());
    ::close(fd);
    return path;
}

// A file name that is not UTF-8 (café in Latin-1) opens, and the reports show its bytes: escaped
// in the text form, as the surrogate escape in JSON.
TEST(CommandLine, FileNameThatIsNotUtf8Opens)
{
    QTemporaryDir dir;
    const QByteArray latin1 = writeRaw(dir, "caf\xE9.txt", "one\r\ntwo");
    const QByteArray other = writeRaw(dir, "other.txt", "one\r\nthree");

    const RawRun text = zorvaneRaw(dir, {"--report", latin1, other});
    EXPECT_EQ(text.exitCode, 1) << text.err.constData();
    const QByteArray shown = '"' + QFile::encodeName(dir.path()) + "/caf\\xE9.txt\" (2 lines)\n";
    EXPECT_TRUE(text.out.startsWith(QByteArray(QByteArray("File 1: ") + shown)))
        << text.out.constData();

    const RawRun json = zorvaneRaw(dir, {"--report", "--json", latin1, latin1});
    EXPECT_EQ(json.exitCode, 0) << json.err.constData();
    EXPECT_TRUE(json.out.contains("/caf\\udce9.txt\", \"lines\": 2")) << json.out.constData();

    const RawRun missing =
        zorvaneRaw(dir, {"--report", latin1, dir.path().toUtf8() + "/caf\xE8.txt"});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_TRUE(missing.err.contains(QByteArray(QByteArray("File not found: ") +
                                                QFile::encodeName(dir.path()) + "/caf\\xE8.txt")))
        << missing.err.constData();
}

// A newline in a file name cannot forge lines of the text report: the path is quoted and escaped.
TEST(CommandLine, ControlCharactersInPathsAreEscapedInTheTextReport)
{
    QTemporaryDir dir;
    const QByteArray forged =
        writeRaw(dir, "x\nFile 2: passwd (1 line)\n      1  root", "one\r\ntwo");
    const QByteArray other = writeRaw(dir, "other.txt", "one");

    const RawRun run = zorvaneRaw(dir, {"--report", forged, other});
    EXPECT_EQ(run.exitCode, 1) << run.err.constData();
    const QList<QByteArray> lines = run.out.split('\n');
    ASSERT_GE(lines.size(), 4) << run.out.constData();
    EXPECT_EQ(lines[0], "File 1: \"" + QFile::encodeName(dir.path()) +
                            "/x\\nFile 2: passwd (1 line)\\n      1  root\" (2 lines)");
    EXPECT_EQ(lines[1], "      2  two");
    EXPECT_EQ(lines[2], "File 2: " + other + " (1 line)");
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const QByteArray& line) { return line.startsWith("File 2:"); }),
              1)
        << run.out.constData();

    const RawRun missing = zorvaneRaw(dir, {"--report", forged + "\nmore", other});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_EQ(missing.err.count('\n'), 1) << missing.err.constData();
}

// Out of memory while reading, comparing or listing is trouble (exit 2) with a message naming the
// files and their size, never an abort. A one-line pair is run under address-space limits from
// far too small to enough.
TEST(CommandLine, RunningOutOfMemoryIsReportedNotAnAbort)
{
    QTemporaryDir dir;
    QByteArray line(20'000'000, Qt::Uninitialized);
    quint32 state = 1;
    for (char& c : line) {
        state = state * 1664525u + 1013904223u; // a fixed pseudo-random text of eight letters
        c = char('a' + (state >> 29));
    }
    const QByteArray first = writeRaw(dir, "first.txt", line);
    line[line.size() / 2] = 'z';
    const QByteArray second = writeRaw(dir, "second.txt", line);

    bool failedReading = false, failedLater = false, succeeded = false;
    for (rlim_t megabytes = 100; megabytes <= 500; megabytes += 25) {
        const RawRun run = zorvaneRaw(dir, {"--report", "--json", first, second}, megabytes << 20);
        ASSERT_TRUE(run.exited) << megabytes << " MB: ended by signal " << -run.exitCode;
        if (run.exitCode == 1) {
            succeeded = true;
            continue;
        }
        ASSERT_EQ(run.exitCode, 2) << megabytes << " MB: " << run.err.constData();
        EXPECT_TRUE(run.err.contains("Out of memory")) << run.err.constData();
        EXPECT_TRUE(run.err.contains("first.txt") || run.err.contains("second.txt"))
            << run.err.constData();
        const bool reading = run.err.contains("opening file");
        if (reading) {
            EXPECT_TRUE(run.err.contains("(20000000 bytes)")) << run.err.constData();
        }
        (reading ? failedReading : failedLater) = true;
    }
    EXPECT_TRUE(failedReading);
    EXPECT_TRUE(failedLater);
    EXPECT_TRUE(succeeded);
}

} // namespace
