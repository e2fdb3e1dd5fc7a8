/*
 * Runs the built program's --report on pairs of small folder trees and holds the result against
 * what diff -rq says about the same pair. Most tests build their folders in a FolderTrees and hand
 * it to expectSameAsDiff, which starts both programs through runIn and compares output, error text
 * and exit status. Both sides pass through sortedLines first, so the order of lines is not part of
 * the check. The JSON test calls runIn itself and looks for fixed pieces of text, as diff has no
 * such form to compare with.
 */
#include "support/FolderTrees.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

using zorvane::test::FolderTrees;
using zorvane::test::TreeCase;

struct ProgramRun
{
    // An exit code from 0 to 255, or -1 when a signal ended the child, so a crash is not taken for
    // an exit code.
    int status = -1;
    std::string out;
    std::string err;
};

// A file that cannot be opened gives an empty string, so a child that failed before creating its
// output files reads as one that printed nothing.
std::string readWhole(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs a program in a folder with its output in files (so that neither stream can block the
// other), as nobody when this process is root and asUnprivileged is set.
ProgramRun runIn(const std::string& folder, const std::vector<std::string>& arguments,
                 bool asUnprivileged)
{
    // Both files lie in the working folder, beside the compared folders a and b and not inside
    // them, so neither program lists them.
    const std::string outPath = folder + "/.out";
    const std::string errPath = folder + "/.err";
    const pid_t child = ::fork();
    if (child == 0) {
        // Opened before the user is changed: the descriptors stay usable afterwards, even where
        // nobody could not create a file in this folder.
        const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // 126 marks a failed set-up step and 127 below a program that could not be started. _exit
        // leaves out the exit handlers and buffered output that fork copied from the test process.
        if (out < 0 || err < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0 ||
            ::chdir(folder.c_str()) != 0)
            ::_exit(126);
        // Groups are dropped before the user, because after setuid the process no longer has the
        // right to change them. The step matters for trees with unreadable entries: root reads
        // past permission bits and would meet no trouble.
        if (asUnprivileged && ::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(zorvane::test::kNoGroup) != 0 ||
             ::setuid(zorvane::test::kNobody) != 0))
            ::_exit(126);
        // The pointers lead into the strings of arguments, which live until execvp replaces the
        // process; the closing null marks the end of the list.
        std::vector<char*> argv;
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    // The files are read only after this wait, when the child has ended and its output is
    // complete.
    int status = 0;
    ::waitpid(child, &status, 0);
    ProgramRun run;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = readWhole(outPath);
    run.err = readWhole(errPath);
    ::unlink(outPath.c_str());
    ::unlink(errPath.c_str());
    return run;
}

// The lines of a listing in byte order: diff orders names by the locale's collation, the report
// by their bytes, and either order is the listing.
std::vector<std::string> sortedLines(const std::string& text, const std::string& prefix = {},
                                     const std::string& replacement = {})
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // Searching backwards from position 0 can match at the start of the line only. "diff: x:
        // Permission denied" becomes "zorvane: x: Permission denied", while a "diff: " further
        // along stays.
        if (!prefix.empty() && line.rfind(prefix, 0) == 0)
            line = replacement + line.substr(prefix.size());
        lines.push_back(line);
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

// Runs diff -rq and the report on the same two folders and expects the same lines, the same
// trouble (diff's "diff: " being the report's "zorvane: ") and the same exit status.
void expectSameAsDiff(const FolderTrees& trees, const std::vector<std::string>& options,
                      bool asUnprivileged, const std::string& first = "a")
{
    std::vector<std::string> diffArguments{"diff", "-rq"};
    std::vector<std::string> reportArguments{ZORVANE_EXECUTABLE, "--report"};
    for (const std::string& option : options) {
        diffArguments.push_back(option);
        reportArguments.push_back(option);
    }
    // The second folder is b in each run; only the spelling of the first is the caller's choice.
    for (const std::string& folder : {first, std::string("b")}) {
        diffArguments.push_back(folder);
        reportArguments.push_back(folder);
    }
    const ProgramRun diff = runIn(trees.base(), diffArguments, asUnprivileged);
    const ProgramRun report = runIn(trees.base(), reportArguments, asUnprivileged);
    // 127 comes from runIn when execvp finds no diff. Stopping here keeps a missing tool from
    // looking like a wrong report.
    ASSERT_NE(diff.status, 127) << "GNU diff is needed";
    EXPECT_EQ(sortedLines(report.out), sortedLines(diff.out)) << report.out;
    EXPECT_EQ(sortedLines(report.err), sortedLines(diff.err, "diff: ", "zorvane: ")) << report.err;
    EXPECT_EQ(report.status, diff.status);
}

TEST(FolderReport, ListsWhatDiffListsOnEveryEdgeCase)
{
    for (const TreeCase& treeCase : zorvane::test::folderTreeCases()) {
        SCOPED_TRACE(treeCase.name);
        // A new pair of trees for each case, so no entry of an earlier case can show up in a later
        // listing.
        FolderTrees trees;
        treeCase.build(trees);
        expectSameAsDiff(trees, {}, treeCase.needsUnreadable);
    }
}

TEST(FolderReport, ExcludePatternsAsDiffTakesThem)
{
    FolderTrees trees;
    zorvane::test::buildIgnored(trees);
    // One run covers three spellings of the option: value as the next argument, after an equals
    // sign, and joined to the short form.
    expectSameAsDiff(trees, {"-x", ".git", "--exclude=*.o", "-x__pycache__"}, false);
    expectSameAsDiff(trees, {"--exclude", "src"}, false);
    expectSameAsDiff(trees, {}, false);
}

// diff names the first folder as given, trailing slash and all, and joins names to it with one.
TEST(FolderReport, FolderNamedWithATrailingSlash)
{
    FolderTrees trees;
    trees.file("a/onlyA", "x");
    trees.folder("a/sub");
    trees.folder("b/sub");
    trees.file("a/sub/deeper", "x");
    trees.file("a/both", "1");
    trees.file("b/both", "2");
    expectSameAsDiff(trees, {}, false, "a/");
    expectSameAsDiff(trees, {}, false, "./a//");
}

TEST(FolderReport, JsonRowsForScripts)
{
    FolderTrees trees;
    trees.file("a/same", "x");
    trees.file("b/same", "x");
    // A line break in a name has to come out as the two characters \n, or the row would be split
    // over two lines.
    trees.file("a/new\nline", "x");
    trees.folder("b/dir");
    const ProgramRun run =
        runIn(trees.base(), {ZORVANE_EXECUTABLE, "--report", "--json", "a", "b"}, false);
    // Status 1 is diff's answer for folders that differ, and here two entries exist on one side
    // only.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out.rfind("{\"folders\": [\"a\", \"b\"], \"leftOut\": 0, \"entries\": [\n", 0),
              0u)
        << run.out;
    EXPECT_NE(run.out.find("{\"path\": \"dir\", \"state\": \"only-in-2\", \"sides\": [null, "
                           "{\"type\": \"folder\""),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("{\"path\": \"new\\nline\", \"state\": \"only-in-1\", \"sides\": "
                           "[{\"type\": \"file\", \"size\": 1, \"modified\": \""),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("{\"path\": \"same\", \"state\": \"identical\""), std::string::npos);
    // The closing brackets show that the output was written to its end.
    EXPECT_EQ(run.out.substr(run.out.size() - 3), "]}\n");
}

} // namespace
