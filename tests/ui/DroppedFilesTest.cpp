#include "ui/DroppedFiles.h"
#include "compare/FileNameBytes.h"
#include "ui/RecentPathForm.h"

#include <QSysInfo>

#include <gtest/gtest.h>

using namespace zorvane;

namespace {

// Dropped URLs as file managers send them (text/uri-list lines): the path's bytes come back
// exactly, whatever their encoding; anything but a file of this machine is not taken.
TEST(DroppedFiles, UrlsGiveThePathsBytes)
{
    struct Case
    {
        const char* url;
        QByteArray bytes; // empty: not taken
    };
    const Case cases[] = {
        {"file:///tmp/a.txt", "/tmp/a.txt"},
        {"file:///tmp/my%20notes.txt", "/tmp/my notes.txt"},
        {"file:///tmp/caf%C3%A9.txt", "/tmp/caf\xC3\xA9.txt"},
        {"file:///tmp/caf%E9.txt", "/tmp/caf\xE9.txt"},
        {"file:///tmp/100%25%23x", "/tmp/100%#x"},
        {"file://localhost/tmp/a.txt", "/tmp/a.txt"},
        {"file://LocalHost/tmp/a.txt", "/tmp/a.txt"},
        // Another machine's file is not the local file of the same path.
        {"file://otherhost/etc/passwd", ""},
        {"file://192.0.2.1/tmp/a.txt", ""},
        {"https://example.org/a.txt", ""},
        {"/tmp/a.txt", ""},
    };
    for (const Case& c : cases) {
        const std::optional<QString> path = droppedFilePath(QUrl(QString::fromLatin1(c.url)));
        if (c.bytes.isEmpty()) {
            EXPECT_FALSE(path) << c.url;
            continue;
        }
        ASSERT_TRUE(path) << c.url;
        EXPECT_EQ(encodeFileName(*path), c.bytes) << c.url;
    }
    const QStringList both =
        droppedFilePaths({QUrl(QStringLiteral("file:///a")), QUrl(QStringLiteral("https://x/y")),
                          QUrl(QStringLiteral("file:///b"))});
    EXPECT_EQ(both, QStringList({QStringLiteral("/a"), QStringLiteral("/b")}));
    const QString own = QSysInfo::machineHostName();
    if (!own.isEmpty()) {
        const std::optional<QString> path =
            droppedFilePath(QUrl(QStringLiteral("file://") + own + QStringLiteral("/tmp/a.txt")));
        ASSERT_TRUE(path) << qPrintable(own);
        EXPECT_EQ(*path, QStringLiteral("/tmp/a.txt"));
    }
}

// The recent list's stored form: UTF-8 paths as they are, others as a URL of their bytes, and
// every form reads back to its path.
TEST(RecentPathForm, EveryNameRoundTrips)
{
    const QByteArray names[] = {"/tmp/a.txt", "/tmp/caf\xC3\xA9 %41.txt", "/tmp/caf\xE9.txt",
                                "/tmp/\xFF\xFE/x%2F\xC3", "/tmp/file:x"};
    for (const QByteArray& bytes : names) {
        const QString path = decodeFileName(bytes);
        const QString stored = storedRecentPath(path);
        EXPECT_EQ(stored.toUtf8(), QString::fromUtf8(stored.toUtf8()).toUtf8()) << bytes.data();
        EXPECT_FALSE(stored.contains(QChar::ReplacementCharacter)) << bytes.data();
        EXPECT_EQ(encodeFileName(recentPathFromStore(stored)), bytes) << bytes.data();
    }
    EXPECT_EQ(storedRecentPath(QStringLiteral("/tmp/a.txt")), QStringLiteral("/tmp/a.txt"));
    EXPECT_EQ(storedRecentPath(decodeFileName("/tmp/caf\xE9.txt")),
              QStringLiteral("file:///tmp/caf%E9.txt"));
}

} // namespace
