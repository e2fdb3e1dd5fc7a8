#include "compare/BinaryContent.h"
#include "compare/TextFileReader.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zorvane;

namespace {

struct BinaryCase
{
    const char* name;
    QByteArray bytes;
    bool binary;
};

QByteArray withZeroAt(qsizetype at, char filler = 'a')
{
    QByteArray bytes(at + 10, filler);
    bytes[at] = '\0';
    return bytes;
}

// Three-byte UTF-8 characters fill the first 8 KB in fewer than 8192 characters: the zero byte
// after them lies past the 8 KB that diff and git look at.
QByteArray zeroAfterWideCharacters()
{
    QByteArray bytes;
    for (int i = 0; i < 3000; ++i)
        bytes += "\xE2\x82\xAC"; // the euro sign
    bytes += '\0';
    return bytes;
}

} // namespace

// A file is judged as read from disk, so the byte count follows the file's own encoding.
TEST(BinaryContentTest, AZeroByteInTheFirstEightKilobytesMakesAFileLookBinary)
{
    const BinaryCase cases[] = {
        {"plain text", "alpha\nbeta\n", false},
        {"empty", "", false},
        {"zero first", QByteArray("\0ELF", 4), true},
        {"zero at the last byte looked at", withZeroAt(8191), true},
        {"zero just past the bytes looked at", withZeroAt(8192), false},
        {"zero in Latin-1", withZeroAt(100, '\xFF'), true},
        {"zero past 8 KB of UTF-8 in fewer characters", zeroAfterWideCharacters(), false},
        {"zero after a UTF-8 byte-order mark", QByteArray("\xEF\xBB\xBF", 3) + withZeroAt(8188),
         true},
        {"UTF-16 with its byte-order mark",
         QByteArray("\xFF\xFE"
                    "a\0b\0",
                    6),
         false},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const BinaryCase& c : cases) {
        const QString path = dir.filePath(QStringLiteral("file"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.bytes);
        file.close();
        const TextFileContent content = readTextFileContent(path);
        ASSERT_TRUE(content.isRead()) << c.name;
        EXPECT_EQ(looksBinary(content.text, content.encoding), c.binary) << c.name;
    }
}
