/*
 * Checks the unified diff writer against fixed texts and against GNU patch and diff, run as child
 * processes. unified() turns two strings into a diff in memory; patched() writes file 1 and that
 * diff to a Scratch folder, has patch apply it and hands back the result, which must equal file 2.
 * Other tests set the output beside diff's own, byte for byte where hunks are grouped and by line
 * counts on random pairs. The random generators start from constant seeds, so a failing pair comes
 * back on the next run.
 */
#include "compare/UnifiedDiff.h"
#include "compare/AlignedCompare.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace zorvane;

namespace {

std::u8string_view bytesOf(const std::string& text)
{
    // The view shares the string's bytes and copies nothing, so it holds only while that string
    // lives unchanged.
    return {reinterpret_cast<const char8_t*>(text.data()), text.size()};
}

std::string unified(const std::string& first, const std::string& second, qsizetype context = 3)
{
    const DiffText<char8_t> a(bytesOf(first));
    const DiffText<char8_t> b(bytesOf(second));
    const Alignment alignment = alignTexts<char8_t>({&a, &b}, {}, AlignDetail::Changes);
    std::string text;
    {
        // The stream is destroyed at the end of this block, before text is returned, so that
        // nothing it may write on destruction comes too late.
        OutputStream out(text);
        writeUnifiedDiff({&a, &b}, alignment, context, {"a", "b"}, out);
    }
    return text;
}

// A folder of files for the public tools, removed at the end.
class Scratch
{
  public:
    Scratch()
    {
        // mkdtemp writes the unique name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char path[] = "/tmp/zorvane-unified-XXXXXX";
        m_folder = ::mkdtemp(path);
    }
    ~Scratch()
    {
        // rmdir removes only an empty folder, so the files go first. A name listed twice, or of a
        // file that was never made, just makes unlink fail, which is ignored.
        for (const std::string& name : m_names)
            ::unlink(path(name).c_str());
        ::rmdir(m_folder.c_str());
    }
    std::string path(const std::string& name) const { return m_folder + "/" + name; }
    std::string write(const std::string& name, const std::string& bytes)
    {
        m_names.push_back(name);
        // The temporary stream is closed at the end of this statement, so the bytes are in the
        // file before a child program is given its path.
        std::ofstream(path(name), std::ios::binary) << bytes;
        return path(name);
    }
    std::string read(const std::string& name) const
    {
        // A file that cannot be opened reads as an empty string.
        std::ifstream in(path(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // For files that a child program makes: only names in the list are deleted, and one left out
    // would keep the folder from being removed.
    void remember(const std::string& name) { m_names.push_back(name); }

  private:
    std::string m_folder;
    std::vector<std::string> m_names;
};

// Runs a program with the arguments (no shell), its standard output into the file; its exit
// status, or -1.
int run(const std::vector<std::string>& arguments, const std::string& output)
{
    std::vector<char*> argv;
    // execvp takes pointers to non-const char but does not change the strings. They point into
    // arguments, which outlives the call.
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    // execvp finds the end of the list by this null pointer.
    argv.push_back(nullptr);
    // Tests reuse one output name in a loop; O_TRUNC keeps the end of a longer earlier output from
    // staying behind.
    const int fd = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const pid_t child = ::fork();
    // The child leaves only by execvp or _exit: returning would run the remaining tests a second
    // time, and exit() would flush output buffers copied from the parent. Status 127 is what a
    // shell gives for a command not found, so a missing patch shows as "patch failed with status
    // 127".
    if (child == 0) {
        ::dup2(fd, STDOUT_FILENO);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDERR_FILENO);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(fd);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child ended by a signal has no exit status and gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Applies the unified diff of the pair to file 1 with GNU patch; what patch made of it.
std::string patched(Scratch& scratch, const std::string& first, const std::string& second)
{
    const std::string one = scratch.write("one", first);
    const std::string diff = scratch.write("diff", unified(first, second));
    // These are files patch may make besides those written here, the .rej and .orig ones only in
    // some cases.
    scratch.remember("out");
    scratch.remember("patch.log");
    scratch.remember("out.rej");
    scratch.remember("out.orig");
    // With -o the result goes to a file of its own and "one" stays as written.
    const int status =
        run({"patch", "-s", "-o", scratch.path("out"), one, diff}, scratch.path("patch.log"));
    // The failure text takes the place of the file's content, so the caller's comparison with file
    // 2 fails and prints the status.
    return status == 0 ? scratch.read("out") : "patch failed with status " + std::to_string(status);
}

// diff -u's format, case by case: empty files, a last line lacking its break on either side or
// both, line breaks that differ, a lone "\r", and the number ranges of hunks at the edges.
TEST(UnifiedDiff, WritesDiffFormat)
{
    const struct
    {
        const char* name;
        std::string first;
        std::string second;
        qsizetype context;
        std::string expected;
    } cases[] = {
        {"identical", "a\nb\n", "a\nb\n", 3, ""},
        {"both empty", "", "", 3, ""},
        {"from empty", "", "a\nb\n", 3, "--- a\n+++ b\n@@ -0,0 +1,2 @@\n+a\n+b\n"},
        {"to empty", "a\nb\n", "", 3, "--- a\n+++ b\n@@ -1,2 +0,0 @@\n-a\n-b\n"},
        {"second lacks its break", "a\nb\n", "a\nc", 3,
         "--- a\n+++ b\n@@ -1,2 +1,2 @@\n a\n-b\n+c\n\\ No newline at end of file\n"},
        {"both lack it, last line changed", "a\nb", "a\nc", 3,
         "--- a\n+++ b\n@@ -1,2 +1,2 @@\n a\n-b\n\\ No newline at end of file\n+c\n\\ No newline "
         "at end of file\n"},
        {"both lack it, last line equal", "x\ny\nz", "X\ny\nz", 3,
         "--- a\n+++ b\n@@ -1,3 +1,3 @@\n-x\n+X\n y\n z\n\\ No newline at end of file\n"},
        {"break added", "a", "a\n", 3,
         "--- a\n+++ b\n@@ -1 +1 @@\n-a\n\\ No newline at end of file\n+a\n"},
        {"CR LF on both sides", "a\r\nb\r\n", "a\r\nc\r\n", 3,
         "--- a\n+++ b\n@@ -1,2 +1,2 @@\n a\r\n-b\r\n+c\r\n"},
        {"breaks differ: equal lines from file 1", "a\r\nb\r\n", "a\nc\n", 3,
         "--- a\n+++ b\n@@ -1,2 +1,2 @@\n a\r\n-b\r\n+c\n"},
        {"lone CR inside a line", "a\rb\n", "a\rc\n", 3,
         "--- a\n+++ b\n@@ -1 +1 @@\n-a\rb\n+a\rc\n"},
        {"no context", "a\nb\nc\n", "a\nB\nc\n", 0, "--- a\n+++ b\n@@ -2 +2 @@\n-b\n+B\n"},
        {"insertion without context", "a\nc\n", "a\nb\nc\n", 0,
         "--- a\n+++ b\n@@ -1,0 +2 @@\n+b\n"},
        {"deletion at the start", "a\nb\nc\nd\ne\n", "b\nc\nd\ne\n", 1,
         "--- a\n+++ b\n@@ -1,2 +1 @@\n-a\n b\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(unified(c.first, c.second, c.context), c.expected) << c.name;
}

std::string numbered(int count, const std::vector<int>& changed)
{
    std::string text;
    for (int line = 1; line <= count; ++line) {
        const bool isChanged = std::find(changed.begin(), changed.end(), line) != changed.end();
        text += (isChanged ? "changed " : "line ") + std::to_string(line) + "\n";
    }
    return text;
}

// Changes closer than twice the context share a hunk, as in diff -u; the hunks are compared
// with GNU diff's own output.
TEST(UnifiedDiff, GroupsHunksAsDiffDoes)
{
    Scratch scratch;
    const std::string first = scratch.write("first", numbered(30, {}));
    // The sets sit around the limit for sharing a hunk. With context 3, the six equal lines
    // between 2 and 9 are just covered by both contexts, while the seven between 2 and 10 split
    // the hunk. The set {1, 30} has its context cut off at both ends of the file.
    for (const std::vector<int>& changed :
         {std::vector<int>{2, 9}, {2, 10}, {2, 11}, {1, 30}, {5, 6, 20}, {27, 29}}) {
        for (const int context : {0, 1, 3}) {
            const std::string second = numbered(30, changed);
            scratch.write("second", second);
            scratch.remember("diff.out");
            // The labels replace the file names and times in diff's header, giving the same "---
            // a" and "+++ b" as unified(). The exit status is not looked at, since diff returns 1
            // when files differ.
            run({"diff", "-U", std::to_string(context), "--label", "a", "--label", "b", first,
                 scratch.path("second")},
                scratch.path("diff.out"));
            EXPECT_EQ(unified(numbered(30, {}), second, context), scratch.read("diff.out"))
                << testing::PrintToString(changed) << " context " << context;
        }
    }
}

// The edge cases and random pairs: GNU patch applied to file 1 with the diff gives file 2 byte
// for byte (both files with one line-end convention).
TEST(UnifiedDiff, PatchGivesFileTwoBack)
{
    Scratch scratch;
    const std::vector<std::pair<std::string, std::string>> edges = {
        {"", "a\nb\n"},
        {"a\nb\n", "a\nc"},
        {"a\nb", "a\nc"},
        {"a", "a\n"},
        {"a\n", "a"},
        {"x\ny\nz", "X\ny\nz"},
        {"a\r\nb\r\n", "a\r\nc\r\n"},
        {"a\rb\n", "a\rc\n"},
        {"\n\n\n", "\n\nx\n\n"},
        {"a\nb\nc\nd\n", "c\nd\na\nb\n"},
    };
    for (const auto& [first, second] : edges)
        EXPECT_EQ(patched(scratch, first, second), second) << testing::PrintToString(first);

    // Draws are taken with % and not through a standard distribution, whose results may differ
    // between libraries; mt19937's own sequence is fixed by the standard.
    std::mt19937 random(20261218);
    const std::vector<std::string> words = {"alpha", "beta",      "gamma",  "delta", "}",
                                            "",      "return x;", "if (a)", "{",     "int i = 0;"};
    for (int pair = 0; pair < 60; ++pair) {
        // Every fifth pair uses CR LF, on both sides alike: lines that differ in their break alone
        // count as equal and are written from file 1, so patch could not give back file 2's
        // breaks.
        const bool crlf = pair % 5 == 0;
        auto lineOf = [&] { return words[random() % words.size()] + (crlf ? "\r\n" : "\n"); };
        std::vector<std::string> lines(size_t(random() % 200));
        for (std::string& line : lines)
            line = lineOf();
        std::vector<std::string> changed = lines;
        for (int edit = int(random() % 12); edit > 0; --edit) {
            // An empty list gives position 0 instead of a division by zero; the edits below then
            // do nothing unless they insert.
            const size_t at = changed.empty() ? 0 : random() % changed.size();
            const unsigned kind = random() % 3;
            if (kind == 0 && !changed.empty())
                changed.erase(changed.begin() + long(at));
            else if (kind == 1)
                changed.insert(changed.begin() + long(at), lineOf());
            else if (!changed.empty())
                changed[at] = lineOf();
        }
        std::string first, second;
        for (const std::string& line : lines)
            first += line;
        for (const std::string& line : changed)
            second += line;
        // Now and then a last line lacking its break, on either side.
        if (random() % 4 == 0 && !first.empty())
            first.resize(first.find_last_not_of("\r\n") + 1);
        // All trailing breaks go, not just one: "a\n\n" becomes "a". In a text of breaks alone
        // nothing is found, and npos + 1 wraps to 0, leaving an empty string.
        if (random() % 4 == 0 && !second.empty())
            second.resize(second.find_last_not_of("\r\n") + 1);
        EXPECT_EQ(patched(scratch, first, second), second) << "pair " << pair;
    }
}

// Pairs whose shared lines are all frequent (a few texts, hundreds of times each) go to the
// Myers diff, long ones past its cost bound: the diff must still be right.
TEST(UnifiedDiff, PatchGivesFileTwoBackWhereOnlyFrequentLinesAreShared)
{
    Scratch scratch;
    std::mt19937 random(99);
    for (const int lines : {300, 3000}) {
        for (int pair = 0; pair < 4; ++pair) {
            // Only a and b can be shared: c occurs in file 1 alone and d in file 2 alone. Each
            // letter makes up about a third of its side, some 100 of 300 lines.
            std::string first, second;
            for (int k = 0; k < lines; ++k)
                first += "abc"[random() % 3], first += '\n';
            for (int k = 0; k < lines + int(random() % 50); ++k)
                second += "abd"[random() % 3], second += '\n';
            EXPECT_EQ(patched(scratch, first, second), second) << lines << " lines, pair " << pair;
        }
    }
}

// Counts the lines of a diff by their first character, removed at index 0 and added at index 1.
std::array<int, 2> removedAndAdded(const std::string& diff)
{
    std::array<int, 2> counts{};
    std::istringstream lines(diff);
    for (std::string line; std::getline(lines, line);) {
        // Skips the file header. A removed line whose own text starts with "--" would be skipped
        // as well, so the compared texts must have none.
        if (line.starts_with("---") || line.starts_with("+++"))
            continue;
        if (line.starts_with("-"))
            ++counts[0];
        else if (line.starts_with("+"))
            ++counts[1];
    }
    return counts;
}

// On random similar pairs the diff is about as short as GNU diff's: the removed and added lines
// are within 5% of diff -u's in number.
TEST(UnifiedDiff, AsShortAsDiffOnRandomPairs)
{
    Scratch scratch;
    std::mt19937 random(4711);
    for (int pair = 0; pair < 20; ++pair) {
        // About a tenth of the lines are "}" and the others draw from 1500 numbers, so many lines
        // occur more than once and the shortest diff is not obvious.
        std::vector<std::string> lines(2000);
        for (std::string& line : lines)
            line = random() % 10 == 0 ? "}\n" : "line " + std::to_string(random() % 1500) + "\n";
        std::vector<std::string> changed = lines;
        for (int edit = 0; edit < 100; ++edit) {
            // The list cannot run empty: 34 of the 100 edits erase, at most 5 lines each, so no
            // more than 170 of the 2000 lines go.
            const size_t at = random() % changed.size();
            const size_t length = 1 + random() % 5;
            if (edit % 3 == 0)
                changed.erase(changed.begin() + long(at),
                              changed.begin() + long(std::min(at + length, changed.size())));
            else if (edit % 3 == 1)
                changed.insert(changed.begin() + long(at), length,
                               "new " + std::to_string(random() % 100) + "\n");
            else
                changed[at] = "line " + std::to_string(random() % 1500) + "\n";
        }
        std::string first, second;
        for (const std::string& line : lines)
            first += line;
        for (const std::string& line : changed)
            second += line;
        scratch.remember("diff.out");
        run({"diff", "-u", scratch.write("one", first), scratch.write("two", second)},
            scratch.path("diff.out"));
        const std::array<int, 2> theirs = removedAndAdded(scratch.read("diff.out"));
        const std::array<int, 2> ours = removedAndAdded(unified(first, second));
        // The bound is on both directions, so a much shorter count fails too. The division rounds
        // down: 119 lines in diff's output allow a difference of 5, and fewer than 20 allow none.
        for (size_t side = 0; side < 2; ++side)
            EXPECT_LE(std::abs(ours[side] - theirs[side]), theirs[side] / 20)
                << "pair " << pair << (side == 0 ? " removed " : " added ") << ours[side]
                << " against diff's " << theirs[side];
    }
}

} // namespace
