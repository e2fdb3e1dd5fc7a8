#include "compare/TextFileReader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <future>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace zorvane;

namespace {

class TextFileReaderTest : public testing::Test
{
  protected:
    QString path(const QString& strName) const { return m_dir.filePath(strName); }

    QString write(const QString& strName, const QByteArray& bytes) const
    {
        QFile file(path(strName));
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
            ReadTextFileContent(write(QStringLiteral("f.txt"), c.bytes));
        EXPECT_TRUE(content.isRead()) << c.name;
        EXPECT_EQ(content.text, c.text) << c.name;
        EXPECT_EQ(content.encoding, c.encoding) << c.name;
    }
}

TEST_F(TextFileReaderTest, MissingFileAndFolderAreErrorsNamingThePath)
{
    const QString missing = path(QStringLiteral("missing.txt"));
    const TextFileContent notFound = ReadTextFileContent(missing);
    EXPECT_EQ(notFound.errorNumber, 53);
    EXPECT_TRUE(notFound.errorDescription.contains(missing))
        << notFound.errorDescription.toStdString();
    EXPECT_TRUE(notFound.text.isEmpty());

    EXPECT_EQ(ReadTextFileContent(path(QStringLiteral("missing/x.txt"))).errorNumber, 53);
    EXPECT_EQ(ReadTextFileContent(QString()).errorNumber, 53);

    const TextFileContent folder = ReadTextFileContent(m_dir.path());
    EXPECT_EQ(folder.errorNumber, 75);
    EXPECT_TRUE(folder.errorDescription.contains(m_dir.path()));
    EXPECT_TRUE(folder.errorDescription.contains(QStringLiteral("folder")));

    EXPECT_EQ(ReadTextFileContent(QStringLiteral("/dev/null")).errorNumber, 75);
}

TEST_F(TextFileReaderTest, FifoIsRefusedWithoutWaitingForAWriter)
{
    const QString fifo = path(QStringLiteral("pipe"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    auto reading = std::async(std::launch::async, [&] { return ReadTextFileContent(fifo); });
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
    const TextFileContent content = ReadTextFileContent(file);
    EXPECT_EQ(content.errorNumber, 70);
    EXPECT_TRUE(content.errorDescription.contains(file));
}

// Files larger than any single read are read to their end, and a byte that is not ASCII far into
// the file still decides the encoding of the whole.
TEST_F(TextFileReaderTest, ReadsLargeFilesWhole)
{
    const QByteArray ascii = QByteArray("0123456789abcdef\r\n").repeated(300000);
    const struct
    {
        const char* name;
        QByteArray tail;
        QString decodedTail;
        TextEncoding encoding;
    } cases[] = {
        {"ASCII", "end", QStringLiteral("end"), TextEncoding::Utf8},
        {"UTF-8 at the end", "caf\xC3\xA9", QString::fromUtf8("caf\xC3\xA9"), TextEncoding::Utf8},
        {"Latin-1 at the end", "caf\xE9", Latin1("caf\xE9"), TextEncoding::Latin1},
    };
    for (const auto& c : cases) {
        const TextFileContent content =
            ReadTextFileContent(write(QStringLiteral("big.txt"), ascii + c.tail));
        EXPECT_EQ(content.encoding, c.encoding) << c.name;
        EXPECT_EQ(content.text.size(), ascii.size() + c.decodedTail.size()) << c.name;
        EXPECT_TRUE(content.text.startsWith(QStringLiteral("0123456789abcdef\r\n"))) << c.name;
        EXPECT_TRUE(content.text.endsWith(QStringLiteral("abcdef\r\n") + c.decodedTail)) << c.name;
    }
}

} // namespace
