#include "OfficeProbe.h"
#include "OfficeTestEnvironment.h"
#include "PrintQString.h"
#include "ProcessGroup.h"
#include "ScopedUmask.h"

#include "office/OfficePipe.h"
#include "office/OfficeProfile.h"
#include "office/OfficeSession.h"
#include "office/WriterCompare.h"
#include "office/WriterCompareFailure.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <optional>
#include <thread>

#include <sys/stat.h>

using namespace zorvane;
using namespace zorvane::test;
using css::uno::Reference;

namespace {

class WriterCompareOfficeTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(OfficeTestEnvironment::instance().ready());
        ASSERT_TRUE(m_dir.isValid());
        m_probe = &OfficeTestEnvironment::instance().probe();
    }

    void TearDown() override
    {
        for (const auto& document : m_shown)
            m_probe->close(document);
    }

    static WriterCompareOptions options() { return OfficeTestEnvironment::instance().options(); }

    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // Runs a compare that must succeed; the document it shows, found by its window title.
    Reference<css::frame::XModel> compare(const QString& file1, TextEncoding encoding1,
                                          const QString& file2, TextEncoding encoding2)
    {
        const WriterCompareResult result = m_compare.compare(file1, encoding1, file2, encoding2);
        EXPECT_TRUE(result.ok) << result.message.toStdString();
        const auto document = m_probe->documentTitled(WriterCompare::caption(file1, file2));
        if (document.is())
            m_shown.push_back(document);
        return document;
    }

    QTemporaryDir m_dir;
    WriterCompare m_compare{options()};
    OfficeProbe* m_probe = nullptr;
    std::vector<Reference<css::frame::XModel>> m_shown;
};

// A file's text as Writer holds it: its lines (cut at CR LF or LF) joined by "\n".
QString linesOf(const QByteArray& bytes)
{
    QString text = QString::fromUtf8(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}

struct ChangeCase
{
    const char* name;
    QByteArray file1;
    QByteArray file2;
    // File 2's text with the changes marked where they stand ("[+added+]", "[-removed-]").
    const char* marked;
    const char* file2Name = "2.txt";
    // Writer's Reject All leaves an empty paragraph after the text (seen with an empty file 1).
    bool rejectLeavesEmptyParagraph = false;
};

// File 2's text is shown; what file 2 adds is inserted and what it lacks of file 1 is deleted,
// each where it stands, in the name of file 2. The document is shown as just opened: nothing to
// save, nothing to undo. Accepting every change gives file 2's text, rejecting every change gives
// file 1's.
TEST_F(WriterCompareOfficeTest, DifferencesStandWhereTheyAre)
{
    const ChangeCase cases[] = {
        {"identical", "alpha\nbeta\ngamma\n", "alpha\nbeta\ngamma\n", "alpha\nbeta\ngamma"},
        {"removed at the start", "alpha\nbeta\ngamma\n", "beta\ngamma\n", "[-alpha\n-]beta\ngamma"},
        {"removed in the middle", "alpha\nbeta\ngamma\n", "alpha\ngamma\n",
         "alpha\n[-beta\n-]gamma"},
        {"removed in two places", "a1\nb2\nc3\nd4\ne5\n", "a1\nc3\ne5\n",
         "a1\n[-b2\n-]c3\n[-d4\n-]e5"},
        {"removed at the end", "alpha\nbeta\ngamma\n", "alpha\nbeta\n", "alpha\nbeta[-\ngamma-]"},
        {"removed, then a changed line",
         "alpha line\r\nbravo line\r\ncharlie line\r\ndelta line\r\necho line\r\n",
         "alpha line\r\ndelta line\r\necho line changed\r\nfoxtrot new\r\n",
         "alpha line\n[-bravo line\ncharlie line\n-]delta line\necho line[+ changed\nfoxtrot "
         "new+]"},
        {"changed word", "the quick fox\n", "the slow fox\n", "the [+slow+][-quick-] fox"},
        {"added at the start", "beta\ngamma\n", "alpha\nbeta\ngamma\n", "[+alpha\n+]beta\ngamma"},
        {"added in the middle", "alpha\ngamma\n", "alpha\nbeta\ngamma\n", "alpha\n[+beta\n+]gamma"},
        {"added at the end", "alpha\nbeta\n", "alpha\nbeta\ngamma\n", "alpha\nbeta[+\ngamma+]"},
        {"replaced line", "alpha\nbeta\ngamma\n", "alpha\nBETA\ngamma\n",
         "alpha\n[+BETA\n+][-beta\n-]gamma"},
        {"replaced at the start", "alpha\nbeta\ngamma\n", "one\ntwo\ngamma\n",
         "[+one\ntwo\n+][-alpha\nbeta\n-]gamma"},
        {"no line end at the end", "alpha\nbeta", "alpha\ngamma", "alpha\n[+gamma[-\n+]beta-]"},
        {"empty file 1", "", "alpha\nbeta\n", "[+alpha\nbeta+][-\n-][--]", "2.txt", true},
        {"empty file 2", "alpha\nbeta\n", "", "[+[-\n+]alpha\nbeta-]"},
        {"file 1 holds the first marker character", "\xee\x80\x80 one\ntwo\n", "two\n",
         "[-\xee\x80\x80 one\n-]two"},
        {"CR LF line ends", "one\r\ntwo\r\n", "one\r\nthree\r\n", "one\n[+three[-\n+]two-]"},
        {"line ends alone differ", "one\r\ntwo\r\n", "one\ntwo\n", "one\ntwo"},
        {"HTML file 2 read as text", "<p>one</p>\n", "<p>two</p>\n", "<p>[+two+][-one-]</p>",
         "2.html"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = QString::fromUtf8(c.name) + QLatin1Char('/');
        const QString file1 = write(folder + QStringLiteral("1.txt"), c.file1);
        const QString file2 = write(folder + QString::fromUtf8(c.file2Name), c.file2);
        const struct
        {
            const char* command;
            QString text;
        } outcomes[] = {
            {".uno:AcceptAllTrackedChanges", linesOf(c.file2)},
            {".uno:RejectAllTrackedChanges",
             linesOf(c.file1) + (c.rejectLeavesEmptyParagraph ? QStringLiteral("\n") : QString())}};
        for (const auto& outcome : outcomes) {
            SCOPED_TRACE(outcome.command);
            const auto document = compare(file1, TextEncoding::Utf8, file2, TextEncoding::Utf8);
            ASSERT_TRUE(document.is()) << "no document titled with the compare caption";
            EXPECT_EQ(m_probe->markedText(document), QString::fromUtf8(c.marked));
            const QStringList authors = QString::fromUtf8(c.marked).contains(QLatin1Char('['))
                                            ? QStringList{QString::fromUtf8(c.file2Name)}
                                            : QStringList{};
            EXPECT_EQ(m_probe->changeAuthors(document), authors);
            EXPECT_FALSE(m_probe->isModified(document));
            EXPECT_FALSE(m_probe->canUndo(document));
            m_probe->dispatch(document, outcome.command);
            EXPECT_EQ(m_probe->text(document), outcome.text);
        }
    }
}

struct EncodingCase
{
    const char* name;
    QByteArray bytes;
    TextEncoding encoding;
};

// Each file is read with the encoding found when the program read it: the same text in another
// encoding compares as identical, whichever side it is on.
TEST_F(WriterCompareOfficeTest, FilesAreReadInTheirEncoding)
{
    const QByteArray utf8("caf\xc3\xa9 \xc3\xbc"
                          "ber\n");
    const EncodingCase cases[] = {
        {"UTF-8 with mark", "\xef\xbb\xbf" + utf8, TextEncoding::Utf8Bom},
        {"UTF-16LE",
         QByteArray("\xff\xfe"
                    "c\0a\0f\0\xe9\0 \0\xfc\0b\0e\0r\0\n\0",
                    22),
         TextEncoding::Utf16LE},
        {"UTF-16BE",
         QByteArray("\xfe\xff"
                    "\0c\0a\0f\0\xe9\0 \0\xfc\0b\0e\0r\0\n",
                    22),
         TextEncoding::Utf16BE},
        {"Latin-1",
         "caf\xe9 \xfc"
         "ber\n",
         TextEncoding::Latin1},
    };
    const QString plain = write(QStringLiteral("utf8.txt"), utf8);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString encoded = write(QString::fromUtf8(c.name) + QStringLiteral(".txt"), c.bytes);
        for (const bool encodedFirst : {true, false}) {
            const auto document = encodedFirst
                                      ? compare(encoded, c.encoding, plain, TextEncoding::Utf8)
                                      : compare(plain, TextEncoding::Utf8, encoded, c.encoding);
            ASSERT_TRUE(document.is());
            EXPECT_EQ(m_probe->text(document), QStringLiteral("caf\u00e9 \u00fcber"));
            EXPECT_EQ(m_probe->redlines(document), std::vector<Redline>());
        }
    }
    // The encoding does reach Writer: UTF-8 bytes read as Latin-1 differ.
    const auto misread = compare(plain, TextEncoding::Latin1, plain, TextEncoding::Utf8);
    ASSERT_TRUE(misread.is());
    EXPECT_FALSE(m_probe->redlines(misread).empty());
}

struct FileState
{
    QByteArray bytes;
    QDateTime modified;
    bool operator==(const FileState&) const = default;
};

FileState stateOf(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return {file.readAll(), QFileInfo(path).lastModified()};
}

// Paths with blanks, non-ASCII letters and URL characters travel whole; the result is titled,
// coloured and laid out as the compare shows it, and neither file is touched.
TEST_F(WriterCompareOfficeTest, ResultIsTitledLaidOutAndLeavesTheFilesAlone)
{
    const QString file1 = write(QStringLiteral("my files/\u00e4 b #1.txt"), "one\ntwo\n");
    const QString file2 = write(QStringLiteral("my files/c%20 d?.txt"), "one\nthree\n");
    const FileState before1 = stateOf(file1);
    const FileState before2 = stateOf(file2);

    const auto document = compare(file1, TextEncoding::Utf8, file2, TextEncoding::Utf8);
    ASSERT_TRUE(document.is()) << "no document titled "
                               << WriterCompare::caption(file1, file2).toStdString();
    EXPECT_EQ(WriterCompare::caption(file1, file2), QStringLiteral("Compare of ") + file1 +
                                                        QStringLiteral(" with ") + file2 +
                                                        QStringLiteral("."));
    EXPECT_TRUE(m_probe->isVisible(document));

    const PageLayout page = m_probe->page(document);
    EXPECT_TRUE(page.landscape);
    EXPECT_GT(page.width, page.height);
    EXPECT_EQ(page.top, 2540);
    EXPECT_EQ(page.bottom, 2540);
    EXPECT_EQ(page.left, 1270);
    EXPECT_EQ(page.right, 1270);
    EXPECT_EQ(m_probe->revisionColours(), std::make_pair(0xFF0000, 0x808080));

    EXPECT_EQ(stateOf(file1), before1);
    EXPECT_EQ(stateOf(file2), before2);
    QStringList expectedFiles{QFileInfo(file1).fileName(), QFileInfo(file2).fileName()};
    expectedFiles.sort();
    EXPECT_EQ(QDir(QFileInfo(file1).absolutePath())
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
              expectedFiles);
    EXPECT_EQ(m_compare.startedOfficeProcessId(), 0) << "the running office was not reused";
}

// Watches for the socket of the office that is being started with profileDir, from the moment
// its name is recorded, and notes its mode when it is first seen.
class SocketWatch
{
  public:
    explicit SocketWatch(QString profileDir)
        : m_thread([this, profile = OfficeProfile(std::move(profileDir))] { watch(profile); })
    {
    }
    ~SocketWatch() { stop(); }
    SocketWatch(const SocketWatch&) = delete;
    SocketWatch& operator=(const SocketWatch&) = delete;

    void stop()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }
    // The socket's mode when it was first seen; 0 when it was not.
    mode_t firstMode() const { return m_mode; }

  private:
    void watch(const OfficeProfile& profile)
    {
        QByteArray path;
        while (!m_stop) {
            if (path.isEmpty()) {
                if (const QString name = profile.pipeName(); !name.isEmpty())
                    path = QFile::encodeName(OfficePipe(name).path());
            } else if (struct stat info{}; ::lstat(path.constData(), &info) == 0) {
                m_mode = info.st_mode;
                return;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }

    std::atomic<bool> m_stop{false};
    mode_t m_mode = 0;
    std::thread m_thread;
};

// The office's pipe is a socket that only this user can connect to from the moment it is made,
// even when the program runs with a file mode mask that lets everyone in, and only this user can
// reach once connected to; and each office start gets a pipe name of its own that no one can
// guess.
TEST_F(WriterCompareOfficeTest, PipeIsPrivateFromItsCreation)
{
    WriterCompareOptions second = options();
    second.profileDir = m_dir.filePath(QStringLiteral("second profile"));
    OfficeProcess office;
    {
        const ScopedUmask permissive(0);
        SocketWatch watch(second.profileDir);
        try {
            OfficeSession(second, office).connect();
        } catch (const WriterCompareFailure& failure) {
            ADD_FAILURE() << failure.message().toStdString();
        }
        watch.stop();
        EXPECT_TRUE(S_ISSOCK(watch.firstMode()));
        // Connecting to a socket needs write permission on it.
        EXPECT_EQ(watch.firstMode() & 0022, 0u) << std::oct << watch.firstMode();
    }
    const pid_t group = static_cast<pid_t>(office.processId());
    ASSERT_GT(group, 0) << "no second office was started";

    const QString names[] = {OfficeProfile(options().profileDir).pipeName(),
                             OfficeProfile(second.profileDir).pipeName()};
    for (const QString& name : names) {
        EXPECT_TRUE(OfficePipe::isWellFormedName(name)) << name.toStdString();
        struct stat info
        {
        };
        ASSERT_EQ(::lstat(QFile::encodeName(OfficePipe(name).path()).constData(), &info), 0);
        EXPECT_TRUE(S_ISSOCK(info.st_mode));
        EXPECT_EQ(info.st_mode & 0777, 0700u);
    }
    EXPECT_NE(names[0], names[1]);

    OfficeProbe(second).terminateOffice();
    if (!waitForGroupGone(group, std::chrono::seconds(10)))
        ::kill(-group, SIGKILL);
}

// Stopping a compare while Writer compares ends the office doing it, whether this compare started
// that office or found it running (as another instance of the program would), and the compare
// fails saying so instead of waiting for Writer. The steps reached were reported on the way.
TEST_F(WriterCompareOfficeTest, StoppingEndsTheOfficesWork)
{
    QByteArray text1;
    QByteArray text2;
    for (int line = 0; line < 5000; ++line) {
        const QByteArray words = "Line " + QByteArray::number(line) + " of a long text";
        text1 += words + '\n';
        text2 += words + (line % 10 == 5 ? " and a change\n" : "\n");
    }
    const QString file1 = write(QStringLiteral("long1.txt"), text1);
    const QString file2 = write(QStringLiteral("long2.txt"), text2);
    const QString short1 = write(QStringLiteral("short1.txt"), "one\n");
    const QString short2 = write(QStringLiteral("short2.txt"), "two\n");
    const QString comparing = QStringLiteral("comparing the files");

    for (const bool startsItsOffice : {true, false}) {
        SCOPED_TRACE(startsItsOffice ? "office started by this compare" : "office found running");
        WriterCompareOptions own = options();
        own.profileDir = m_dir.filePath(startsItsOffice ? QStringLiteral("own office")
                                                        : QStringLiteral("found office"));
        pid_t group = 0;
        if (!startsItsOffice) {
            WriterCompare earlier(own);
            ASSERT_TRUE(earlier.compare(short1, TextEncoding::Utf8, short2, TextEncoding::Utf8).ok);
            group = static_cast<pid_t>(earlier.startedOfficeProcessId());
        }
        WriterCompare compare(own);
        QStringList steps;
        bool stop = false;
        const WriterCompareControl control{[&](const QString& step) {
                                               steps.append(step);
                                               stop = step == comparing;
                                               if (stop && startsItsOffice)
                                                   group = static_cast<pid_t>(
                                                       compare.startedOfficeProcessId());
                                           },
                                           [&] { return stop; }};
        const WriterCompareResult result =
            compare.compare(file1, TextEncoding::Utf8, file2, TextEncoding::Utf8, control);
        EXPECT_FALSE(result.ok);
        EXPECT_TRUE(result.message.contains(QStringLiteral("cancelled")))
            << result.message.toStdString();
        ASSERT_FALSE(steps.isEmpty());
        EXPECT_EQ(steps.contains(QStringLiteral("starting LibreOffice")), startsItsOffice);
        EXPECT_EQ(steps.last(), comparing);
        ASSERT_GT(group, 0);
        EXPECT_TRUE(waitForGroupGone(group, std::chrono::seconds(20)))
            << "the office was left running";
        ::kill(-group, SIGKILL);
    }
}

// A file Writer cannot read fails with a message naming it, and leaves no document behind.
TEST_F(WriterCompareOfficeTest, UnreadableFileFailsNamingIt)
{
    const QString text = write(QStringLiteral("text.txt"), "one\n");
    const QString missing = m_dir.filePath(QStringLiteral("missing.txt"));
    const QString folder = m_dir.filePath(QStringLiteral("folder"));
    QDir().mkpath(folder);
    const struct
    {
        QString file1;
        QString file2;
        QString label;
        QString path;
    } cases[] = {
        {missing, text, QStringLiteral("file 1"), missing},
        {text, folder, QStringLiteral("file 2"), folder},
    };
    const int documentsBefore = m_probe->documentCount();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label.toStdString());
        const WriterCompareResult result =
            m_compare.compare(c.file1, TextEncoding::Utf8, c.file2, TextEncoding::Utf8);
        EXPECT_FALSE(result.ok);
        EXPECT_TRUE(result.message.contains(c.label + QStringLiteral(", ") + c.path))
            << result.message.toStdString();
        EXPECT_EQ(m_probe->documentCount(), documentsBefore);
    }
}

} // namespace
