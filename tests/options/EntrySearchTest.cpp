/*
 * Checks wildcard matching on plain strings, then the lookup of a path on disk whose last
 * component may be a pattern. The matching cases need no files. The lookup cases run against a
 * small tree that the fixture builds anew for each test, and the names in their table become
 * absolute paths first, so the working directory plays no part.
 */
#include "options/EntrySearch.h"
#include "support/TestText.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace zorvane;

namespace {

// The pattern must cover the whole text in the same case, and brackets stand for themselves. With
// "abcabd" against "*abd" the first "ab" is followed by "c", so the star has to grow to "abc"
// before the rest fits.
TEST(EntrySearchTest, WildcardsMatchAnyRunAndExactlyOneCharacter)
{
    const struct
    {
        const char* name;
        const char* pattern;
        bool matches;
    } cases[] = {
        {"a.txt", "*.txt", true},
        {"a.txt", "?.txt", true},
        {"ab.txt", "?.txt", false},
        {".txt", "*.txt", true},
        {"a.txt", "a*", true},
        {"a.txt", "*", true},
        {"", "*", true},
        {"", "?", false},
        {"a.txt", "*.TXT", false},
        {"abcabd", "*abd", true},
        {"abcab", "*abd", false},
        {"a.txt", "a?txt", true},
        {"[a].txt", "[a].txt", true},
        {"a.txt", "[a].txt", false},
        {"x", "x**", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EntrySearch::matchesWildcard(S(c.name), S(c.pattern)), c.matches)
            << c.name << " against " << c.pattern;
}

class EntrySearchFolderTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        for (const char* file : {"notes.txt", "data.ini", ".hidden.txt", "sub/inner.txt"})
            touch(file);
        QDir(temp.path()).mkpath(S(".secret"));
        QDir(temp.path()).mkpath(S("empty"));
    }
    // Makes the parent folders too, which is how "sub" comes to exist.
    void touch(const char* relative)
    {
        const QString path = at(relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // Joins as plain text, so a trailing "/" or a ".." reaches findsEntry as written.
    QString at(const char* relative) const { return temp.path() + QLatin1Char('/') + S(relative); }

    QTemporaryDir temp;
};

TEST_F(EntrySearchFolderTest, FindsExistingEntriesAndMatchingPatternsButNoHiddenOnes)
{
    const struct
    {
        const char* relative;
        bool found;
    } cases[] = {
        {"sub", true},       // an existing folder
        {"sub/", true},      // searching inside a folder finds the folder
        {"notes.txt", true}, // an existing file
        {"*.txt", true},     // a pattern that matches a file
        {"sub/*.txt", true},
        {"su?", true}, // ... or a folder
        {"????.ini", true},
        {"*.doc", false},   // matches nothing
        {"empty/*", false}, // nothing inside an empty folder
        {"missing", false},
        {"missing/", false},
        {"notes.txt/", false},  // a file is no folder to search in
        {".hidden.txt", false}, // hidden entries are not found, named or matched
        {".secret", false},
        {".*", false},
        {"*secret", false},
        {"*hidden.txt", false},
        {"s*/inner.txt", false}, // wildcards only in the last component
        {"sub/..", true},        // "." and ".." are steps, not hidden names
        {".", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EntrySearch::findsEntry(at(c.relative)), c.found) << c.relative;
}

TEST_F(EntrySearchFolderTest, TextsThatNameNothingSearchableAreNotFound)
{
    EXPECT_FALSE(EntrySearch::findsEntry(QString()));
    // The part before the null character names an existing entry, so a lookup that cut the text
    // there would find it.
    EXPECT_FALSE(EntrySearch::findsEntry(at("notes.txt") + QChar(0)));
    EXPECT_FALSE(EntrySearch::findsEntry(at("sub") + QChar(0) + S("x")));
    EXPECT_TRUE(EntrySearch::findsEntry(S("/")));
}

} // namespace
