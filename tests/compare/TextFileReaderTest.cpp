#include "compare/TextFileReader.h"

#include "app/ProcessSetup.h"

#include "compare/FileNameBytes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <future>
#include <iterator>
#include <string_view>
#include <thread>

#include <pthread.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace zorvane;

namespace {

class TextFileReaderTest : public testing::Test
{
  protected:
    QString path(const QString& name) const { return m_dir.filePath(name); }

    QString write(const QString& name, const QByteArray& bytes) const
    {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    QTemporaryDir m_dir;
};

struct DecodeCase
{
    const char* name;
    QByteArray bytes;
    QString text;
    TextEncoding encoding;
};

QString Latin1(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes);
}

TEST_F(TextFileReaderTest, DecodesByByteOrderMarkThenUtf8ElseLatin1)
{
    const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80");
    const DecodeCase cases[] = {
        {"plain ASCII with CRLF", "a\r\nb", QStringLiteral("a\r\nb"), TextEncoding::Utf8},
        {"UTF-8, a character outside the BMP", "x\xF0\x9F\x98\x80", QStringLiteral("x") + smile,
         TextEncoding::Utf8},
        {"NUL bytes are characters", QByteArray("a\0b", 3),
         QString(QStringLiteral("a")) + QChar(0) + u'b', TextEncoding::Utf8},
        {"empty file", "", QString(), TextEncoding::Utf8},
        {"UTF-8 BOM",
         "\xEF\xBB\xBF"
         "caf\xC3\xA9",
         QString::fromUtf8("caf\xC3\xA9"), TextEncoding::Utf8Bom},
        {"a second BOM is text", "\xEF\xBB\xBF\xEF\xBB\xBFz", QString(QChar(0xFEFF)) + u'z',
         TextEncoding::Utf8Bom},
        {"UTF-16LE BOM", QByteArray("\xFF\xFEh\0i\0=\xD8\0\xDE", 10), QStringLiteral("hi") + smile,
         TextEncoding::Utf16LE},
        {"UTF-16BE BOM", QByteArray("\xFE\xFF\0h\0\r\0\n", 8), QStringLiteral("h\r\n"),
         TextEncoding::Utf16BE},
        {"invalid UTF-8 is Latin-1", "caf\xE9", Latin1("caf\xE9"), TextEncoding::Latin1},
        {"overlong UTF-8 is Latin-1", "\xC0\xAF", Latin1("\xC0\xAF"), TextEncoding::Latin1},
        {"encoded surrogate is Latin-1", "\xED\xA0\x80", Latin1("\xED\xA0\x80"),
         TextEncoding::Latin1},
        {"cut-off sequence is Latin-1", "ab\xE2\x82", Latin1("ab\xE2\x82"), TextEncoding::Latin1},
        {"UTF-8 BOM before invalid bytes keeps every byte", "\xEF\xBB\xBFx\xFF",
         Latin1("\xEF\xBB\xBFx\xFF"), TextEncoding::Latin1},
        {"UTF-16 BOM with an odd byte count keeps every byte",
         QByteArray("\xFF\xFE"
                    "a\0b",
                    5),
         Latin1(QByteArray("\xFF\xFE"
                           "a\0b",
                           5)),
         TextEncoding::Latin1},
    };
    for (const DecodeCase& c : cases) {
        const TextFileContent content =
            readTextFileContent(write(QStringLiteral("f.txt"), c.bytes));
        EXPECT_TRUE(content.isRead()) << c.name;
        EXPECT_EQ(content.text, c.text) << c.name;
        EXPECT_EQ(content.encoding, c.encoding) << c.name;
    }
}

TEST_F(TextFileReaderTest, MissingFileAndFolderAreErrorsNamingThePath)
{
    const QString missing = path(QStringLiteral("missing.txt"));
    const TextFileContent notFound = readTextFileContent(missing);
    EXPECT_EQ(notFound.errorNumber, 53);
    EXPECT_TRUE(notFound.errorDescription.contains(missing))
        << notFound.errorDescription.toStdString();
    EXPECT_TRUE(notFound.text.isEmpty());

    EXPECT_EQ(readTextFileContent(path(QStringLiteral("missing/x.txt"))).errorNumber, 53);
    EXPECT_EQ(readTextFileContent(QString()).errorNumber, 53);

    const TextFileContent folder = readTextFileContent(m_dir.path());
    EXPECT_EQ(folder.errorNumber, 75);
    EXPECT_TRUE(folder.errorDescription.contains(m_dir.path()));
    EXPECT_TRUE(folder.errorDescription.contains(QStringLiteral("folder")));
}

// git hands over /dev/null for the missing side of an added or deleted file: it is an empty file,
// also through a link to it. Other devices are still refused, never read.
TEST_F(TextFileReaderTest, NullDeviceIsAnEmptyFileOtherDevicesAreRefused)
{
    const TextFileContent null = readTextFileContent(QStringLiteral("/dev/null"));
    EXPECT_TRUE(null.isRead()) << null.errorDescription.toStdString();
    EXPECT_TRUE(null.text.isEmpty());
    EXPECT_EQ(null.size, 0);

    const QString link = path(QStringLiteral("deleted"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), link));
    EXPECT_TRUE(readTextFileContent(link).isRead());

    for (const char* device : {"/dev/zero", "/dev/urandom"}) {
        const TextFileContent refused = readTextFileContent(QString::fromLatin1(device));
        EXPECT_EQ(refused.errorNumber, 75) << device;
        EXPECT_TRUE(refused.text.isEmpty()) << device;
    }
}

TEST_F(TextFileReaderTest, FifoIsRefusedWithoutWaitingForAWriter)
{
    const QString fifo = path(QStringLiteral("pipe"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    auto reading = std::async(std::launch::async, [&] { return readTextFileContent(fifo); });
    if (reading.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        // Release the hung reader so that the test can end, then fail.
        const int writer = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0)
            ::close(writer);
        FAIL() << "reading a FIFO waited for a writer";
    }
    const TextFileContent content = reading.get();
    EXPECT_EQ(content.errorNumber, 75);
    EXPECT_TRUE(content.errorDescription.contains(fifo));
}

TEST_F(TextFileReaderTest, UnreadableFileIsPermissionDenied)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads files whatever their mode";
    const QString file = write(QStringLiteral("secret.txt"), "x");
    ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0), 0);
    const TextFileContent content = readTextFileContent(file);
    EXPECT_EQ(content.errorNumber, 70);
    EXPECT_TRUE(content.errorDescription.contains(file));
}

// Files larger than any single read are read to their end, and a byte that is not ASCII far into
// the file still decides the encoding of the whole; in a process that guards its mapped files (as
// the report's does) such files are mapped.
TEST_F(TextFileReaderTest, ReadsLargeFilesWhole)
{
    guardMappedFiles();
    const QByteArray ascii = QByteArray("0123456789abcdef\r\n").repeated(300000);
    const struct
    {
        const char* name;
        QByteArray tail;
        QString decodedTail;
        TextEncoding encoding;
        ByteEncoding byteEncoding;
    } cases[] = {
        {"ASCII", "end", QStringLiteral("end"), TextEncoding::Utf8, ByteEncoding::Ascii},
        {"UTF-8 at the end", "caf\xC3\xA9", QString::fromUtf8("caf\xC3\xA9"), TextEncoding::Utf8,
         ByteEncoding::Utf8},
        {"Latin-1 at the end", "caf\xE9", Latin1("caf\xE9"), TextEncoding::Latin1,
         ByteEncoding::Latin1},
    };
    for (const auto& c : cases) {
        const QString path = write(QStringLiteral("big.txt"), ascii + c.tail);
        // Kept as bytes (a file this large is mapped), they are the file's bytes and decode to
        // the same text.
        const TextFileBytes bytes = readTextFileBytes(path);
        EXPECT_TRUE(bytes.mapping) << c.name;
        EXPECT_EQ(bytes.encoding, c.byteEncoding) << c.name;
        EXPECT_TRUE(bytes.bytes() == QByteArray(ascii + c.tail).toStdString()) << c.name;
        EXPECT_FALSE(bytes.wasCutShort()) << c.name;
        const TextFileContent content = readTextFileContent(path);
        EXPECT_EQ(decodeTextFileBytes(bytes).text, content.text) << c.name;
        EXPECT_EQ(content.encoding, c.encoding) << c.name;
        EXPECT_EQ(content.text.size(), ascii.size() + c.decodedTail.size()) << c.name;
        EXPECT_TRUE(content.text.startsWith(QStringLiteral("0123456789abcdef\r\n"))) << c.name;
        EXPECT_TRUE(content.text.endsWith(QStringLiteral("abcdef\r\n") + c.decodedTail)) << c.name;
    }
}

// Until the process guards its mapped files, a large file is read, not mapped: the engine never
// maps a file whose truncation by another program would end the program (the window's process).
// Run in a fresh process, since a guard once installed stays.
TEST_F(TextFileReaderTest, LargeFileReadUnmappedWithoutTheProcessGuard)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const QByteArray text = QByteArray("some line of text\n").repeated(200000);
    const QString path = write(QStringLiteral("unguarded.log"), text);
    EXPECT_EXIT(
        {
            const TextFileBytes bytes = readTextFileBytes(path);
            const bool whole =
                bytes.bytes() == std::string_view(text.constData(), size_t(text.size()));
            std::_Exit(!bytes.mapping && whole ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

// A mapped file that another program truncates is not the end of the program: the lost bytes read
// as zeros and the bytes say they were cut short (once the process guards its mapped files, as the
// report's process does).
TEST_F(TextFileReaderTest, MappedFileCutShortReadsAsZerosAndSaysSo)
{
    guardMappedFiles();
    const QByteArray text = QByteArray("some line of text\n").repeated(200000);
    const QString path = write(QStringLiteral("shrinking.log"), text);
    const TextFileBytes bytes = readTextFileBytes(path);
    ASSERT_TRUE(bytes.mapping);
    ASSERT_EQ(::truncate(encodeFileName(path).constData(), 4096), 0);
    qsizetype zeros = 0;
    for (const char8_t c : bytes.text())
        zeros += c == 0;
    EXPECT_EQ(zeros, text.size() - 4096);
    EXPECT_TRUE(bytes.wasCutShort());
    EXPECT_TRUE(bytes.bytes().starts_with("some line of text\n"));
}

// Files of several read chunks whose characters of two, three and four bytes fall across every
// chunk boundary decode as a whole would; a byte that is not UTF-8 far into such a file makes
// all of it Latin-1, the characters before it included.
TEST_F(TextFileReaderTest, MultibyteCharactersAcrossReadChunks)
{
    const QByteArray mixed = QByteArray("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80").repeated(150000);
    const struct
    {
        const char* name;
        QByteArray bytes;
        QString text;
        TextEncoding encoding;
    } cases[] = {
        {"UTF-8", mixed, QString::fromUtf8(mixed), TextEncoding::Utf8},
        {"UTF-8 after ASCII", QByteArray(300001, 'x') + mixed,
         QString(300001, u'x') + QString::fromUtf8(mixed), TextEncoding::Utf8},
        {"UTF-8 BOM", "\xEF\xBB\xBF" + mixed, QString::fromUtf8(mixed), TextEncoding::Utf8Bom},
        {"not UTF-8 at the end", mixed + "\xFF", Latin1(mixed + "\xFF"), TextEncoding::Latin1},
        {"cut off at the end", mixed + "\xF0\x9F", Latin1(mixed + "\xF0\x9F"),
         TextEncoding::Latin1},
        {"UTF-8 BOM, not UTF-8 at the end", "\xEF\xBB\xBF" + mixed + "\xC0",
         Latin1("\xEF\xBB\xBF" + mixed + "\xC0"), TextEncoding::Latin1},
    };
    for (const auto& c : cases) {
        const TextFileContent content =
            readTextFileContent(write(QStringLiteral("mixed.txt"), c.bytes));
        ASSERT_TRUE(content.isRead()) << c.name;
        EXPECT_EQ(content.encoding, c.encoding) << c.name;
        EXPECT_TRUE(content.text == c.text) << c.name;
        EXPECT_EQ(content.size, c.bytes.size()) << c.name;
    }
}

// A file that grows while it is read (a log being written) is read to some point past what it
// held when opened, never refused; what is read is what the file held. The name is Latin-1 so
// that the bytes gathered for decoding are the path that grows past the size seen at open.
TEST_F(TextFileReaderTest, FileGrowingWhileReadIsReadNotRefused)
{
    const QByteArray record = "caf\xE9 au lait\r\n";
    for (int round = 0; round < 40; ++round) {
        const QString file = write(QStringLiteral("growing.log"), record);
        std::atomic<bool> started = false, stop = false;
        std::thread writer([&] {
            QFile log(file);
            ASSERT_TRUE(log.open(QIODevice::Append));
            for (int i = 0; i < 20000 && !stop; ++i) {
                log.write(record.repeated(64));
                log.flush();
                started = true;
            }
        });
        while (!started)
            std::this_thread::yield();
        const TextFileContent content = readTextFileContent(file);
        stop = true;
        writer.join();
        ASSERT_TRUE(content.isRead()) << content.errorDescription.toStdString();
        EXPECT_GE(content.text.size(), record.size() * 65);
        EXPECT_EQ(content.encoding, TextEncoding::Latin1);
        QFile whole(file);
        ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
        EXPECT_TRUE(Latin1(whole.readAll()).startsWith(content.text)) << "round " << round;
        EXPECT_EQ(content.size, content.text.size());
    }
}

// Files under /proc report a size of 0 yet have contents; they are read whole. A thread's name
// shows in its comm file, which makes one that is not ASCII.
TEST_F(TextFileReaderTest, ProcFilesReportingNoSizeAreReadWhole)
{
    std::ifstream stream("/proc/version", std::ios::binary);
    const std::string version((std::istreambuf_iterator<char>(stream)), {});
    const TextFileContent ascii = readTextFileContent(QStringLiteral("/proc/version"));
    ASSERT_TRUE(ascii.isRead()) << ascii.errorDescription.toStdString();
    EXPECT_FALSE(version.empty());
    EXPECT_EQ(ascii.text, QString::fromStdString(version));

    std::thread named([] {
        ::pthread_setname_np(::pthread_self(), "caf\xE9-thread");
        const TextFileContent comm = readTextFileContent(QStringLiteral("/proc/thread-self/comm"));
        ASSERT_TRUE(comm.isRead()) << comm.errorDescription.toStdString();
        EXPECT_EQ(comm.text, Latin1("caf\xE9-thread\n"));
        EXPECT_EQ(comm.encoding, TextEncoding::Latin1);
    });
    named.join();
}

// A path whose bytes are not UTF-8, as the command line hands it over (see FileNameBytes).
TEST_F(TextFileReaderTest, PathThatIsNotUtf8IsReadByItsBytes)
{
    const QByteArray name = QFile::encodeName(m_dir.path()) + "/caf\xE9.txt";
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "latin", 5), 5);
    ::close(fd);
    const TextFileContent content = readTextFileContent(decodeFileName(name));
    EXPECT_TRUE(content.isRead()) << content.errorDescription.toStdString();
    EXPECT_EQ(content.text, QStringLiteral("latin"));
}

} // namespace
