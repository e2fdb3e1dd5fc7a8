#include "PrintQString.h"
#include "ProcessGroup.h"
#include "ScopedUmask.h"

#include "office/OfficePipe.h"
#include "office/OfficeProcess.h"
#include "office/OfficeProfile.h"
#include "office/WriterCompare.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include <sched.h>
#include <sys/mount.h>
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
// write for group and others masked whatever this program's mask is, so that no one else can
// connect to its pipe from its creation; the rest of this program's mask is left as it is, so that
// what the office makes outside its profile gets the modes it would give it anyway.
TEST_F(WriterCompareFailureTest, EachStartGetsAPrivatePipeNoOneCanGuess)
{
    const QString office = fakeOffice("umask >> \"$0.umask\"\nexit 3");
    for (const mode_t mask : {0000, 0027, 0077}) {
        const ScopedUmask programMask(mask);
        expectMessage(compare(options(office)), {QStringLiteral("ended before")});
    }

    const QStringList names = acceptedPipeNames();
    ASSERT_EQ(names.size(), 3);
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), 3);
    for (const QString& name : names)
        EXPECT_TRUE(OfficePipe::isWellFormedName(name)) << name.toStdString();
    QFile masks(office + QStringLiteral(".umask"));
    ASSERT_TRUE(masks.open(QIODevice::ReadOnly));
    EXPECT_EQ(masks.readAll(), "0022\n0027\n0077\n");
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

// Another user who may change a folder above the profile swaps her own profile in once the check
// is done, as a real process of hers: the victim's office is started, and in the fake office she
// renames the victim's folder in the shared one away and hers, with her profile in it, in its
// place before the profile is read. The compare must refuse such a
// folder before any office starts; under a folder she cannot change (root's sticky one, as /tmp)
// her renames fail and the office reads the victim's own profile.
TEST_F(WriterCompareFailureTest, AnotherUserCannotSwapTheProfile)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root, to act as a second user";
    constexpr uid_t other = 65534;
    ASSERT_EQ(::chmod(QFile::encodeName(m_dir.path()).constData(), 0755), 0);
    struct Case
    {
        const char* name;
        uid_t owner;  // of the shared folder above the profile
        mode_t mode;  // of that folder
        bool refused; // the compare refuses to start
    };
    const Case cases[] = {
        {"her folder", other, 0755, true},
        {"her sticky folder", other, 01777, true},
        {"a folder anyone may write to", 0, 0777, true},
        {"a folder the group may write to", 0, 0775, true},
        {"a sticky folder of root", 0, 01777, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString base = m_dir.filePath(QString::fromUtf8(c.name));
        const QString shared = base + QStringLiteral("/shared");
        const QString home = base + QStringLiteral("/her home");
        const QString evil = home + QStringLiteral("/Zorvane");
        const QString evilUser = evil + QStringLiteral("/office-profile/user");
        ASSERT_TRUE(QDir().mkpath(shared));
        ASSERT_TRUE(QDir().mkpath(evilUser));
        write(QString(evilUser).remove(0, m_dir.path().size() + 1) +
                  QStringLiteral("/registrymodifications.xcu"),
              "her settings\n");
        for (const QString& path : {home, evil, QFileInfo(evilUser).path(), evilUser})
            ASSERT_EQ(::chown(QFile::encodeName(path).constData(), other, other), 0);
        ASSERT_EQ(::chown(QFile::encodeName(shared).constData(), c.owner, c.owner), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), c.mode), 0);

        WriterCompareOptions officeOptions = options(fakeOffice(""));
        const QString victims = shared + QStringLiteral("/Zorvane");
        officeOptions.profileDir = victims + QStringLiteral("/office-profile");
        const QString profile = officeOptions.profileDir;
        // The fake office: her renames, as her, then what the office would read as its settings.
        const QByteArray attack =
            QStringLiteral("setpriv --reuid=%1 --regid=%1 --clear-groups -- mv '%2' '%3'\n"
                           "setpriv --reuid=%1 --regid=%1 --clear-groups -- mv '%4' '%2'\n"
                           "cat '%5/user/registrymodifications.xcu' > \"$0.read\"\nexit 3")
                .arg(other)
                .arg(victims, victims + QStringLiteral(".away"), evil, profile)
                .toUtf8();
        const QString office = fakeOffice(attack.constData());
        officeOptions.officeExecutable = office;
        const WriterCompareResult result = compare(officeOptions);
        QFile read(office + QStringLiteral(".read"));
        const QByteArray settings = read.open(QIODevice::ReadOnly) ? read.readAll() : QByteArray();
        EXPECT_FALSE(settings.contains("her settings")) << "the office ran on her profile";
        if (c.refused) {
            expectMessage(result, {QStringLiteral("will not use the folder ") + profile, shared});
            EXPECT_FALSE(fakeOfficeRan());
        } else {
            expectMessage(result, {QStringLiteral("ended before")});
            EXPECT_TRUE(settings.contains("DisableMacrosExecution"))
                << "the office did not read the victim's own settings: " << settings.toStdString();
        }
        QFile::remove(m_dir.filePath(QStringLiteral("soffice.args")));
        QFile::remove(office + QStringLiteral(".read"));
    }
}

// Run as root, the office fills LibreOffice's shared extension cache for every user of the
// machine; what it makes there must stay readable to them, or LibreOffice fails for all of them
// from then on. In a mount namespace of this test's own, a fresh cache is mounted over the real
// one; root's office converts a file, then another user's office does the same.
TEST_F(WriterCompareFailureTest, AsRootTheOfficeLeavesTheSharedExtensionCacheUsable)
{
    const QString soffice = WriterCompareOptions::officeProgramDir() + QStringLiteral("/soffice");
    const QString cache = QFileInfo(WriterCompareOptions::officeProgramDir() +
                                    QStringLiteral("/../share/uno_packages/cache"))
                              .canonicalFilePath();
    if (::geteuid() != 0 || cache.isEmpty() || !QFileInfo(soffice).isExecutable())
        GTEST_SKIP() << "needs root and an installed LibreOffice";
    // Only this thread, and the processes it starts, see the fresh cache.
    ASSERT_EQ(::unshare(CLONE_NEWNS), 0) << std::strerror(errno);
    ASSERT_EQ(::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr), 0);
    const QByteArray cachePath = QFile::encodeName(cache);
    ASSERT_EQ(::mount("zorvane-test", cachePath.constData(), "tmpfs", 0, "mode=0755"), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(m_dir.path()).constData(), 0755), 0);
    const QString text = write(QStringLiteral("text.txt"), "one\n");
    ::chmod(QFile::encodeName(text).constData(), 0644);

    auto convert = [&](const QString& profile, const QString& outDir) {
        return QStringList{QStringLiteral("--headless"),
                           QStringLiteral("--convert-to"),
                           QStringLiteral("odt"),
                           QStringLiteral("--outdir"),
                           outDir,
                           text,
                           QStringLiteral("-env:UserInstallation=") +
                               QUrl::fromLocalFile(profile).toString(QUrl::FullyEncoded)};
    };
    OfficeProcess office;
    office.start(soffice, convert(m_dir.filePath(QStringLiteral("root-profile")), m_dir.path()),
                 m_dir.filePath(QStringLiteral("root.log")));
    for (int wait = 0; wait < 1800 && office.isRunning(); ++wait)
        QThread::msleep(100);
    office.terminateGroup(std::chrono::seconds(1));
    EXPECT_EQ(office.endDescription(), QStringLiteral("it ended with exit status 0"));

    QDirIterator made(cache, QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot,
                      QDirIterator::Subdirectories);
    int folders = 0;
    while (made.hasNext()) {
        const QFileInfo entry(made.next());
        const bool readable = entry.permissions().testFlag(QFile::ReadOther) &&
                              (!entry.isDir() || entry.permissions().testFlag(QFile::ExeOther));
        folders += entry.isDir();
        EXPECT_TRUE(readable) << entry.filePath().toStdString() << " is private to root";
    }
    EXPECT_GT(folders, 0) << "the office made nothing in the cache";

    const QString theirs = m_dir.filePath(QStringLiteral("theirs"));
    ASSERT_TRUE(QDir().mkpath(theirs));
    ASSERT_EQ(::chown(QFile::encodeName(theirs).constData(), 65534, 65534), 0);
    QProcess other;
    other.setProgram(QStringLiteral("setpriv"));
    other.setArguments(QStringList{QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                                   QStringLiteral("--clear-groups"), QStringLiteral("--"),
                                   soffice} +
                       convert(theirs + QStringLiteral("/profile"), theirs));
    other.setWorkingDirectory(theirs);
    other.start();
    ASSERT_TRUE(other.waitForFinished(180000));
    EXPECT_EQ(other.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(other.exitCode(), 0) << "another user's LibreOffice failed after root's";
    EXPECT_TRUE(QFileInfo::exists(theirs + QStringLiteral("/text.odt")));
    ::umount2(cachePath.constData(), MNT_DETACH);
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
