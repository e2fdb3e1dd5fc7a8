/*
 * Checks a settings store that keeps named texts under backslash-separated key paths in an SQLite
 * file. Most tests write and read through the fixture's db(); others open a second SettingsStore
 * on the same path, or work on the file and its folder directly, to see what reached the disk or
 * to set up damage. In the expected listings element 0 is an empty string and the values follow as
 * "name = text" in creation order. The failure tests cover unreadable files, folders that are
 * refused and writes that cannot succeed.
 */
#include "store/SettingsStore.h"
#include "support/TempStore.h"
#include "support/TestText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <iostream>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace zorvane;

namespace {

const QString General = QStringLiteral("Software\\Zorvane\\General");
const QString Recent = QStringLiteral("Software\\Zorvane\\Recent");

// Places a value of another type, as an outside tool could.
void placeNonText(const QString& path, const char* key, const char* name)
{
    // The name goes into name_fold as given, so it must already be in folded form, as the digit
    // "3" is. The ASSERT macros return from this helper only, not from the test that calls it.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    const QString sql =
        QStringLiteral("INSERT INTO reg_values (key_path, key_fold, name, name_fold, type, data) "
                       "VALUES ('%1', '%2', '%3', '%3', 4, 42)")
            .arg(S(key), S(key).toCaseFolded(), S(name));
    // The reg_values table must exist by now, so a test has to write something through the store
    // before calling this.
    ASSERT_EQ(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

// GoogleTest builds a new fixture object for each test, so each one starts with its own TempStore.
class SettingsStoreTest : public ::testing::Test
{
  protected:
    TempStore store;
    SettingsStore& db() { return store.open(); }
};

TEST_F(SettingsStoreTest, ReadsFallBackToTheDefault)
{
    EXPECT_EQ(db().text(General, S("Never"), S("X")), S("X"));
    EXPECT_EQ(db().text(S("No\\Such\\Key"), S("v"), S("d")), S("d"));
    // An empty text is stored here, yet reading it gives the default, just as for a value that was
    // never set.
    db().setText(General, S("Empty"), QString());
    EXPECT_EQ(db().text(General, S("Empty"), S("X")), S("X"));
    // Cut at its first NUL, this text is empty, so it too reads as the default.
    db().setText(General, S("LeadingNul"), QString(QChar(u'\0')) + S("rest"));
    EXPECT_EQ(db().text(General, S("LeadingNul"), S("X")), S("X"));
}

TEST_F(SettingsStoreTest, TextIsCutAtItsFirstNul)
{
    db().setText(General, S("v"), S("abc") + QChar(u'\0') + S("def"));
    EXPECT_EQ(db().text(General, S("v"), QString()), S("abc"));
    EXPECT_EQ(SettingsStore::cutAtNul(S("abc")), S("abc"));
    EXPECT_EQ(SettingsStore::cutAtNul(QString(QChar(u'\0'))), QString());
}

TEST_F(SettingsStoreTest, CreatesTheStoreWithPrivatePermissions)
{
    // The write comes first so that the file and its folder exist when their modes are read.
    db().setText(General, S("v"), S("1"));
    struct stat st
    {
    };
    ASSERT_EQ(::stat(QFile::encodeName(store.path).constData(), &st), 0);
    // st_mode also holds the file type; the mask leaves only the permission bits.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(QFile::encodeName(store.dir.path() + S("/cfg")).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(db().text(General, S("v"), QString()), S("1"));
}

TEST_F(SettingsStoreTest, KeyPathsAndNamesIgnoreLetterCase)
{
    db().setText(General, S("DefaultDirectory1"), S("/tmp"));
    EXPECT_EQ(db().text(S("SOFTWARE\\zorvane\\general"), S("defaultdirectory1"), QString()),
              S("/tmp"));
    // Another spelling of the same key and name overwrites the one value. The listing still shows
    // the name as it was first written.
    db().setText(S("software\\ZORVANE\\General"), S("DEFAULTDIRECTORY1"), S("/var"));
    EXPECT_EQ(listing(db(), General), (QStringList{QString(), S("DefaultDirectory1 = /var")}));
}

TEST_F(SettingsStoreTest, ListingKeepsCreationOrderAcrossRewrites)
{
    db().removeKey(Recent);
    db().setText(Recent, S("1"), S("C:\\a.txt"));
    db().setText(Recent, S("2"), S("C:\\b.txt"));
    EXPECT_EQ(listing(db(), Recent),
              (QStringList{QString(), S("1 = C:\\a.txt"), S("2 = C:\\b.txt")}));

    // A rewrite must update the value in place. Deleting and inserting it again would list "1"
    // after "2".
    db().setText(Recent, S("1"), S("C:\\c.txt"));
    EXPECT_EQ(listing(db(), Recent),
              (QStringList{QString(), S("1 = C:\\c.txt"), S("2 = C:\\b.txt")}));
}

TEST_F(SettingsStoreTest, NonTextValuesCountAsAbsentAndAreReplacedByText)
{
    db().setText(Recent, S("1"), S("a"));
    placeNonText(store.path, "Software\\Zorvane\\Recent", "3");
    EXPECT_EQ(db().text(Recent, S("3"), S("dflt")), S("dflt"));
    // The value of another type still takes its place in the listing, with an empty text.
    EXPECT_EQ(listing(db(), Recent), (QStringList{QString(), S("1 = a"), S("3 = ")}));

    db().setText(Recent, S("3"), S("now text"));
    EXPECT_EQ(db().text(Recent, S("3"), QString()), S("now text"));
}

TEST_F(SettingsStoreTest, MissingOrEmptyKeysListOnlyElementZero)
{
    EXPECT_EQ(listing(db(), Recent), QStringList{QString()});
    db().setText(Recent, S("1"), S("a"));
    db().removeKey(Recent);
    EXPECT_EQ(listing(db(), Recent), QStringList{QString()});
    db().removeKey(S("Software\\Nothing\\Here")); // no effect, no complaint
}

TEST_F(SettingsStoreTest, DeletingAKeyKeepsItsParentAndSiblings)
{
    db().setText(General, S("v"), S("kept"));
    db().setText(Recent, S("1"), S("gone"));
    // A subkey goes with its parent: removing Recent must also remove the values under Recent\Sub.
    db().setText(Recent + S("\\Sub"), S("x"), S("gone too"));
    db().removeKey(Recent);
    EXPECT_EQ(db().text(General, S("v"), QString()), S("kept"));
    EXPECT_EQ(db().text(Recent + S("\\Sub"), S("x"), S("none")), S("none"));
}

TEST_F(SettingsStoreTest, AnUnreadableStoreIsMovedAsideAndReplaced)
{
    // QFile does not create missing folders, so the folder has to be made before the file is
    // opened.
    QDir().mkpath(store.dir.path() + S("/cfg"));
    QFile garbage(store.path);
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    // 30 bytes repeated 200 times give 6000 bytes that do not begin with an SQLite header.
    const QByteArray junk = QByteArray("this is not a database at all ").repeated(200);
    garbage.write(junk);
    garbage.close();

    EXPECT_EQ(db().text(General, S("v"), S("default")), S("default"));
    db().setText(General, S("v"), S("fresh"));
    EXPECT_EQ(db().text(General, S("v"), QString()), S("fresh"));

    const QStringList aside =
        QDir(store.dir.path() + S("/cfg")).entryList({S("settings.db.unreadable-*")}, QDir::Files);
    // Exactly one file: the later calls must go on using the replacement and not move it aside as
    // well.
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(db().setAsidePath(), store.dir.path() + S("/cfg/") + aside.first());
    QFile kept(store.dir.path() + S("/cfg/") + aside.first());
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), junk);
}

TEST_F(SettingsStoreTest, AnUnwritableStoreLeavesEverythingAsItWas)
{
    // No folder can be created under /proc, not even by root. Unlike a store in a refused folder,
    // this one does not fall back to memory: writes return false and reads give the default.
    SettingsStore nowhere(S("/proc/zorvane-cannot-exist/settings.db"));
    EXPECT_FALSE(nowhere.setText(General, S("v"), S("x")));
    EXPECT_FALSE(nowhere.lastError().isEmpty());
    EXPECT_EQ(nowhere.text(General, S("v"), S("d")), S("d"));
    EXPECT_EQ(listing(nowhere, General), QStringList{QString()});
}

// Two processes write at the same time; every write of both must land.
TEST_F(SettingsStoreTest, ConcurrentWritersFromTwoProcessesBothLand)
{
    db().setText(General, S("init"), S("1"));
    constexpr int Writes = 150;
    pid_t children[2];
    for (int w = 0; w < 2; ++w) {
        children[w] = fork();
        ASSERT_GE(children[w], 0);
        if (children[w] == 0) {
            SettingsStore own(store.path); // a connection is never shared across fork()
            // The children do not check their writes; the parent finds any that are lost when it
            // counts the values.
            for (int i = 0; i < Writes; ++i)
                own.setText(General, QStringLiteral("w%1_%2").arg(w).arg(i), QString::number(i));
            // Ends the child at once. Returning would let it run the remaining tests and the
            // destructors of objects copied from the parent.
            _exit(0);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        waitpid(child, &status, 0);
        // A child killed by a signal makes WIFEXITED false, so a crash fails here too.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const QStringList all = listing(db(), General);
    // Element 0, the "init" value and 150 values from each writer: 302 in all.
    EXPECT_EQ(all.size(), 1 + 1 + 2 * Writes);
    // Spot checks 0, 37, 74, 111 and 148 for each writer; the count above covers the rest.
    for (int w = 0; w < 2; ++w)
        for (int i = 0; i < Writes; i += 37)
            EXPECT_EQ(db().text(General, QStringLiteral("w%1_%2").arg(w).arg(i), QString()),
                      QString::number(i));
}

} // namespace

namespace {

// Returns an empty array when the file cannot be opened, so a missing file does not compare equal
// to one with content.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST_F(SettingsStoreTest, AStoreWithADamagedPageIsMovedAsideAndReplaced)
{
    {
        // The inner scope destroys this store before the file's bytes are overwritten below. The
        // thousand paths make the file large enough to have pages in its middle.
        SettingsStore filled(store.path);
        ASSERT_TRUE(filled.replaceList(Recent, [](const QList<StoredText>&) {
            QStringList paths;
            for (int i = 1; i <= 1000; ++i)
                paths.append(QStringLiteral("/some/folder/file-%1.txt").arg(i));
            return paths;
        }));
    }
    // A page in the middle overwritten, the header left valid: opening alone does not notice.
    QFile file(store.path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // With more than 32768 bytes in the file, the 4096 written at offset 16384 replace existing
    // content and do not extend it.
    ASSERT_GT(file.size(), 8 * 4096);
    file.seek(4 * 4096);
    file.write(QByteArray(4096, '\x5a'));
    file.close();
    const QByteArray damaged = readAll(store.path);

    // This read comes upon the damage. It must give an empty listing rather than fail, and the
    // write after it must already work.
    EXPECT_EQ(listing(db(), Recent), QStringList{QString()});
    EXPECT_TRUE(db().setText(General, S("v"), S("fresh")));
    EXPECT_EQ(db().text(General, S("v")), S("fresh"));
    const QStringList aside =
        QDir(store.dir.path() + S("/cfg")).entryList({S("settings.db.unreadable-*")}, QDir::Files);
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(db().setAsidePath(), store.dir.path() + S("/cfg/") + aside.first());
    EXPECT_EQ(readAll(store.dir.path() + S("/cfg/") + aside.first()), damaged);
}

struct FolderCase
{
    const char* name;
    mode_t mode;
    bool otherOwner;
    // What the refusal must say; empty when the folder may hold the store.
    const char* reason;
};

// An existing folder holds the store only when it is the user's own and no one else may write to
// it; either way its mode is not the program's to change. A refused folder gets no file.
TEST_F(SettingsStoreTest, AnExistingFolderIsUsedOnlyWhenItIsTheUsersOwn)
{
    const FolderCase cases[] = {
        {"private", 0700, false, ""},
        {"readable by all", 0755, false, ""},
        {"group may write", 0770, false, "other users may write to it"},
        {"group may write, as a per-user group's umask leaves it", 0775, false,
         "other users may write to it"},
        {"all may write", 0777, false, "other users may write to it"},
        {"all may write, sticky like /tmp", 01777, false, "other users may write to it"},
        {"another user's", 0700, true, "belongs to another user"},
    };
    for (const FolderCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = store.dir.path() + S("/") + S(c.name);
        const QByteArray encoded = QFile::encodeName(folder);
        ASSERT_TRUE(QDir().mkpath(folder));
        // Sets the exact mode, since the one mkpath leaves depends on the process's umask.
        ASSERT_EQ(::chmod(encoded.constData(), c.mode), 0);
        // chown runs only for the case that needs it, and giving a folder away takes root, so
        // other users skip that case.
        if (c.otherOwner && ::chown(encoded.constData(), 65534, 65534) != 0) {
            std::cout << "[   INFO   ] skipped \"" << c.name << "\": needs root to give it away\n";
            continue;
        }
        const QString path = folder + S("/settings.db");
        SettingsStore inFolder(path);
        const bool refused = *c.reason != '\0';
        // A refused folder leaves the store in memory: writes read back during the run only.
        EXPECT_TRUE(inFolder.isOpen());
        EXPECT_EQ(inFolder.isInMemory(), refused);
        EXPECT_TRUE(inFolder.setText(General, S("v"), S("1")));
        EXPECT_EQ(inFolder.text(General, S("v")), S("1"));
        EXPECT_EQ(QFileInfo::exists(path), !refused);
        if (refused) {
            // The refusal has to name the folder, the reason and a remedy: chown when the owner is
            // wrong, chmod 700 when others may write.
            EXPECT_TRUE(inFolder.refusal().contains(folder)) << qPrintable(inFolder.refusal());
            EXPECT_TRUE(inFolder.refusal().contains(S(c.reason))) << qPrintable(inFolder.refusal());
            EXPECT_TRUE(inFolder.refusal().contains(S("ZORVANE_SETTINGS")));
            EXPECT_TRUE(inFolder.refusal().contains(c.otherOwner ? S("chown") : S("chmod 700")));
        } else {
            EXPECT_TRUE(inFolder.refusal().isEmpty()) << qPrintable(inFolder.refusal());
        }
        struct stat st
        {
        };
        ASSERT_EQ(::stat(encoded.constData(), &st), 0);
        // The wider mask keeps the sticky bit, so 01777 is compared in full.
        EXPECT_EQ(st.st_mode & 07777, c.mode);
    }
}

TEST_F(SettingsStoreTest, AListIsReplacedWholeInOneTransaction)
{
    db().setText(Recent, S("1"), S("/old1"));
    db().setText(Recent, S("2"), S("/old2"));
    QList<StoredText> seen;
    // The callback receives the stored entries in order and returns the new texts, which the store
    // names from "1" upward. Two old entries and one new text leave only "1 = /new"; the old "2"
    // must not survive.
    EXPECT_TRUE(db().replaceList(Recent, [&](const QList<StoredText>& stored) {
        seen = stored;
        return QStringList{S("/new")};
    }));
    EXPECT_EQ(seen, (QList<StoredText>{{S("1"), S("/old1")}, {S("2"), S("/old2")}}));
    EXPECT_EQ(listing(db(), Recent), (QStringList{QString(), S("1 = /new")}));
}

TEST_F(SettingsStoreTest, AFailedListWriteLeavesTheOldListAndSaysWhy)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    // The list is written while the folder is still writable, so the file exists and only the
    // later replacement can fail.
    db().setText(Recent, S("1"), S("/old1"));
    db().setText(Recent, S("2"), S("/old2"));
    const QByteArray folder = QFile::encodeName(store.dir.path() + S("/cfg"));
    ASSERT_EQ(::chmod(folder.constData(), 0500), 0); // no journal can be made: every write fails
    const bool written =
        db().replaceList(Recent, [](const QList<StoredText>&) { return QStringList{S("/new")}; });
    // Copied right after the failed write, before another call on the store could change it.
    const QString error = db().lastError();
    ::chmod(folder.constData(), 0700);
    EXPECT_FALSE(written);
    EXPECT_FALSE(error.isEmpty());
    // A newly opened store reads what is in the file, independent of anything the first connection
    // still holds.
    EXPECT_EQ(listing(SettingsStore(store.path), Recent),
              (QStringList{QString(), S("1 = /old1"), S("2 = /old2")}));
}

} // namespace
