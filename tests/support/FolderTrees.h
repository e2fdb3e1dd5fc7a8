#pragma once

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <ftw.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// Two small folder trees, a/ and b/, made on disk by a test, and the edge cases of a folder
// compare built in them. Plain POSIX calls, so that names keep any bytes (newlines, bytes that
// are not UTF-8).
namespace zorvane::test {

class FolderTrees
{
  public:
    FolderTrees()
    {
        char pattern[] = "/tmp/zorvane-folders-XXXXXX";
        if (!::mkdtemp(pattern))
            throw std::runtime_error("mkdtemp failed");
        m_base = pattern;
        ::chmod(m_base.c_str(), 0755); // readable by the user a test may drop to
        folder("a");
        folder("b");
    }
    ~FolderTrees()
    {
        // Folders made unreadable are opened up again so that they can be removed.
        ::nftw(
            m_base.c_str(),
            [](const char* path, const struct stat* status, int type, FTW*) {
                if (type == FTW_D || type == FTW_DNR)
                    ::chmod(path, 0755);
                else if (type == FTW_F && !S_ISLNK(status->st_mode))
                    ::chmod(path, 0644);
                return 0;
            },
            16, FTW_PHYS);
        ::nftw(
            m_base.c_str(),
            [](const char* path, const struct stat*, int, FTW*) { return ::remove(path); }, 16,
            FTW_DEPTH | FTW_PHYS);
    }
    FolderTrees(const FolderTrees&) = delete;
    FolderTrees& operator=(const FolderTrees&) = delete;

    const std::string& base() const { return m_base; }
    std::string path(const std::string& relative) const { return m_base + '/' + relative; }

    void file(const std::string& relative, const std::string& bytes)
    {
        FILE* out = std::fopen(path(relative).c_str(), "wb");
        if (!out)
            throw std::runtime_error("cannot write " + relative);
        std::fwrite(bytes.data(), 1, bytes.size(), out);
        std::fclose(out);
    }
    // The same file in a/ and b/.
    void both(const std::string& relative, const std::string& bytes)
    {
        file("a/" + relative, bytes);
        file("b/" + relative, bytes);
    }
    void folder(const std::string& relative) { ::mkdir(path(relative).c_str(), 0755); }
    void link(const std::string& relative, const std::string& target)
    {
        ::symlink(target.c_str(), path(relative).c_str());
    }
    void hardLink(const std::string& from, const std::string& relative)
    {
        ::link(path(from).c_str(), path(relative).c_str());
    }
    void fifo(const std::string& relative) { ::mkfifo(path(relative).c_str(), 0644); }
    void mode(const std::string& relative, mode_t mode) { ::chmod(path(relative).c_str(), mode); }

  private:
    std::string m_base;
};

// One edge case: a name for the test's output and how its trees are made.
struct TreeCase
{
    const char* name;
    std::function<void(FolderTrees&)> build;
    bool needsUnreadable = false; // holds something only a user other than root cannot read
};

inline std::string bytesOf(size_t count, char fill)
{
    return std::string(count, fill);
}

// The edge cases, each small enough to read. Symbolic links here stay inside their folder (one
// leading out is not followed, where diff follows it; see the core test).
inline std::vector<TreeCase> folderTreeCases()
{
    return {
        {"EmptyFolders", [](FolderTrees&) {}},
        {"EmptyFoldersInside",
         [](FolderTrees& t) {
             t.folder("a/e");
             t.folder("b/e");
             t.folder("a/onlyA");
         }},
        {"FileVersusFolder",
         [](FolderTrees& t) {
             t.file("a/x", "text\n");
             t.folder("b/x");
             t.folder("a/y");
             t.file("b/y", "");
         }},
        {"OneSidedAtSeveralDepths",
         [](FolderTrees& t) {
             t.file("a/top", "1");
             t.folder("a/p");
             t.folder("b/p");
             t.file("b/p/second", "2");
             t.folder("a/p/q");
             t.folder("b/p/q");
             t.file("a/p/q/third", "3");
             t.folder("b/p/q/onlyB");
             t.file("b/p/q/onlyB/inside", "4");
         }},
        {"UnusualNames",
         [](FolderTrees& t) {
             t.both("with space", "same\n");
             t.file("a/new\nline", "x");
             t.file("b/new\nline", "y");
             t.file("a/\xff\xfe latin", "only in a");
             t.both("caf\xc3\xa9", "same");
             t.file("b/tab\tname", "only in b");
         }},
        {"SameSizeDifferentContent",
         [](FolderTrees& t) {
             t.file("a/short", "abc");
             t.file("b/short", "abd");
             // Differing only in the last byte, beyond the first chunk read.
             t.file("a/long", bytesOf(300 * 1024, 'x') + "1");
             t.file("b/long", bytesOf(300 * 1024, 'x') + "2");
             t.both("longSame", bytesOf(600 * 1024, 'y'));
             t.both("empty", "");
             t.file("a/sizes", "ab");
             t.file("b/sizes", "abc");
             t.file("a/emptyOrNot", "");
             t.file("b/emptyOrNot", "x");
         }},
        {"SymbolicLinks",
         [](FolderTrees& t) {
             t.file("a/target", "one");
             t.file("b/target", "two");
             t.link("a/toFile", "target");
             t.link("b/toFile", "target");
             t.folder("a/sub");
             t.folder("b/sub");
             t.file("a/sub/inner", "only in a");
             t.link("a/toFolder", "sub");
             t.link("b/toFolder", "sub");
             t.link("a/dangling", "nowhere");
             t.link("b/dangling", "nowhere");
             t.link("a/danglingOneSide", "nowhere");
             t.file("b/danglingOneSide", "x");
             t.link("a/linkVersusFile", "target");
             t.file("b/linkVersusFile", "one");
         }},
        {"Loop",
         [](FolderTrees& t) {
             t.link("a/loop", ".");
             t.link("b/loop", ".");
             t.folder("a/d");
             t.folder("b/d");
             t.link("a/d/up", "..");
             t.link("b/d/up", "..");
             t.both("file", "same");
         }},
        {"LoopOnOneSide",
         [](FolderTrees& t) {
             t.link("a/loop", ".");
             t.folder("b/loop");
             t.folder("b/loop/loop");
             t.file("b/loop/loop/deep", "x");
         }},
        {"Fifos",
         [](FolderTrees& t) {
             t.fifo("a/pipe");
             t.fifo("b/pipe");
             t.fifo("a/pipeVersusFile");
             t.file("b/pipeVersusFile", "x");
             t.fifo("a/onlyPipe");
         }},
        {"HardLinks",
         [](FolderTrees& t) {
             t.file("a/shared", "the same file");
             t.hardLink("a/shared", "b/shared");
             t.file("a/twice", "x");
             t.hardLink("a/twice", "a/again");
             t.file("b/twice", "x");
             t.file("b/again", "y");
         }},
        {"Unreadable",
         [](FolderTrees& t) {
             t.both("locked", "same");
             t.mode("a/locked", 0);
             t.folder("a/closed");
             t.folder("b/closed");
             t.file("a/closed/inside", "x");
             t.mode("a/closed", 0);
             t.file("a/lockedOtherSize", "long");
             t.file("b/lockedOtherSize", "longer");
             t.mode("b/lockedOtherSize", 0);
         },
         true},
    };
}

// The ignore patterns' case, given to both programs as -x patterns.
inline void buildIgnored(FolderTrees& t)
{
    t.folder("a/.git");
    t.file("a/.git/config", "x");
    t.both("main.o", "1");
    t.file("b/main.o", "2");
    t.file("a/keep.c", "a");
    t.file("b/keep.c", "b");
    t.folder("a/src");
    t.folder("b/src");
    t.file("a/src/x.o", "x");
    t.folder("b/__pycache__");
}

// Whether the process can see files it cannot read (root reads everything).
inline bool canMeetUnreadable()
{
    return ::geteuid() != 0;
}

// The user "nobody" (65534), whom root can become to meet unreadable files.
constexpr uid_t kNobody = 65534;
constexpr gid_t kNoGroup = 65534;

// Runs work in a child process as nobody when this one is root (else as this user), and returns
// what work returned; the child writes it back through a pipe.
inline std::string runUnprivileged(const std::function<std::string()>& work)
{
    int channel[2];
    if (::pipe(channel) != 0)
        throw std::runtime_error("pipe failed");
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        if (::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(kNoGroup) != 0 || ::setuid(kNobody) != 0))
            ::_exit(3);
        const std::string result = work();
        const char* data = result.data();
        size_t left = result.size();
        while (left > 0) {
            const ssize_t written = ::write(channel[1], data, left);
            if (written <= 0)
                ::_exit(4);
            data += written;
            left -= size_t(written);
        }
        ::_exit(0);
    }
    ::close(channel[1]);
    std::string result;
    char buffer[4096];
    for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        result.append(buffer, size_t(got));
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("the unprivileged child failed");
    return result;
}

} // namespace zorvane::test
