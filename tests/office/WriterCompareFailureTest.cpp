#include "PrintQString.h"
#include "ProcessGroup.h"
#include "ScopedUmask.h"

#include "office/OfficePipe.h"
#include "office/OfficeProfile.h"
#include "office/WriterCompare.h"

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

    void TearDown() override { QFile::remove(m_squatted.path()); }

    QString write(const QString& name, const QByteArray& bytes)
    {
        QFile file(m_dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    // A fake office launcher; it first leaves a mark that it ran and its arguments, one a line
    // (added to those of earlier starts).
    QString fakeOffice(const char* body)
    {
        const QString path =
            write(QStringLiteral("soffice"),
                  QByteArray("#!/bin/sh\nprintf '%s\\n' \"$@\" >> \"$0.args\"\n") + body + '\n');
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }

    bool fakeOfficeRan() const
    {
        return QFileInfo::exists(m_dir.filePath(QStringLiteral("soffice.args")));
    }

    QStringList fakeOfficeArguments() const
    {
        QFile args(m_dir.filePath(QStringLiteral("soffice.args")));
        if (!args.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(args.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // The pipe names the fake office was started with, one per start.
    QStringList acceptedPipeNames() const
    {
        const QString accept = QStringLiteral("--accept=pipe,name=");
        QStringList names;
        for (const QString& argument : fakeOfficeArguments()) {
            if (argument.startsWith(accept))
                names.append(argument.mid(accept.size()).section(QLatin1Char(';'), 0, 0));
        }
        return names;
    }

    QString profileDir() const
    {
        return m_dir.filePath(QStringLiteral("config/Zorvane/office profile"));
    }

    // Records the squatted pipe in the profile, as if an office had last been started on it.
    void recordSquattedPipe()
    {
        ASSERT_TRUE(QDir().mkpath(profileDir()));
        ASSERT_TRUE(QFile::setPermissions(profileDir(),
                                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        OfficeProfile(profileDir()).rememberPipeName(m_squatted.name());
    }

    WriterCompareOptions options(const QString& executable)
    {
        WriterCompareOptions options =
            WriterCompareOptions::forProgram(profileDir(), [this] { ++m_keepResponsiveCalls; });
        options.officeExecutable = executable;
        options.startTimeout = 1500ms;
        options.callTimeout = 1500ms;
        options.requireDisplay = false;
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
    // A pipe whose path the tests fill with things that are not the office's.
    OfficePipe m_squatted{QStringLiteral("zorvane_%1").arg(::getpid(), 32, 16, QLatin1Char('0'))};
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

    const QString pipeName = OfficeProfile(officeOptions.profileDir).pipeName();
    EXPECT_TRUE(OfficePipe::isWellFormedName(pipeName)) << pipeName.toStdString();
    const QStringList expected{
        QStringLiteral("--accept=pipe,name=") + pipeName +
            QStringLiteral(";urp;StarOffice.ComponentContext"),
        QStringLiteral("--norestore"),
        QStringLiteral("--nologo"),
        QStringLiteral("--nodefault"),
        QStringLiteral("--nolockcheck"),
        QStringLiteral("-env:UserInstallation=file://") +
            QString(officeOptions.profileDir).replace(QLatin1Char(' '), QStringLiteral("%20")),
        QStringLiteral("--headless"),
    };
    EXPECT_EQ(fakeOfficeArguments(), expected);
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

// Each office start gets a pipe of its own, named with 128 random bits, and the office runs with
// the file mode mask 077 whatever this program's mask is, so that its pipe is private from its
// creation.
TEST_F(WriterCompareFailureTest, EachStartGetsAPrivatePipeNoOneCanGuess)
{
    const ScopedUmask permissive(0);
    const QString office = fakeOffice("umask >> \"$0.umask\"\nexit 3");
    for (int start = 0; start < 2; ++start)
        expectMessage(compare(options(office)), {QStringLiteral("ended before")});

    const QStringList names = acceptedPipeNames();
    ASSERT_EQ(names.size(), 2);
    EXPECT_NE(names[0], names[1]);
    for (const QString& name : names)
        EXPECT_TRUE(OfficePipe::isWellFormedName(name)) << name.toStdString();
    QFile masks(office + QStringLiteral(".umask"));
    ASSERT_TRUE(masks.open(QIODevice::ReadOnly));
    EXPECT_EQ(masks.readAll(), "0077\n0077\n");
    // What the program itself puts in the profile is private too.
    for (const char* file : {"/pipe-name", "/user/registrymodifications.xcu"})
        EXPECT_EQ(QFileInfo(profileDir() + QString::fromUtf8(file)).permissions() & 0x0777, 0x0600)
            << file;
}

// Something on the recorded pipe's path that is not this user's socket is never connected to; the
// office is started on a new pipe instead. A plain file, or (checked when the tests may change
// owners) a socket of another user.
TEST_F(WriterCompareFailureTest, PipeThatIsNotOurSocketIsPassedBy)
{
    const QString office = fakeOffice("exit 3");
    const QByteArray path = QFile::encodeName(m_squatted.path());
    recordSquattedPipe();
    write(QStringLiteral("plain"), "squatter");
    ASSERT_TRUE(QFile::copy(m_dir.filePath(QStringLiteral("plain")), m_squatted.path()));
    expectMessage(compare(options(office)), {QStringLiteral("ended before")});
    QFile squatter(m_squatted.path());
    ASSERT_TRUE(squatter.open(QIODevice::ReadOnly));
    EXPECT_EQ(squatter.readAll(), "squatter");
    QFile::remove(m_squatted.path());

    if (::geteuid() == 0) {
        recordSquattedPipe();
        const Listener foreign(path);
        ASSERT_EQ(::chown(path.constData(), 65534, 65534), 0);
        expectMessage(compare(options(office)), {QStringLiteral("ended before")});
    }
    const QStringList names = acceptedPipeNames();
    ASSERT_FALSE(names.isEmpty());
    for (const QString& name : names) {
        EXPECT_NE(name, m_squatted.name());
        EXPECT_TRUE(OfficePipe::isWellFormedName(name)) << name.toStdString();
    }
}

// A socket of this user on the recorded pipe that accepts nothing: the connection's handshake is
// cut off by the watchdog.
TEST_F(WriterCompareFailureTest, PipeOnWhichNothingAnswers)
{
    const QByteArray path = QFile::encodeName(m_squatted.path());
    recordSquattedPipe();
    const Listener silent(path);
    expectMessage(compare(options(fakeOffice("exit 0"))),
                  {QStringLiteral("did not answer within 1.5 s while connecting")});
    EXPECT_FALSE(fakeOfficeRan());
    EXPECT_GT(m_keepResponsiveCalls, 5);
    struct stat info
    {
    };
    ASSERT_EQ(::lstat(path.constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u) << "the pipe was not made private";
}

// A profile folder that another user owns, or that others may write to, is refused: the office
// never runs on settings that someone else could have made, and what is there is left alone.
TEST_F(WriterCompareFailureTest, ProfileThatIsNotPrivateIsRefused)
{
    const QString office = fakeOffice("exit 3");
    const QString profile = profileDir();
    const QString user = profile + QStringLiteral("/user");
    const QString settings = user + QStringLiteral("/registrymodifications.xcu");
    const QByteArray planted = "<oor:items>macro security off</oor:items>\n";
    struct Case
    {
        const char* name;
        QString path; // the folder or file made unsafe
        mode_t mode;  // its mode
        bool foreign; // owned by another user (checked when the tests may change owners)
        const char* reason;
    };
    const Case cases[] = {
        {"group may write", profile, 0770, false, "other users may write to"},
        {"anyone may write", profile, 0777, false, "other users may write to"},
        {"user folder anyone may write", user, 0777, false, "other users may write to"},
        {"another user's folder", profile, 0700, true, "belongs to another user"},
        {"another user's settings", settings, 0600, true, "belongs to another user"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.foreign && ::geteuid() != 0)
            continue;
        ASSERT_TRUE(QDir().mkpath(user));
        for (const QString& folder : {profile, user}) {
            ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0700), 0);
        }
        write(QStringLiteral("config/Zorvane/office profile/user/registrymodifications.xcu"),
              planted);
        ASSERT_EQ(::chmod(QFile::encodeName(settings).constData(), 0600), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(c.path).constData(), c.mode), 0);
        if (c.foreign) {
            ASSERT_EQ(::chown(QFile::encodeName(c.path).constData(), 65534, 65534), 0);
        }

        expectMessage(compare(options(office)),
                      {QStringLiteral("will not use the folder ") + profile,
                       QString::fromUtf8(c.reason), c.path});
        EXPECT_FALSE(fakeOfficeRan());
        QFile kept(settings);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), planted);
        ASSERT_TRUE(QDir(profile).removeRecursively());
    }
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
