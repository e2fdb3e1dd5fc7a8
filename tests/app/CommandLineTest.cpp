#include "support/PdfText.h"

#include <QDir>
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

ProgramRun run(const QString& program, const QStringList& arguments,
               const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setProcessEnvironment(environment);
    process.start();
    EXPECT_TRUE(process.waitForFinished(30000));
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

ProgramRun zorvane(const QStringList& arguments)
{
    return run(QStringLiteral(ZORVANE_EXECUTABLE), arguments);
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

    const ProgramRun shortHelp = zorvane({QStringLiteral("-h")});
    EXPECT_EQ(shortHelp.exitCode, 0);
    EXPECT_EQ(shortHelp.out, help.out);
    for (const char* option : {"--label", "--pdf", "--json"})
        EXPECT_TRUE(help.out.contains(QString::fromLatin1(option))) << option;
}

// Every misuse is refused before anything is read or opened: exit 2 and one line on the error
// stream saying what is wrong, nothing on the output.
TEST(CommandLine, MisuseGetsOneLineAndExitTwo)
{
    QTemporaryDir dir;
    const QString a = writeFile(dir, "a.txt", "one");
    const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
    struct Case
    {
        QStringList arguments;
        const char* said;
    };
    const std::vector<Case> cases{
        {{QStringLiteral("--bogus"), a, a}, "bogus"},
        {{QStringLiteral("-y")}, "'y'"},
        {{QStringLiteral("--report"), QStringLiteral("--color"), a, a}, "color"},
        {{a, a, a}, "at most two files"},
        {{QStringLiteral("--report"), a, a, a}, "at most two files"},
        {{QStringLiteral("--report"), a}, "two files"},
        {{QStringLiteral("--pdf"), pdf, a}, "two files"},
        {{a, QStringLiteral("--pdf")}, "value"},
        {{QStringLiteral("--json"), a, a}, "--report"},
        {{QStringLiteral("--report"), QStringLiteral("--pdf"), pdf, a, a}, "together"},
        {{QStringLiteral("-L"), QStringLiteral("x"), QStringLiteral("-L"), QStringLiteral("y"),
          QStringLiteral("-L"), QStringLiteral("z"), a, a},
         "twice"},
        {{QStringLiteral("--label")}, "value"},
        {{QStringLiteral("--x\nFile 2: forged"), a, a}, "forged"},
    };
    for (const Case& c : cases) {
        const QString given = c.arguments.join(QLatin1Char(' '));
        const ProgramRun run = zorvane(c.arguments);
        EXPECT_EQ(run.exitCode, 2) << qPrintable(given);
        EXPECT_TRUE(run.out.isEmpty()) << qPrintable(given);
        EXPECT_EQ(run.err.count(u'\n'), 1) << qPrintable(given) << ": " << qPrintable(run.err);
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("zorvane: "))) << qPrintable(run.err);
        EXPECT_TRUE(run.err.contains(QString::fromLatin1(c.said))) << qPrintable(run.err);
    }
    EXPECT_FALSE(QFile::exists(pdf));
}

// Labels name the files in the report instead of their temporary paths, in both forms; "--"
// still lets a file be named like an option, and -Lname is -L name as diff takes it.
TEST(CommandLine, LabelsNameTheFilesInTheReport)
{
    QTemporaryDir dir;
    const QString a = writeFile(dir, "a.txt", "one\ntwo");
    const QString b = writeFile(dir, "b.txt", "one\nthree");

    const ProgramRun both =
        zorvane({QStringLiteral("--report"), QStringLiteral("-L"), QStringLiteral("a/notes.txt"),
                 QStringLiteral("--label"), QStringLiteral("b/notes.txt"), a, b});
    EXPECT_EQ(both.exitCode, 1) << qPrintable(both.err);
    EXPECT_TRUE(both.out.startsWith(QStringLiteral("File 1: a/notes.txt (2 lines)\n")))
        << qPrintable(both.out);
    EXPECT_TRUE(both.out.contains(QStringLiteral("\nFile 2: b/notes.txt (2 lines)\n")))
        << qPrintable(both.out);
    EXPECT_FALSE(both.out.contains(dir.path())) << qPrintable(both.out);

    // One label names file 1 only; the JSON form shows it as the path.
    const ProgramRun one = zorvane({QStringLiteral("--report"), QStringLiteral("--json"),
                                    QStringLiteral("-Lold version"), a, b});
    EXPECT_EQ(one.exitCode, 1);
    EXPECT_TRUE(one.out.contains(QStringLiteral("{\"path\": \"old version\"")))
        << qPrintable(one.out);
    EXPECT_TRUE(one.out.contains(QStringLiteral("{\"path\": \"") + b + u'"'))
        << qPrintable(one.out);

    const QString dashed = writeFile(dir, "--json", "one\ntwo");
    const ProgramRun ended = zorvane({QStringLiteral("--report"), QStringLiteral("--"), dashed, a});
    EXPECT_EQ(ended.exitCode, 0) << qPrintable(ended.err);
}

// --pdf writes the comparison without a window or display, exits like --report, and refuses an
// output it cannot write with a message naming it.
TEST(CommandLine, PdfIsWrittenWithoutAWindowAndExitsLikeTheReport)
{
    QTemporaryDir dir;
    const QString a = writeFile(dir, "a.txt", "kept line\nold line\n");
    const QString b = writeFile(dir, "b.txt", "kept line\nnew line\n");
    const QString pdf = dir.filePath(QStringLiteral("out.pdf"));

    QProcess process;
    process.setProgram(QStringLiteral(ZORVANE_EXECUTABLE));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    process.setProcessEnvironment(environment);
    process.setArguments(
        {QStringLiteral("--pdf"), pdf, QStringLiteral("-L"), QStringLiteral("a/notes.txt"), a, b});
    process.start();
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 1) << process.readAllStandardError().constData();
    const QString text = pdfText(pdf);
    for (const QString& expected : QStringList{
             QStringLiteral("Compare of a/notes.txt"), QStringLiteral("with ") + b,
             QStringLiteral("File 1: a/notes.txt"), QStringLiteral("1 difference found"),
             QStringLiteral("old line"), QStringLiteral("new line"), QStringLiteral("kept line")})
        EXPECT_TRUE(text.contains(expected)) << qPrintable(expected) << " in:\n"
                                             << qPrintable(text);
    EXPECT_FALSE(text.contains(a)) << "file 1's path is shown by its label";

    const QString same = dir.filePath(QStringLiteral("same.pdf"));
    EXPECT_EQ(zorvane({QStringLiteral("--pdf"), same, a, a}).exitCode, 0);
    EXPECT_TRUE(pdfText(same).contains(QStringLiteral("No differences found.")));

    // A file that cannot be read is trouble and writes no PDF.
    const QString none = dir.filePath(QStringLiteral("none.pdf"));
    const ProgramRun missing = zorvane(
        {QStringLiteral("--pdf"), none, a, dir.filePath(QStringLiteral("gone\nforged.txt"))});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_TRUE(missing.err.contains(QStringLiteral("gone\\nforged.txt")))
        << qPrintable(missing.err);
    EXPECT_FALSE(missing.err.contains(QStringLiteral("\nforged"))) << qPrintable(missing.err);
    EXPECT_FALSE(QFile::exists(none));
}

TEST(CommandLine, UnwritablePdfIsTroubleNamingTheFile)
{
    QTemporaryDir dir;
    const QString a = writeFile(dir, "a.txt", "one\n");
    const QString b = writeFile(dir, "b.txt", "two\n");
    QStringList outputs{dir.filePath(QStringLiteral("no/such/folder/out.pdf")), dir.path()};
    const QString locked = dir.filePath(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkdir(locked));
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    if (::geteuid() != 0) // root writes anywhere
        outputs << locked + QStringLiteral("/out.pdf");
    for (const QString& out : outputs) {
        const ProgramRun run = zorvane({QStringLiteral("--pdf"), out, a, b});
        EXPECT_EQ(run.exitCode, 2) << qPrintable(out);
        EXPECT_TRUE(run.err.contains(QStringLiteral("Cannot write the PDF file ") + out))
            << qPrintable(run.err);
    }
    EXPECT_FALSE(QFile::exists(locked + QStringLiteral("/out.pdf")));
    QFile::setPermissions(locked,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// The window and the PDF export come from the window module. Where it is missing or broken, both
// say so in one line naming the module's path, and exit 2. The module is taken from the folder
// ZORVANE_PLUGIN_DIR names first, then from the program's own folder, then from the installed
// module folder (a copy of the program in a folder of its own finds none of the build's). The
// report needs no module.
TEST(CommandLine, WindowModuleThatCannotBeLoadedIsOneLineAndExitTwo)
{
    QTemporaryDir dir;
    const QString a = writeFile(dir, "a.txt", "one\n");
    const QString b = writeFile(dir, "b.txt", "two\n");
    const QString moduleFile = QStringLiteral(ZORVANE_WINDOW_MODULE_FILE);
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("bin")));
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("plugins")));
    const QString program = dir.filePath(QStringLiteral("bin/zorvane"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZORVANE_EXECUTABLE), program));
    const QString installed = QDir::cleanPath(
        dir.filePath(QStringLiteral("bin/" ZORVANE_MODULE_RELATIVE_DIR "/") + moduleFile));
    const QString beside = dir.filePath(QStringLiteral("bin/") + moduleFile);
    const QString chosen = dir.filePath(QStringLiteral("plugins/") + moduleFile);

    struct Case
    {
        const char* what;
        QStringList notModules; // files under the module's name that are no library
        bool pluginDirSet;
        QString named; // the path the complaint names
        const char* reason;
    };
    const std::vector<Case> cases{
        {"none anywhere", {}, false, installed, "No such file"},
        {"not a library beside the program", {beside}, false, beside, "invalid ELF header"},
        {"ZORVANE_PLUGIN_DIR first", {beside, chosen}, true, chosen, "invalid ELF header"},
    };
    for (const Case& c : cases) {
        for (const QString& path : c.notModules) {
            QFile notLibrary(path);
            ASSERT_TRUE(notLibrary.open(QIODevice::WriteOnly));
            notLibrary.write(QByteArray(4096, 'x'));
        }
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("ZORVANE_PLUGIN_DIR"));
        if (c.pluginDirSet)
            environment.insert(QStringLiteral("ZORVANE_PLUGIN_DIR"),
                               dir.filePath(QStringLiteral("plugins")));
        const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
        for (const QStringList& arguments :
             {QStringList{a, b}, QStringList{QStringLiteral("--pdf"), pdf, a, b}}) {
            const ProgramRun failed = run(program, arguments, environment);
            const QString given = QString::fromLatin1(c.what) + QStringLiteral(": ") +
                                  arguments.join(QLatin1Char(' '));
            EXPECT_EQ(failed.exitCode, 2) << qPrintable(given);
            EXPECT_TRUE(failed.out.isEmpty()) << qPrintable(given);
            EXPECT_EQ(failed.err.count(u'\n'), 1)
                << qPrintable(given) << ": " << qPrintable(failed.err);
            EXPECT_TRUE(
                failed.err.startsWith(QStringLiteral("zorvane: cannot load the window module ") +
                                      c.named + QStringLiteral(": ")))
                << qPrintable(given) << ": " << qPrintable(failed.err);
            EXPECT_TRUE(failed.err.contains(QString::fromLatin1(c.reason)))
                << qPrintable(given) << ": " << qPrintable(failed.err);
        }
        EXPECT_FALSE(QFile::exists(pdf));
        for (const QString& path : c.notModules)
            QFile::remove(path);
    }

    const ProgramRun report = run(program, {QStringLiteral("--report"), a, b});
    EXPECT_EQ(report.exitCode, 1) << qPrintable(report.err);
    EXPECT_TRUE(report.out.contains(QStringLiteral("File 2: ") + b)) << qPrintable(report.out);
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
// too small to start the program to enough.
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
    for (rlim_t megabytes = 40; megabytes <= 500; megabytes += 10) {
        const RawRun run = zorvaneRaw(dir, {"--report", "--json", first, second}, megabytes << 20);
        ASSERT_TRUE(run.exited) << megabytes << " MB: ended by signal " << -run.exitCode;
        if (run.exitCode == 127 && run.err.contains("error while loading shared libraries"))
            continue; // too little even to start the program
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
