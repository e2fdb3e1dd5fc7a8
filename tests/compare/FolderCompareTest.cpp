#include "compare/FolderCompare.h"
#include "compare/FolderReport.h"

#include "support/FolderTrees.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <mutex>

namespace zorvane {
namespace {

using test::FolderTrees;
using test::TreeCase;

const char* stateName(EntryState state)
{
    return jsonStateName(state);
}

// A path with its controls and bytes beyond ASCII shown as escapes.
std::string shown(const std::string& path)
{
    std::string text;
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7F) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02X", byte);
            text += escape;
        } else {
            text += c;
        }
    }
    return text;
}

// "path state" per entry below the roots, in walk order, then the roots' state.
std::string listing(const FolderComparison& comparison)
{
    std::string text;
    for (size_t k = 1; k < comparison.entries.size(); ++k) {
        const FolderEntry& entry = comparison.entries[k];
        text += shown(entry.path) + ' ' + stateName(entry.state) + '\n';
    }
    return text + "(roots) " + stateName(comparison.entries.at(0).state);
}

std::string compared(const FolderTrees& trees, FolderCompareOptions options = {})
{
    return listing(compareFolders({trees.path("a"), trees.path("b")}, options));
}

struct Expected
{
    const char* name;
    const char* listing;
};

// What each edge case must list: the union of both trees, names in byte order, each folder
// before what is under it, nothing listed under a folder on one side only.
const Expected kExpected[] = {
    {"EmptyFolders", "(roots) identical"},
    {"EmptyFoldersInside", "e identical\nonlyA only-in-1\n(roots) different"},
    {"FileVersusFolder", "x types-differ\ny types-differ\n(roots) different"},
    {"OneSidedAtSeveralDepths", "p different\np/q different\np/q/onlyB only-in-2\n"
                                "p/q/third only-in-1\np/second only-in-2\ntop only-in-1\n"
                                "(roots) different"},
    {"UnusualNames", "caf\\xC3\\xA9 identical\nnew\\x0Aline different\ntab\\x09name only-in-2\n"
                     "with space identical\n\\xFF\\xFE latin only-in-1\n(roots) different"},
    {"SameSizeDifferentContent", "empty identical\nemptyOrNot different\nlong different\n"
                                 "longSame identical\nshort different\nsizes different\n"
                                 "(roots) different"},
    // Links inside the folder are followed: to a file (compared by contents), to a folder
    // (walked); a dangling link cannot be read.
    {"SymbolicLinks", "dangling unreadable\ndanglingOneSide unreadable\n"
                      "linkVersusFile identical\nsub different\nsub/inner only-in-1\n"
                      "target different\ntoFile different\ntoFolder different\n"
                      "toFolder/inner only-in-1\n(roots) different"},
    {"Loop", "d different\nd/up loop\nfile identical\nloop loop\n(roots) different"},
    // A loop on one side only ends where the other side's folders end.
    {"LoopOnOneSide", "loop different\nloop/loop different\nloop/loop/deep only-in-2\n"
                      "loop/loop/loop only-in-1\n(roots) different"},
    {"Fifos", "onlyPipe only-in-1\npipe not-compared\npipeVersusFile types-differ\n"
              "(roots) different"},
    // One file seen from both sides is identical; hard links on one side change nothing.
    {"HardLinks", "again different\nshared identical\ntwice identical\n(roots) different"},
    // Sizes that differ decide without reading; unreadable contents and folders say so.
    {"Unreadable", "closed unreadable\nlocked unreadable\nlockedOtherSize different\n"
                   "(roots) different"},
};

TEST(FolderCompare, EdgeCasesListTheUnionWithStates)
{
    for (const TreeCase& treeCase : test::folderTreeCases()) {
        SCOPED_TRACE(treeCase.name);
        const auto expected =
            std::find_if(std::begin(kExpected), std::end(kExpected),
                         [&](const Expected& e) { return std::string(e.name) == treeCase.name; });
        ASSERT_NE(expected, std::end(kExpected));
        FolderTrees trees;
        treeCase.build(trees);
        // Root reads everything: the unreadable case is compared as nobody.
        const std::string got = treeCase.needsUnreadable
                                    ? test::runUnprivileged([&] { return compared(trees); })
                                    : compared(trees);
        EXPECT_EQ(got, expected->listing);
    }
}

TEST(FolderCompare, SidesTellSizesTimesLinksAndErrors)
{
    FolderTrees trees;
    trees.file("a/f", "12345");
    trees.file("b/f", "123");
    trees.link("a/l", "f");
    trees.link("b/l", "gone");
    const FolderComparison comparison =
        compareFolders({trees.path("a"), trees.path("b")}, FolderCompareOptions{});
    ASSERT_EQ(comparison.entries.size(), 3u);
    const FolderEntry& file = comparison.entries[1];
    EXPECT_EQ(file.sides[0].size, 5);
    EXPECT_EQ(file.sides[1].size, 3);
    struct stat status;
    ASSERT_EQ(::stat(trees.path("a/f").c_str(), &status), 0);
    EXPECT_EQ(file.sides[0].modified,
              std::int64_t(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec);
    const FolderEntry& link = comparison.entries[2];
    EXPECT_TRUE(link.sides[0].throughLink);
    EXPECT_EQ(link.sides[0].type, EntryType::Regular);
    EXPECT_EQ(link.sides[0].linkTarget, "f");
    EXPECT_EQ(link.sides[1].error, ENOENT);
    EXPECT_EQ(link.sides[1].linkTarget, "gone");
    EXPECT_EQ(comparison.sidePath(1, link), trees.path("b") + "/l");
}

// A link leading out of its folder is not followed: two such links are the same when their
// texts are, whatever they point to.
TEST(FolderCompare, LinksLeadingOutAreComparedByTheirText)
{
    FolderTrees trees;
    trees.file("outside1", "same");
    trees.file("outside2", "same");
    trees.link("a/out", "../outside1");
    trees.link("b/out", "../outside2");
    trees.link("a/devnull", "/dev/null");
    trees.link("b/devnull", "/dev/null");
    trees.link("a/up", "..");
    trees.link("b/up", "..");
    const FolderComparison comparison =
        compareFolders({trees.path("a"), trees.path("b")}, FolderCompareOptions{});
    EXPECT_EQ(listing(comparison),
              "devnull identical\nout different\nup identical\n(roots) different");
    for (size_t k = 1; k < comparison.entries.size(); ++k) {
        EXPECT_EQ(comparison.entries[k].sides[0].type, EntryType::Link);
        EXPECT_FALSE(comparison.entries[k].sides[0].throughLink);
    }
}

TEST(FolderCompare, PatternsLeaveNamesOutAndAreCounted)
{
    FolderTrees trees;
    test::buildIgnored(trees);
    FolderCompareOptions options;
    options.excluded = ExcludePatterns({".git", "*.o", "__pycache__"});
    const FolderComparison comparison = compareFolders({trees.path("a"), trees.path("b")}, options);
    EXPECT_EQ(listing(comparison), "keep.c different\nsrc identical\n(roots) different");
    // .git, main.o (on both sides, once), __pycache__, src/x.o
    EXPECT_EQ(comparison.leftOut, 4);

    EXPECT_TRUE(ExcludePatterns({"*"}).excludes(".hidden"));    // as diff: a dot is no exception
    EXPECT_FALSE(ExcludePatterns({"src/x.o"}).excludes("x.o")); // names, never paths
}

// The window lists what is under a folder on one side only; diff's listing stops at it.
TEST(FolderCompare, IntoOneSidedFoldersListsTheirContents)
{
    FolderTrees trees;
    trees.folder("b/new");
    trees.folder("b/new/deeper");
    trees.file("b/new/deeper/file", "x");
    trees.link("b/new/self", ".");
    FolderCompareOptions options;
    options.intoOneSided = true;
    EXPECT_EQ(compared(trees, options), "new only-in-2\nnew/deeper only-in-2\n"
                                        "new/deeper/file only-in-2\nnew/self loop\n"
                                        "(roots) different");
}

class RecordingObserver : public FolderCompareObserver
{
  public:
    void found(size_t index, const FolderEntry& entry) override
    {
        const std::lock_guard lock(m_mutex);
        foundStates[index] = entry.state;
        if (cancelAfter > 0 && foundStates.size() >= cancelAfter)
            cancel = true;
    }
    void decided(size_t index, EntryState state, const ContentsVerdict&) override
    {
        const std::lock_guard lock(m_mutex);
        decidedStates[index] = state;
    }

    std::map<size_t, EntryState> foundStates;
    std::map<size_t, EntryState> decidedStates;
    size_t cancelAfter = 0;
    std::atomic<bool> cancel = false;

  private:
    std::mutex m_mutex;
};

void buildMany(FolderTrees& trees, int folders, int files)
{
    for (int f = 0; f < folders; ++f) {
        const std::string folder = "d" + std::to_string(f);
        trees.folder("a/" + folder);
        trees.folder("b/" + folder);
        for (int k = 0; k < files; ++k)
            trees.both(folder + "/f" + std::to_string(k), std::to_string(k % 3));
    }
}

// Rows are told as the walk finds them, each file pair's verdict as it comes, and they agree
// with the comparison returned.
TEST(FolderCompare, ObserverHearsEveryRowAndVerdict)
{
    FolderTrees trees;
    buildMany(trees, 3, 20);
    trees.file("a/d1/f7", "changed");
    RecordingObserver observer;
    const FolderComparison comparison =
        compareFolders({trees.path("a"), trees.path("b")}, FolderCompareOptions{}, &observer);
    ASSERT_EQ(observer.foundStates.size(), comparison.entries.size());
    EXPECT_EQ(observer.decidedStates.size(), 59u); // all but f7, whose size differs
    for (const auto& [index, state] : observer.decidedStates) {
        EXPECT_EQ(observer.foundStates[index], EntryState::Pending);
        EXPECT_EQ(comparison.entries[index].state, state) << comparison.entries[index].path;
    }
}

// A cancelled walk stops and says so; the next one starts afresh and lists everything.
TEST(FolderCompare, CancelStopsTheWalkAndARestartCompletes)
{
    FolderTrees trees;
    buildMany(trees, 4, 30);
    RecordingObserver observer;
    observer.cancelAfter = 10;
    const FolderComparison cancelled = compareFolders(
        {trees.path("a"), trees.path("b")}, FolderCompareOptions{}, &observer, &observer.cancel);
    EXPECT_TRUE(cancelled.cancelled);
    EXPECT_LT(cancelled.entries.size(), 20u);

    std::atomic<bool> notCancelled = false;
    const FolderComparison whole = compareFolders({trees.path("a"), trees.path("b")},
                                                  FolderCompareOptions{}, nullptr, &notCancelled);
    EXPECT_FALSE(whole.cancelled);
    EXPECT_EQ(whole.entries.size(), 1u + 4 + 4 * 30);
    EXPECT_EQ(whole.entries[0].state, EntryState::Identical);
}

} // namespace
} // namespace zorvane
