/*
 * Checks that file names survive the trip from bytes to text and back, including names that are
 * not valid UTF-8. A table pins the exact text for each kind of malformed sequence, and a second
 * test compares the results with Qt's own conversion.
 */
#include "compare/FileNameBytes.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace zorvane;

namespace {

// Every name decodes to text that encodes back to the same bytes; valid UTF-8 decodes as UTF-8
// and each other byte as its escape U+DC80..U+DCFF.
TEST(FileNameBytes, KeepEveryByteAndDecodeUtf8AsUsual)
{
    const struct
    {
        const char* name;
        QByteArray bytes;
        // An escape is 0xDC00 plus the byte, so E9 becomes U+DCE9. The bytes ED B3 A9 would spell
        // that same unit; decoded as such, they would encode back to the single byte E9, so each
        // gets its own escape.
        QString text;
    } cases[] = {
        {"ASCII", "/tmp/a b.txt", QStringLiteral("/tmp/a b.txt")},
        {"UTF-8", "caf\xC3\xA9 \xF0\x9F\x98\x80",
         QString::fromUtf8("caf\xC3\xA9 \xF0\x9F\x98\x80")},
        {"a byte-order mark is part of the name", "\xEF\xBB\xBFx", QString(QChar(0xFEFF)) + u'x'},
        {"Latin-1", "caf\xE9", QStringLiteral("caf") + QChar(0xDCE9)},
        {"overlong slash", "\xC0\xAF", QString(QChar(0xDCC0)) + QChar(0xDCAF)},
        {"encoded surrogate", "\xED\xA0\x80",
         QString(QChar(0xDCED)) + QChar(0xDCA0) + QChar(0xDC80)},
        {"past U+10FFFF", "\xF4\x90\x80\x80",
         QString(QChar(0xDCF4)) + QChar(0xDC90) + QChar(0xDC80) + QChar(0xDC80)},
        {"cut-off sequence, then ASCII", "\xE2\x82x",
         QString(QChar(0xDCE2)) + QChar(0xDC82) + u'x'},
        {"the escape's own UTF-8 is three bytes of escapes", "\xED\xB3\xA9",
         QString(QChar(0xDCED)) + QChar(0xDCB3) + QChar(0xDCA9)},
    };
    for (const auto& c : cases) {
        // Both directions are compared with the table, since a round trip alone would not show a
        // wrong text in between.
        EXPECT_EQ(decodeFileName(c.bytes), c.text) << c.name;
        EXPECT_EQ(encodeFileName(c.text), c.bytes) << c.name;
    }
}

// For names Qt can represent, the bytes are Qt's own.
TEST(FileNameBytes, AgreeWithQtOnUnicodeNames)
{
    const QString names[] = {QStringLiteral("plain"), QString::fromUtf8("\xE2\x82\xAC/\xC3\xBC"),
                             QString::fromUtf8("\xF0\x9F\x98\x80")};
    for (const QString& name : names) {
        EXPECT_EQ(encodeFileName(name), QFile::encodeName(name));
        EXPECT_EQ(decodeFileName(QFile::encodeName(name)), name);
    }
    EXPECT_EQ(escapedFileNameByte(0xDCE9), 0xE9);
    // 0x41 is ASCII and never needs an escape, so U+DC41 lies below the escape range and yields
    // -1.
    EXPECT_EQ(escapedFileNameByte(0xDC41), -1);
    EXPECT_EQ(escapedFileNameByte(u'e'), -1);
}

} // namespace
