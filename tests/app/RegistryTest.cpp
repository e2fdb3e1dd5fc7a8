/*
 * Exercises the registry-like functions that keep texts by key path and name in an SQLite
 * database. Tests write with SaveRegString, read back with GetRegString or GetRegValues, and
 * remove whole keys with DeleteRegKey, all on the RegRoot of a temporary store. States these
 * functions would not produce are set up around them, with sqlite3 or a plain file. GetRegValues
 * returns an empty element at index 0, so the expected lists begin with an empty string and the
 * values follow from index 1.
 */
#include "app/basRegistry.h"
#include "support/TestText.h"
#include "support/TempStore.h"

#include <QFile>
#include <QDir>

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace zorvane;

namespace {

// The two keys are siblings under one parent, which the test on deleting a key depends on.
const QString General = QStringLiteral("Software\\Zorvane\\General");
const QString Recent = QStringLiteral("Software\\Zorvane\\Recent");

// Places a value of another type, as an outside tool could.
void placeNonText(const RegRoot& root, const char* key, const char* name)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(root.databasePath).constData(), &db), SQLITE_OK);
    // key_fold takes the key in folded case. The name goes unchanged into both name columns, as %3
    // stands there twice, so the caller should pass a name without capital letters, such as "3".
    // The data is the number 42 and not a text.
    const QString sql = QStringLiteral(
        "INSERT INTO reg_values (key_path, key_fold, name, name_fold, type, data) "
        "VALUES ('%1', '%2', '%3', '%3', 4, 42)")
        .arg(S(key), S(key).toCaseFolded(), S(name));
    ASSERT_EQ(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

class Registry : public ::testing::Test
{
protected:
    TempStore store;
    // Refers into store, which therefore has to be declared first: members are initialized in the
    // order of their declaration.
    const RegRoot& root = store.root;
};

TEST_F(Registry, ReadsFallBackToTheDefault)
{
    EXPECT_EQ(GetRegString(root, General, S("Never"), S("X")), S("X"));
    EXPECT_EQ(GetRegString(root, S("No\\Such\\Key"), S("v"), S("d")), S("d"));
    // A stored empty text reads as if nothing were stored. The same holds for a text that begins
    // with a NUL, as the cut at the first NUL leaves it empty.
    SaveRegString(root, General, S("Empty"), QString());
    EXPECT_EQ(GetRegString(root, General, S("Empty"), S("X")), S("X"));
    SaveRegString(root, General, S("LeadingNul"), QString(QChar(u'\0')) + S("rest"));
    EXPECT_EQ(GetRegString(root, General, S("LeadingNul"), S("X")), S("X"));
}

TEST_F(Registry, TextIsCutAtItsFirstNul)
{
    SaveRegString(root, General, S("v"), S("abc") + QChar(u'\0') + S("def"));
    EXPECT_EQ(GetRegString(root, General, S("v"), QString()), S("abc"));
    EXPECT_EQ(TrimAtNull(S("abc")), S("abc"));
    EXPECT_EQ(TrimAtNull(QString(QChar(u'\0'))), QString());
}

TEST_F(Registry, CreatesTheStoreWithPrivatePermissions)
{
    // The first write creates both the cfg folder and the database in it; the modes checked below
    // give access to the owner alone.
    SaveRegString(root, General, S("v"), S("1"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(root.databasePath).constData(), &st), 0);
    // The mask drops the file type bits of st_mode and leaves the permissions.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(QFile::encodeName(store.dir.path() + S("/cfg")).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(GetRegString(root, General, S("v"), QString()), S("1"));
}

TEST_F(Registry, KeyPathsAndNamesIgnoreLetterCase)
{
    SaveRegString(root, General, S("DefaultDirectory1"), S("/tmp"));
    EXPECT_EQ(GetRegString(root, S("SOFTWARE\\zorvane\\general"), S("defaultdirectory1"), QString()),
              S("/tmp"));
    // Another spelling reaches the same value, so the listing has one entry. It shows the new text
    // under the name as first written.
    SaveRegString(root, S("software\\ZORVANE\\General"), S("DEFAULTDIRECTORY1"), S("/var"));
    EXPECT_EQ(GetRegValues(root, General), (QStringList{QString(), S("DefaultDirectory1 = /var")}));
}

TEST_F(Registry, ListingKeepsCreationOrderAcrossRewrites)
{
    DeleteRegKey(root, Recent);
    SaveRegString(root, Recent, S("1"), S("C:\\a.txt"));
    SaveRegString(root, Recent, S("2"), S("C:\\b.txt"));
    EXPECT_EQ(GetRegValues(root, Recent), (QStringList{QString(), S("1 = C:\\a.txt"), S("2 = C:\\b.txt")}));

    // Rewriting value 1 has to leave it in its place; removing it and adding it anew would make it
    // the younger one, listed after 2.
    SaveRegString(root, Recent, S("1"), S("C:\\c.txt"));
    EXPECT_EQ(GetRegValues(root, Recent), (QStringList{QString(), S("1 = C:\\c.txt"), S("2 = C:\\b.txt")}));
}

TEST_F(Registry, NonTextValuesCountAsAbsentAndAreReplacedByText)
{
    SaveRegString(root, Recent, S("1"), S("a"));
    placeNonText(root, "Software\\Zorvane\\Recent", "3");
    EXPECT_EQ(GetRegString(root, Recent, S("3"), S("dflt")), S("dflt"));
    // The listing still shows the foreign value, with nothing after the equals sign, although
    // GetRegString treats it as absent.
    EXPECT_EQ(GetRegValues(root, Recent), (QStringList{QString(), S("1 = a"), S("3 = ")}));

    SaveRegString(root, Recent, S("3"), S("now text"));
    EXPECT_EQ(GetRegString(root, Recent, S("3"), QString()), S("now text"));
}

TEST_F(Registry, MissingOrEmptyKeysListOnlyElementZero)
{
    EXPECT_EQ(GetRegValues(root, Recent), QStringList{QString()});
    // The key is filled and then deleted, to show that a deleted key lists just like one that
    // never existed.
    SaveRegString(root, Recent, S("1"), S("a"));
    DeleteRegKey(root, Recent);
    EXPECT_EQ(GetRegValues(root, Recent), QStringList{QString()});
    DeleteRegKey(root, S("Software\\Nothing\\Here")); // no effect, no complaint
}

TEST_F(Registry, DeletingAKeyKeepsItsParentAndSiblings)
{
    SaveRegString(root, General, S("v"), S("kept"));
    SaveRegString(root, Recent, S("1"), S("gone"));
    // A subkey of the deleted key has to go with it.
    SaveRegString(root, Recent + S("\\Sub"), S("x"), S("gone too"));
    DeleteRegKey(root, Recent);
    EXPECT_EQ(GetRegString(root, General, S("v"), QString()), S("kept"));
    EXPECT_EQ(GetRegString(root, Recent + S("\\Sub"), S("x"), S("none")), S("none"));
}

TEST_F(Registry, AnUnreadableStoreIsMovedAsideAndReplaced)
{
    // QFile does not create missing folders, so the one for the database is made by hand.
    QDir().mkpath(store.dir.path() + S("/cfg"));
    QFile garbage(root.databasePath);
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    // 30 bytes repeated 200 times make 6000, well beyond the 100 bytes of an SQLite header.
    const QByteArray junk = QByteArray("this is not a database at all ").repeated(200);
    garbage.write(junk);
    garbage.close();

    // The read already gets past the bad file and gives the default; the write after it then works
    // on a usable store.
    EXPECT_EQ(GetRegString(root, General, S("v"), S("default")), S("default"));
    SaveRegString(root, General, S("v"), S("fresh"));
    EXPECT_EQ(GetRegString(root, General, S("v"), QString()), S("fresh"));

    const QStringList aside = QDir(store.dir.path() + S("/cfg"))
                                  .entryList({S("settings.db.unreadable-*")}, QDir::Files);
    // Exactly one file: once the store is replaced, later calls must not move it aside again. Its
    // bytes must be unchanged, so that the old content is not lost.
    ASSERT_EQ(aside.size(), 1);
    QFile kept(store.dir.path() + S("/cfg/") + aside.first());
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), junk);
}

TEST_F(Registry, AnUnwritableStoreLeavesEverythingAsItWas)
{
    // /proc takes no new folders, not even from root, so creating the store fails whoever runs the
    // test.
    const RegRoot nowhere{S("/proc/zorvane-cannot-exist/settings.db")};
    SaveRegString(nowhere, General, S("v"), S("x"));
    EXPECT_EQ(GetRegString(nowhere, General, S("v"), S("d")), S("d"));
    EXPECT_EQ(GetRegValues(nowhere, General), QStringList{QString()});
}

// Two processes write at the same time; every write of both must land.
TEST_F(Registry, ConcurrentWritersFromTwoProcessesBothLand)
{
    // Creates the database before the fork, so that the children compete over writing and not over
    // creating it.
    SaveRegString(root, General, S("init"), S("1"));
    constexpr int Writes = 150;
    pid_t children[2];
    for (int w = 0; w < 2; ++w) {
        children[w] = fork();
        ASSERT_GE(children[w], 0);
        // Each child writes names of its own, w0_0 or w1_0 and so on, so no write replaces
        // another. _exit ends the child without destroying its copy of the fixture or going on
        // with the test.
        if (children[w] == 0) {
            for (int i = 0; i < Writes; ++i)
                SaveRegString(root, General, QStringLiteral("w%1_%2").arg(w).arg(i), QString::number(i));
            _exit(0);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const QStringList listing = GetRegValues(root, General);
    // Element zero, the value init and 2 times 150 writes make 302.
    EXPECT_EQ(listing.size(), 1 + 1 + 2 * Writes);
    for (int w = 0; w < 2; ++w)
        for (int i = 0; i < Writes; i += 37)
            EXPECT_EQ(GetRegString(root, General, QStringLiteral("w%1_%2").arg(w).arg(i), QString()),
                      QString::number(i));
}

} // namespace
