/*
 * Checks how a folder is read into its chain of parents and its visible subfolders, and how a
 * starting folder is found for a request that may not open. SetUp builds a small tree in a
 * temporary directory, and root() and at() turn relative names into the absolute paths the
 * expectations compare with.
 */
#include "options/FolderListing.h"
#include "support/TestText.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace zorvane;

namespace {

class FolderListingTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        // Mixed case proves the sorting ignores it, since plain character order would put Beta
        // before alpha. The hidden .dot and the deeper folder one level down must not be listed.
        for (const char* folder : {"top/Beta", "top/alpha", "top/.dot", "top/gamma/deeper"})
            QDir(root()).mkpath(S(folder));
        QFile file(at("top/file.txt"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // Resolves links in the temporary path, so expected paths have one spelling.
    QString root() const { return QDir(temp.path()).canonicalPath(); }
    QString at(const char* relative) const { return root() + QLatin1Char('/') + S(relative); }

    QTemporaryDir temp;
};

TEST_F(FolderListingTest, ListsTheChainFromTheRootAndTheVisibleSubfoldersByName)
{
    const FolderListing listing = FolderListing::read(at("top/"));
    ASSERT_TRUE(listing.ok()) << qPrintable(listing.error);
    EXPECT_EQ(listing.path, at("top"));
    EXPECT_EQ(listing.chain.first(), S("/"));
    EXPECT_EQ(listing.chain.last(), at("top"));
    // One entry per slash plus the root: /tmp/x/top has three slashes and four entries.
    EXPECT_EQ(listing.chain.size(), at("top").count(QLatin1Char('/')) + 1);
    EXPECT_EQ(listing.subfolders, QStringList({at("top/alpha"), at("top/Beta"), at("top/gamma")}));
}

TEST_F(FolderListingTest, TheRootIsItsOwnChain)
{
    const FolderListing listing = FolderListing::read(S("/"));
    ASSERT_TRUE(listing.ok());
    EXPECT_EQ(listing.chain, QStringList({S("/")}));
    EXPECT_EQ(FolderListing::displayName(S("/")), S("/"));
    EXPECT_EQ(FolderListing::displayName(at("top/gamma")), S("gamma"));
}

TEST_F(FolderListingTest, WhatIsNoFolderCannotBeOpenedAndSaysWhy)
{
    for (const char* relative : {"missing", "top/file.txt"}) {
        const FolderListing listing = FolderListing::read(at(relative));
        EXPECT_FALSE(listing.ok()) << relative;
        EXPECT_TRUE(listing.error.contains(at(relative))) << qPrintable(listing.error);
        EXPECT_TRUE(listing.chain.isEmpty());
    }
    EXPECT_FALSE(FolderListing::read(QString()).ok());
}

TEST_F(FolderListingTest, StartsInTheNearestFolderThatOpens)
{
    const QString fallback = S("/fallback");
    // An unusable last part is dropped until a folder opens, so top/missing/further loses two
    // parts. An empty request, or one holding a null character, gives the fallback.
    const struct
    {
        QString requested;
        QString start;
    } cases[] = {
        {at("top/gamma"), at("top/gamma")},     {at("top/gamma/"), at("top/gamma")},
        {at("top/file.txt"), at("top")},        {at("top/*.txt"), at("top")},
        {at("top/missing/further"), at("top")}, {QString(), fallback},
        {at("top") + QChar(0), fallback},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FolderListing::startingFolder(c.requested, fallback), c.start)
            << qPrintable(c.requested);
}

} // namespace
