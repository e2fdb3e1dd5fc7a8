#include "support/PdfText.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct ProgramRun
{
    int exitCode;
    QString out;
    QString err;
    bool crashed = false; // ended by a signal
};

ProgramRun run(const QString& program, const QStringList& arguments,
               const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
               const QString& workingFolder = QString())
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(workingFolder);
    process.start();
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError()),
            process.exitStatus() == QProcess::CrashExit};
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

// Limits and an output other than a file for a raw run.
struct RawLimits
{
    std::optional<rlim_t> addressSpace;
    std::optional<rlim_t> fileSize; // writes past it fail with EFBIG (SIGXFSZ ignored)
    enum class Output { File, Full, Closed } output = Output::File;

    static RawLimits ofAddressSpace(rlim_t bytes)
    {
        RawLimits limits;
        limits.addressSpace = bytes;
        return limits;
    }
    static RawLimits ofFileSize(rlim_t bytes)
    {
        RawLimits limits;
        limits.fileSize = bytes;
        return limits;
    }
    static RawLimits writingTo(Output output)
    {
        RawLimits limits;
        limits.output = output;
        return limits;
    }
};

RawRun zorvaneRaw(const QTemporaryDir& dir, const std::vector<QByteArray>& arguments,
                  const RawLimits& limits = {})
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
        const int out = limits.output == RawLimits::Output::Full
                            ? ::open("/dev/full", O_WRONLY)
                            : ::open(outPath.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = ::open(errPath.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(out, 1);
        ::dup2(err, 2);
        if (limits.output == RawLimits::Output::Closed)
            ::close(1);
        if (limits.addressSpace) {
            const rlimit limit{*limits.addressSpace, *limits.addressSpace};
            ::setrlimit(RLIMIT_AS, &limit);
        }
        if (limits.fileSize) {
            ::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{*limits.fileSize, *limits.fileSize};
            ::setrlimit(RLIMIT_FSIZE, &limit);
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
        const RawRun run = zorvaneRaw(dir, {"--report", "--json", first, second},
                                      RawLimits::ofAddressSpace(megabytes << 20));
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

// --help and --version succeed only when their text reached the output; a closed or full output
// is trouble with a line on the error stream, as for the report.
TEST(CommandLine, HelpAndVersionThatCannotBeWrittenAreTrouble)
{
    QTemporaryDir dir;
    for (const char* option : {"--help", "--version"}) {
        for (const RawLimits::Output output :
             {RawLimits::Output::Full, RawLimits::Output::Closed}) {
            const RawRun run = zorvaneRaw(dir, {option}, RawLimits::writingTo(output));
            const bool full = output == RawLimits::Output::Full;
            EXPECT_TRUE(run.exited) << option;
            EXPECT_EQ(run.exitCode, 2)
                << option << (full ? " to /dev/full" : " to a closed output");
            EXPECT_TRUE(run.err.startsWith("zorvane: cannot write to the standard output: "))
                << run.err.constData();
            EXPECT_TRUE(run.err.contains(full ? "No space left" : "Bad file descriptor"))
                << run.err.constData();
        }
        EXPECT_EQ(zorvaneRaw(dir, {option}).exitCode, 0) << option;
    }
}

// After "--" every argument is a file, also for Qt: a file named -platform is compared, never
// taken as Qt's option (which aborted, looking for a platform plugin named like the next file).
TEST(CommandLine, QtOptionsAfterDoubleDashAreFiles)
{
    QTemporaryDir dir;
    writeFile(dir, "-platform", "platform\n");
    writeFile(dir, "b.txt", "other\n");
    writeFile(dir, "-platformpluginpath", "plugin path\n");
    writeFile(dir, "-style", "style\n");
    struct Case
    {
        QStringList files;
        const char* shown;
    };
    const std::vector<Case> cases{
        {{QStringLiteral("-platform"), QStringLiteral("b.txt")}, "platform"},
        {{QStringLiteral("-platformpluginpath"), QStringLiteral("-style")}, "plugin path"},
    };
    for (const Case& c : cases) {
        const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
        QFile::remove(pdf);
        const ProgramRun result =
            run(QStringLiteral(ZORVANE_EXECUTABLE),
                QStringList{QStringLiteral("--pdf"), pdf, QStringLiteral("--")} + c.files,
                QProcessEnvironment::systemEnvironment(), dir.path());
        const QString given = c.files.join(QLatin1Char(' '));
        EXPECT_FALSE(result.crashed) << qPrintable(given) << ": " << qPrintable(result.err);
        EXPECT_EQ(result.exitCode, 1) << qPrintable(given) << ": " << qPrintable(result.err);
        const QString text = pdfText(pdf);
        EXPECT_TRUE(text.contains(QString::fromLatin1(c.shown))) << qPrintable(text);
        EXPECT_TRUE(text.contains(QStringLiteral("File 1: ") + c.files[0])) << qPrintable(text);
    }
}

// The PDF is written whole or not at all: where the disk takes only part of it (a file size
// limit here, failing writes as a full disk does), it is trouble naming the file and the reason,
// and an existing file stays as it was, with no temporary file left beside it.
TEST(CommandLine, PdfThatCannotBeWrittenWholeLeavesTheOldFile)
{
    QTemporaryDir dir;
    QByteArray lines;
    for (int i = 0; i < 3000; ++i)
        lines += "line number " + QByteArray::number(i) + " of the first file\n";
    const QByteArray a = writeRaw(dir, "a.txt", lines);
    const QByteArray b = writeRaw(dir, "b.txt", "other\n");
    const QByteArray out = writeRaw(dir, "out.pdf", "the old PDF");

    const RawRun cut = zorvaneRaw(dir, {"--pdf", out, a, b}, RawLimits::ofFileSize(64 * 1024));
    EXPECT_TRUE(cut.exited);
    EXPECT_EQ(cut.exitCode, 2) << cut.err.constData();
    EXPECT_TRUE(
        cut.err.contains(QByteArray("Cannot write the PDF file " + out + ": File too large")))
        << cut.err.constData();
    QFile old(QFile::decodeName(out));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "the old PDF");
    EXPECT_EQ(
        QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
        QStringList({QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("out.pdf"),
                     QStringLiteral("run.err"), QStringLiteral("run.out")}));

    // Without the limit the same file is replaced by the whole PDF.
    const RawRun whole = zorvaneRaw(dir, {"--pdf", out, a, b});
    EXPECT_EQ(whole.exitCode, 1) << whole.err.constData();
    EXPECT_TRUE(pdfText(QFile::decodeName(out)).contains(QStringLiteral("line number 2999")));
}

// An output that is one of the files compared, by its own name or through a link, is refused
// before anything is written: the input stays as it was.
TEST(CommandLine, PdfOverAnInputIsRefused)
{
    QTemporaryDir dir;
    const QString a = writeFile(dir, "a.txt", "one\n");
    const QString b = writeFile(dir, "b.txt", "two\n");
    const QString symbolic = dir.filePath(QStringLiteral("symbolic.pdf"));
    ASSERT_TRUE(QFile::link(b, symbolic));
    const QString hard = dir.filePath(QStringLiteral("hard.pdf"));
    ASSERT_EQ(::link(QFile::encodeName(a).constData(), QFile::encodeName(hard).constData()), 0);
    const QString relative = dir.filePath(QStringLiteral("./a.txt"));
    for (const QString& out : {a, b, symbolic, hard, relative}) {
        const ProgramRun result = zorvane({QStringLiteral("--pdf"), out, a, b});
        EXPECT_EQ(result.exitCode, 2) << qPrintable(out);
        EXPECT_TRUE(result.err.contains(QStringLiteral("Cannot write the PDF file ") + out +
                                        QStringLiteral(": it is file ")))
            << qPrintable(result.err);
        for (const auto& [path, text] : {std::pair{a, "one\n"}, std::pair{b, "two\n"}}) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), QByteArray(text)) << qPrintable(out);
        }
    }
}

// With an X platform asked for and no display, the PDF cannot be drawn: trouble told in a line,
// not an abort.
TEST(CommandLine, PdfWithAPlatformThatCannotStartIsTrouble)
{
    QTemporaryDir dir;
    const QString a = writeFile(dir, "a.txt", "one\n");
    const QString b = writeFile(dir, "b.txt", "two\n");
    const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    const ProgramRun result =
        run(QStringLiteral(ZORVANE_EXECUTABLE), {QStringLiteral("--pdf"), pdf, a, b}, environment);
    EXPECT_FALSE(result.crashed) << qPrintable(result.err);
    EXPECT_EQ(result.exitCode, 2) << qPrintable(result.err);
    EXPECT_TRUE(result.err.contains(QStringLiteral("zorvane: cannot start the platform")))
        << qPrintable(result.err);
    EXPECT_FALSE(QFile::exists(pdf));
}

// A file cut short by another program while the report lists it reads as zeros from there on:
// the listing stops before any of them is listed, and says why.
TEST(CommandLine, FileCutShortWhileListedStopsTheListing)
{
    QTemporaryDir dir;
    QByteArray lines;
    for (int i = 0; i < 2'000'000; ++i)
        lines += "line " + QByteArray::number(i) + '\n';
    const QString a = writeFile(dir, "a.txt", lines);
    const QString b = writeFile(dir, "b.txt", "other\n");

    QProcess process;
    process.start(QStringLiteral(ZORVANE_EXECUTABLE), {QStringLiteral("--report"), a, b});
    QByteArray out;
    // The listing has begun and waits on the pipe, which is read no further for now.
    while (out.size() < (1 << 16) && process.waitForReadyRead(30000))
        out += process.readAllStandardOutput();
    ASSERT_GE(out.size(), 1 << 16);
    ASSERT_TRUE(QFile::resize(a, 0));
    ASSERT_TRUE(process.waitForFinished(60000));
    out += process.readAllStandardOutput();
    const QByteArray err = process.readAllStandardError();
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 2) << err.constData();
    EXPECT_TRUE(err.contains("was cut short while it was compared")) << err.constData();
    EXPECT_FALSE(out.contains("\xE2\x90\x80")) << "a NUL symbol was listed";
    EXPECT_LT(out.size(), lines.size() / 4) << "the listing went on";
}

// The module at a path that is not a whole library of this build is refused before it is called:
// a file cut short (which would end the program with SIGBUS when mapped) and a module of another
// build. A relative ZORVANE_PLUGIN_DIR is taken from the current folder, made absolute.
TEST(CommandLine, WindowModuleCutShortOrOfAnotherBuildIsRefused)
{
    QTemporaryDir dir;
    const QString a = writeFile(dir, "a.txt", "one\n");
    const QString b = writeFile(dir, "b.txt", "two\n");
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("plugins")));
    const QString module = dir.filePath(QStringLiteral("plugins/" ZORVANE_WINDOW_MODULE_FILE));
    QFile real(QStringLiteral(ZORVANE_WINDOW_MODULE));
    ASSERT_TRUE(real.open(QIODevice::ReadOnly));
    const QByteArray bytes = real.readAll();
    struct Case
    {
        const char* what;
        QByteArray module;
        const char* pluginDir;
        const char* reason;
    };
    QFile fake(QStringLiteral(FAKE_WINDOW_MODULE));
    ASSERT_TRUE(fake.open(QIODevice::ReadOnly));
    const std::vector<Case> cases{
        {"cut within its headers", bytes.left(2000), "plugins", "the file is cut short"},
        {"cut within its first segment", bytes.left(64 * 1024), "plugins", "the file is cut short"},
        {"cut in half", bytes.left(bytes.size() / 2), "plugins", "the file is cut short"},
        {"of another build", fake.readAll(), "plugins", "it is of build 0.0.0+another"},
    };
    for (const Case& c : cases) {
        QFile file(module);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.module);
        file.close();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("ZORVANE_PLUGIN_DIR"), QString::fromLatin1(c.pluginDir));
        const ProgramRun result =
            run(QStringLiteral(ZORVANE_EXECUTABLE),
                {QStringLiteral("--pdf"), dir.filePath(QStringLiteral("out.pdf")), a, b},
                environment, dir.path());
        EXPECT_FALSE(result.crashed) << c.what;
        EXPECT_EQ(result.exitCode, 2) << c.what << ": " << qPrintable(result.err);
        EXPECT_TRUE(
            result.err.startsWith(QStringLiteral("zorvane: cannot load the window module ") +
                                  module + QStringLiteral(": ")))
            << c.what << ": " << qPrintable(result.err);
        EXPECT_TRUE(result.err.contains(QString::fromLatin1(c.reason)))
            << c.what << ": " << qPrintable(result.err);
        EXPECT_FALSE(result.err.contains(QStringLiteral("fake module called")));
    }
}

// Without /proc (a container, a chroot) the program cannot tell its own folder: the module is
// then taken from the installed module folder only, never from the current folder, where a
// planted module would run.
TEST(CommandLine, WithoutProcTheCurrentFolderIsNeverSearched)
{
    if (::geteuid() != 0 || QStandardPaths::findExecutable(QStringLiteral("unshare")).isEmpty())
        GTEST_SKIP() << "needs root and unshare for a mount namespace without /proc";
    QTemporaryDir dir;
    writeFile(dir, "a.txt", "one\n");
    writeFile(dir, "b.txt", "two\n");
    ASSERT_TRUE(QFile::copy(QStringLiteral(FAKE_WINDOW_MODULE),
                            dir.filePath(QStringLiteral(ZORVANE_WINDOW_MODULE_FILE))));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("ZORVANE_PLUGIN_DIR"));
    const QString script = QStringLiteral(
        "mount -t tmpfs none /proc || exit 99; cd \"$1\" && exec \"$2\" --pdf out.pdf a.txt b.txt");
    const ProgramRun result =
        run(QStringLiteral("unshare"),
            {QStringLiteral("-m"), QStringLiteral("sh"), QStringLiteral("-c"), script,
             QStringLiteral("sh"), dir.path(), QStringLiteral(ZORVANE_EXECUTABLE)},
            environment);
    if (result.exitCode == 99)
        GTEST_SKIP() << "no mount namespace here: " << qPrintable(result.err);
    EXPECT_FALSE(result.crashed);
    EXPECT_FALSE(result.err.contains(QStringLiteral("fake module called")))
        << qPrintable(result.err);
    EXPECT_EQ(result.exitCode, 2) << qPrintable(result.err);
    EXPECT_TRUE(result.err.startsWith(
        QStringLiteral("zorvane: cannot load the window module " ZORVANE_MODULE_INSTALL_PATH "/")))
        << qPrintable(result.err);
}

// A line of three million characters reaches the PDF whole and in order. The line is blocks of
// twenty bits ("@" one, "#" zero) numbering themselves, each ended by "%": characters no header
// holds, so that the text read back from the PDF, cut to them, must count up without a gap.
TEST(CommandLine, PdfOfAVeryLongLineHoldsEveryCharacter)
{
    QTemporaryDir dir;
    constexpr int kBlocks = 142'858;
    QByteArray line;
    line.reserve(kBlocks * 21);
    for (int block = 0; block < kBlocks; ++block) {
        for (int bit = 19; bit >= 0; --bit)
            line += (block >> bit) & 1 ? '@' : '#';
        line += '%';
    }
    ASSERT_GE(line.size(), 3'000'000);
    const QString a = writeFile(dir, "long.txt", line);
    const QString b = writeFile(dir, "b.txt", "other\n");
    const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
    const ProgramRun result = zorvane({QStringLiteral("--pdf"), pdf, a, b});
    ASSERT_EQ(result.exitCode, 1) << qPrintable(result.err);

    QByteArray kept;
    for (const QChar c : pdfText(pdf))
        if (c == u'@' || c == u'#' || c == u'%')
            kept += char(c.unicode());
    EXPECT_EQ(kept.size(), line.size());
    const QList<QByteArray> blocks = kept.split('%');
    ASSERT_EQ(blocks.size(), kBlocks + 1);
    for (int block = 0; block < kBlocks; ++block) {
        int number = 0;
        for (const char bit : blocks[block])
            number = number * 2 + (bit == '@' ? 1 : 0);
        ASSERT_EQ(blocks[block].size(), 20) << "block " << block;
        ASSERT_EQ(number, block);
    }
}

} // namespace
