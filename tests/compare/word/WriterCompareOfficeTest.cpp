/*
 * Runs compares in a real office and checks what Writer then shows. WriterCompare does the work,
 * while a separate OfficeProbe, made from the same options, reads back the text, tracked changes,
 * layout and number of documents. The fixture's compare() is for pairs that must succeed: it finds
 * the resulting document by its caption and notes it for closing in TearDown. Tests of failures
 * call m_compare directly. The office comes from OfficeTestEnvironment and must be ready before
 * the probe is made.
 */
#include "OfficeProbe.h"
#include "OfficeTestEnvironment.h"
#include "PrintQString.h"

#include "compare/word/OfficePipe.h"
#include "compare/word/WriterCompare.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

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
        // The probe is optional so that it can be made here, after the checks above, and not
        // together with the fixture.
        m_probe.emplace(options());
    }

    void TearDown() override
    {
        // This runs even when an ASSERT has left the test early, so documents do not pile up in
        // the shared office. If SetUp itself failed, m_probe is empty, but so is m_shown, and the
        // probe is not touched.
        for (const auto& document : m_shown)
            m_probe->close(document);
    }

    static WriterCompareOptions options() { return OfficeTestEnvironment::instance().options(); }

    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(name);
        // The name may hold folders, as in "my files/c%20 d?.txt"; QFile does not create them.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        // The file is flushed and closed as it goes out of scope here, so the office finds it
        // complete.
        return path;
    }

    // Runs a compare that must succeed; the document it shows, found by its window title.
    Reference<css::frame::XModel> compare(const QString& file1, TextEncoding encoding1,
                                          const QString& file2, TextEncoding encoding2)
    {
        const WriterCompareResult result = m_compare.compare(file1, encoding1, file2, encoding2);
        EXPECT_TRUE(result.ok) << result.message.toStdString();
        // Earlier results stay open until TearDown, so a test that compares several times needs
        // another pair of paths, or another order, each time for the title to be unambiguous.
        const auto document = m_probe->documentTitled(WriterCompare::caption(file1, file2));
        if (document.is())
            m_shown.push_back(document);
        // May be a null reference when no title matches; callers check is() before using it.
        return document;
    }

    QTemporaryDir m_dir;
    WriterCompare m_compare{options()};
    std::optional<OfficeProbe> m_probe;
    std::vector<Reference<css::frame::XModel>> m_shown;
};

// Builds an expected change; "Insert" and "Delete" are the type names Writer gives its tracked
// changes.
Redline inserted(const char* text)
{
    return {QStringLiteral("Insert"), QString::fromUtf8(text)};
}

Redline deleted(const char* text)
{
    return {QStringLiteral("Delete"), QString::fromUtf8(text)};
}

struct ChangeCase
{
    const char* name;
    const char* file1;
    const char* file2Name;
    const char* file2;
    // The whole text with deleted parts still in it: "quick" replaced by "slow" reads "the
    // slowquick fox". The break that ends a file adds no empty paragraph. A removed line need not
    // stand where it was in file 1: beta comes after gamma.
    const char* shownText;
    // Compared in order, and neighbours may share a break: in the CR LF case the one between
    // "three" and "two" is in the text of both changes.
    std::vector<Redline> redlines;
};

// File 2's text is shown; what file 2 adds is inserted, what it lacks of file 1 deleted.
TEST_F(WriterCompareOfficeTest, DifferencesBecomeTrackedChanges)
{
    const ChangeCase cases[] = {
        {"identical", "alpha\nbeta\ngamma\n", "2.txt", "alpha\nbeta\ngamma\n", "alpha\nbeta\ngamma",
         {}},
        {"changed word", "the quick fox\n", "2.txt", "the slow fox\n", "the slowquick fox",
         {inserted("slow"), deleted("quick")}},
        {"added line", "alpha\nbeta\n", "2.txt", "alpha\nbeta\ngamma\n", "alpha\nbeta\ngamma",
         {inserted("\ngamma")}},
        {"removed line", "alpha\nbeta\ngamma\n", "2.txt", "alpha\ngamma\n", "alpha\ngamma\nbeta",
         {deleted("\nbeta")}},
        {"CR LF line ends", "one\r\ntwo\r\n", "2.txt", "one\r\nthree\r\n", "one\nthree\ntwo",
         {inserted("three\n"), deleted("\ntwo")}},
        {"line ends alone differ", "one\r\ntwo\r\n", "2.txt", "one\ntwo\n", "one\ntwo", {}},
        {"HTML file 2 read as text", "<p>one</p>\n", "2.html", "<p>two</p>\n", "<p>twoone</p>",
         {inserted("two"), deleted("one")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder for each case gives each pair its own paths and so its own window title.
        const QString folder = QString::fromUtf8(c.name) + QLatin1Char('/');
        const QString file1 = write(folder + QStringLiteral("1.txt"), c.file1);
        const QString file2 = write(folder + QString::fromUtf8(c.file2Name), c.file2);
        const auto document = compare(file1, TextEncoding::Utf8, file2, TextEncoding::Utf8);
        ASSERT_TRUE(document.is()) << "no document titled with the compare caption";
        EXPECT_EQ(m_probe->text(document), QString::fromUtf8(c.shownText));
        EXPECT_EQ(m_probe->redlines(document), c.redlines);
    }
}

struct EncodingCase
{
    const char* name;
    // A QByteArray and not a char pointer, because UTF-16 text holds zero bytes that would end a C
    // string.
    QByteArray bytes;
    TextEncoding encoding;
};

// Each file is read with the encoding found when the program read it: the same text in another
// encoding compares as identical, whichever side it is on.
TEST_F(WriterCompareOfficeTest, FilesAreReadInTheirEncoding)
{
    // The literal is split because a hex escape takes in all hex digits that follow: "\xbcber"
    // would read b and e as part of the number.
    const QByteArray utf8("caf\xc3\xa9 \xc3\xbc" "ber\n");
    // The UTF-16 lengths are given for the same zero bytes: 2 for the mark and 2 for each of the
    // 10 characters, line break included, make 22.
    const EncodingCase cases[] = {
        {"UTF-8 with mark", "\xef\xbb\xbf" + utf8, TextEncoding::Utf8Bom},
        {"UTF-16LE", QByteArray("\xff\xfe" "c\0a\0f\0\xe9\0 \0\xfc\0b\0e\0r\0\n\0", 22),
         TextEncoding::Utf16LE},
        {"UTF-16BE", QByteArray("\xfe\xff" "\0c\0a\0f\0\xe9\0 \0\xfc\0b\0e\0r\0\n", 22),
         TextEncoding::Utf16BE},
        {"Latin-1", "caf\xe9 \xfc" "ber\n", TextEncoding::Latin1},
    };
    const QString plain = write(QStringLiteral("utf8.txt"), utf8);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString encoded = write(QString::fromUtf8(c.name) + QStringLiteral(".txt"), c.bytes);
        for (const bool encodedFirst : {true, false}) {
            const auto document =
                encodedFirst ? compare(encoded, c.encoding, plain, TextEncoding::Utf8)
                             : compare(plain, TextEncoding::Utf8, encoded, c.encoding);
            ASSERT_TRUE(document.is());
            EXPECT_EQ(m_probe->text(document), QStringLiteral("caf\u00e9 \u00fcber"));
            EXPECT_EQ(m_probe->redlines(document), std::vector<Redline>());
        }
    }
    // The encoding does reach Writer: UTF-8 bytes read as Latin-1 differ.
    const auto misread = compare(plain, TextEncoding::Latin1, plain, TextEncoding::Utf8);
    // With one file on both sides, only the encoding can make a difference: the bytes c3 a9 are
    // one letter in UTF-8 but two characters in Latin-1. Without this check, the empty change
    // lists above could also come from encodings that are ignored.
    ASSERT_TRUE(misread.is());
    EXPECT_FALSE(m_probe->redlines(misread).empty());
}

struct FileState
{
    QByteArray bytes;
    QDateTime modified;
    // Compares the time as well as the bytes, so that a file rewritten with the same content is
    // noticed.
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
    // In a URL, "#" would start a fragment, "?" a query, and "%20" would turn into a blank. Each
    // must be escaped on its way to the office for the right file to be opened.
    const QString file1 = write(QStringLiteral("my files/\u00e4 b #1.txt"), "one\ntwo\n");
    const QString file2 = write(QStringLiteral("my files/c%20 d?.txt"), "one\nthree\n");
    const FileState before1 = stateOf(file1);
    const FileState before2 = stateOf(file2);

    const auto document = compare(file1, TextEncoding::Utf8, file2, TextEncoding::Utf8);
    ASSERT_TRUE(document.is()) << "no document titled "
                               << WriterCompare::caption(file1, file2).toStdString();
    EXPECT_EQ(WriterCompare::caption(file1, file2),
              QStringLiteral("Compare of ") + file1 + QStringLiteral(" with ") + file2 +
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
    // entryList returns the names sorted, and lists are equal only in the same order.
    expectedFiles.sort();
    // Hidden entries are listed too, because the lock files an office puts beside a document have
    // names starting with a dot.
    EXPECT_EQ(QDir(QFileInfo(file1).absolutePath())
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
              expectedFiles);
    EXPECT_EQ(m_compare.startedOfficeProcessId(), 0) << "the running office was not reused";
}

// The office's pipe is a socket that only this user can reach.
TEST_F(WriterCompareOfficeTest, PipeIsPrivate)
{
    struct stat info {};
    // lstat does not follow a symbolic link, so a link to a socket elsewhere would fail the check
    // below.
    ASSERT_EQ(::lstat(QFile::encodeName(OfficePipe(options().pipeName).path()).constData(), &info),
              0);
    EXPECT_TRUE(S_ISSOCK(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0700u);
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
        // The message must hold label and path together, as in "file 1, " and the path, so naming
        // the wrong side fails too.
        QString path;
    } cases[] = {
        {missing, text, QStringLiteral("file 1"), missing},
        {text, folder, QStringLiteral("file 2"), folder},
    };
    // Counting finds a leftover document under any title, such as one loaded from the readable
    // file of the pair; a search by caption could miss it.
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
