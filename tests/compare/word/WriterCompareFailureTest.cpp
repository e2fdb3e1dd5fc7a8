#include "PrintQString.h"
#include "ProcessGroup.h"

#include "compare/word/OfficePipe.h"
#include "compare/word/WriterCompare.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace zorvane;
using namespace zorvane::test;
using namespace std::chrono_literals;

namespace {

// A Unix socket that listens at path and never accepts.
class Listener
{
public:
    explicit Listener(const QByteArray& path) : m_socket(::socket(AF_UNIX, SOCK_STREAM, 0))
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::copy_n(path.constData(),
                    std::min<std::size_t>(path.size(), sizeof(address.sun_path) - 1),
                    address.sun_path);
        EXPECT_EQ(::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
        EXPECT_EQ(::listen(m_socket, 4), 0);
    }
    ~Listener() { ::close(m_socket); }
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

private:
    int m_socket;
};

// Compares against fake office launchers (small shell scripts) and squatted pipes: every failure
// is answered within its bound with a message that says what to do, and leaves nothing running.
class WriterCompareFailureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        becomeSubreaper();
        m_file1 = write(QStringLiteral("1.txt"), "one\n");
        m_file2 = write(QStringLiteral("2.txt"), "two\n");
    }

    void TearDown() override { QFile::remove(m_pipe.path()); }

    QString write(const QString& name, const QByteArray& bytes)
    {
        QFile file(m_dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    // A fake office launcher; it first leaves a mark that it ran and its arguments, one a line.
    QString fakeOffice(const char* body)
    {
        const QString path = write(QStringLiteral("soffice"),
                                   QByteArray("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args\"\n") +
                                       body + '\n');
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }

    bool fakeOfficeRan() const
    {
        return QFileInfo::exists(m_dir.filePath(QStringLiteral("soffice.args")));
    }

    WriterCompareOptions options(const QString& executable)
    {
        WriterCompareOptions options = WriterCompareOptions::defaults();
        options.officeExecutable = executable;
        options.profileDir = m_dir.filePath(QStringLiteral("config/Zorvane/office profile"));
        options.pipeName = m_pipe.name();
        options.startTimeout = 1500ms;
        options.callTimeout = 1500ms;
        options.requireDisplay = false;
        options.keepResponsive = [this] { ++m_keepResponsiveCalls; };
        return options;
    }

    WriterCompareResult compare(const WriterCompareOptions& options)
    {
        WriterCompare compare(options);
        return compare.compare(m_file1, TextEncoding::Utf8, m_file2, TextEncoding::Utf8);
    }

    static void expectMessage(const WriterCompareResult& result, const QStringList& parts)
    {
        EXPECT_FALSE(result.ok);
        for (const QString& part : parts)
            EXPECT_TRUE(result.message.contains(part))
                << "\"" << part.toStdString() << "\" not in: " << result.message.toStdString();
    }

    QTemporaryDir m_dir;
    OfficePipe m_pipe{QStringLiteral("zorvane_failure_test_%1").arg(::getpid())};
    QString m_file1;
    QString m_file2;
    int m_keepResponsiveCalls = 0;
};

TEST_F(WriterCompareFailureTest, NoOfficeInstalled)
{
    const QString missing = m_dir.filePath(QStringLiteral("no/soffice"));
    expectMessage(compare(options(missing)),
                  {QStringLiteral("not installed"), missing, QStringLiteral("libreoffice-writer")});
}

// The office is started with its argument list as given, on the private pipe and profile; the
// new profile is for the owner only and seeded so that the office starts quickly.
TEST_F(WriterCompareFailureTest, OfficeThatEndsAtOnce)
{
    WriterCompareOptions officeOptions = options(fakeOffice("exit 3"));
    officeOptions.extraOfficeArguments = {QStringLiteral("--headless")};
    const QString log = officeOptions.profileDir + QStringLiteral("/office.log");
    expectMessage(compare(officeOptions),
                  {QStringLiteral("ended before"), QStringLiteral("exit status 3"), log});

    QFile args(m_dir.filePath(QStringLiteral("soffice.args")));
    ASSERT_TRUE(args.open(QIODevice::ReadOnly));
    const QStringList expected{
        QStringLiteral("--accept=pipe,name=") + m_pipe.name() +
            QStringLiteral(";urp;StarOffice.ComponentContext"),
        QStringLiteral("--norestore"),
        QStringLiteral("--nologo"),
        QStringLiteral("--nodefault"),
        QStringLiteral("--nolockcheck"),
        QStringLiteral("-env:UserInstallation=file://") +
            QString(officeOptions.profileDir).replace(QLatin1Char(' '), QStringLiteral("%20")),
        QStringLiteral("--headless"),
    };
    EXPECT_EQ(QString::fromUtf8(args.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
              expected);
    EXPECT_EQ(QFileInfo(officeOptions.profileDir).permissions() & 0x0777, 0x0700);
    QFile seed(officeOptions.profileDir + QStringLiteral("/user/registrymodifications.xcu"));
    ASSERT_TRUE(seed.open(QIODevice::ReadOnly));
    EXPECT_TRUE(seed.readAll().contains("ooSetupLastVersion"));
}

// An office that never accepts is stopped, with everything it started, once its bound has passed.
TEST_F(WriterCompareFailureTest, OfficeThatNeverAccepts)
{
    const QString office = fakeOffice("echo $$ > \"$0.pid\"\nsleep 600 &\nsleep 600");
    expectMessage(compare(options(office)),
                  {QStringLiteral("did not get ready within 1.5 s and was stopped")});
    QFile pidFile(office + QStringLiteral(".pid"));
    ASSERT_TRUE(pidFile.open(QIODevice::ReadOnly));
    const pid_t group = pidFile.readAll().trimmed().toInt();
    ASSERT_GT(group, 0);
    EXPECT_TRUE(waitForGroupGone(group, 2s)) << "the fake office's processes were left running";
    EXPECT_GT(m_keepResponsiveCalls, 5);
}

// Something on the pipe that is not this user's socket is never connected to, and no office is
// started in its place: a plain file, or (checked when the tests may change owners) a socket of
// another user.
TEST_F(WriterCompareFailureTest, PipeThatIsNotOurSocket)
{
    const QString office = fakeOffice("exit 0");
    const QByteArray path = QFile::encodeName(m_pipe.path());
    write(QStringLiteral("plain"), {});
    ASSERT_TRUE(QFile::copy(m_dir.filePath(QStringLiteral("plain")), m_pipe.path()));
    expectMessage(compare(options(office)),
                  {m_pipe.path(), QStringLiteral("not a socket of yours")});
    QFile::remove(m_pipe.path());

    if (::geteuid() == 0) {
        const Listener foreign(path);
        ASSERT_EQ(::chown(path.constData(), 65534, 65534), 0);
        expectMessage(compare(options(office)), {QStringLiteral("not a socket of yours")});
    }
    EXPECT_FALSE(fakeOfficeRan());
}

// A socket that accepts nothing: the connection's handshake is cut off by the watchdog.
TEST_F(WriterCompareFailureTest, PipeOnWhichNothingAnswers)
{
    const QByteArray path = QFile::encodeName(m_pipe.path());
    const Listener silent(path);
    expectMessage(compare(options(fakeOffice("exit 0"))),
                  {QStringLiteral("did not answer within 1.5 s while connecting")});
    EXPECT_FALSE(fakeOfficeRan());
    EXPECT_GT(m_keepResponsiveCalls, 5);
    struct stat info {};
    ASSERT_EQ(::lstat(path.constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u) << "the pipe was not made private";
}

TEST_F(WriterCompareFailureTest, NoDisplay)
{
    const QByteArray display = qgetenv("DISPLAY");
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    qunsetenv("DISPLAY");
    qunsetenv("WAYLAND_DISPLAY");
    WriterCompareOptions officeOptions = options(fakeOffice("exit 0"));
    officeOptions.requireDisplay = true;
    const WriterCompareResult result = compare(officeOptions);
    if (!display.isNull())
        qputenv("DISPLAY", display);
    if (!wayland.isNull())
        qputenv("WAYLAND_DISPLAY", wayland);
    expectMessage(result, {QStringLiteral("no display"), QStringLiteral("DISPLAY")});
    EXPECT_FALSE(fakeOfficeRan());
}

} // namespace
