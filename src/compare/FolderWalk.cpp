#include "compare/FolderWalk.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zorvane {

struct FolderWalk::Listed
{
    std::string name;
    EntrySide side;
};

namespace {

EntryType typeOf(mode_t mode)
{
    if (S_ISREG(mode))
        return EntryType::Regular;
    if (S_ISDIR(mode))
        return EntryType::Folder;
    if (S_ISLNK(mode))
        return EntryType::Link;
    if (S_ISFIFO(mode))
        return EntryType::Fifo;
    if (S_ISSOCK(mode))
        return EntryType::Socket;
    if (S_ISBLK(mode))
        return EntryType::BlockDevice;
    if (S_ISCHR(mode))
        return EntryType::CharDevice;
    return EntryType::Other;
}

void takeStatus(const struct stat& status, EntrySide& side)
{
    side.type = typeOf(status.st_mode);
    side.size = status.st_size;
    side.modified = std::int64_t(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
    side.device = status.st_dev;
    side.inode = status.st_ino;
}

std::string joined(const std::string& folder, const std::string& name)
{
    return folder.empty() ? name : folder + '/' + name;
}

std::string resolved(const std::string& path, int& error)
{
    std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
    if (!real) {
        error = errno;
        return {};
    }
    return real.get();
}

// A folder stream closed on every path.
struct FolderCloser
{
    void operator()(DIR* folder) const { ::closedir(folder); }
};
using OpenFolder = std::unique_ptr<DIR, FolderCloser>;

constexpr size_t kEntriesReserved = size_t(1) << 15;

bool isDot(const char* name)
{
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

} // namespace

EntryState stateFromListing(const FolderEntry& entry)
{
    const EntrySide& one = entry.sides[0];
    const EntrySide& two = entry.sides[1];
    if (!two.present())
        return EntryState::OnlyIn1;
    if (!one.present())
        return EntryState::OnlyIn2;
    if (one.error != 0 || two.error != 0)
        return EntryState::Unreadable;
    if (one.device == two.device && one.inode == two.inode)
        return EntryState::Identical; // one file seen from both sides
    if (one.type == EntryType::Folder && two.type == EntryType::Folder)
        return EntryState::Identical; // until something under it differs
    if (one.type != two.type)
        return EntryState::TypesDiffer;
    switch (one.type) {
    case EntryType::Regular:
        // Sizes that differ decide, except where a size of 0 may not be the file's (as diff).
        if (one.size != two.size && one.size > 0 && two.size > 0)
            return EntryState::Different;
        return EntryState::Pending;
    case EntryType::Link:
        return one.linkTarget == two.linkTarget ? EntryState::Identical : EntryState::Different;
    default:
        return EntryState::NotCompared;
    }
}

FolderWalk::FolderWalk(std::array<std::string, 2> roots, const ExcludePatterns& excluded,
                       bool intoOneSided, Hooks hooks)
    : m_roots(std::move(roots)), m_excluded(excluded), m_intoOneSided(intoOneSided),
      m_hooks(std::move(hooks))
{
    for (int side = 0; side < 2; ++side) {
        int error = 0;
        m_realRoots[size_t(side)] = resolved(m_roots[size_t(side)], error);
    }
}

std::string FolderWalk::sidePath(int side, const std::string& relative) const
{
    return folderSidePath(m_roots[size_t(side)], relative);
}

std::string folderSidePath(const std::string& root, const std::string& relative)
{
    if (relative.empty())
        return root;
    size_t kept = root.find_last_not_of('/');
    kept = kept == root.npos ? 0 : kept + 1; // a root of slashes only is "/"
    return root.substr(0, kept) + '/' + relative;
}

bool FolderWalk::cancelled() const
{
    return m_hooks.cancel && m_hooks.cancel->load(std::memory_order_relaxed);
}

EntrySide FolderWalk::statRoot(int side) const
{
    EntrySide root;
    struct stat status;
    if (::stat(m_roots[size_t(side)].c_str(), &status) != 0) {
        root.type = EntryType::Other;
        root.error = errno;
    } else {
        takeStatus(status, root);
    }
    return root;
}

bool FolderWalk::run(std::vector<FolderEntry>& entries)
{
    m_entries = &entries;
    entries.clear();
    // Room for a large source tree at once: the pages are touched only as rows fill them, where
    // growing by doubling would copy every row (and touch fresh pages) at each step.
    entries.reserve(kEntriesReserved);
    m_leftOut = 0;
    FolderEntry root;
    root.sides = {statRoot(0), statRoot(1)};
    root.state = stateFromListing(root);
    entries.push_back(std::move(root));
    if (m_hooks.found)
        m_hooks.found(0, entries[0]);
    enterIfFolder(0);
    entries[0].end = std::int32_t(entries.size());
    return !cancelled();
}

// Reads a name's status without following it; a symbolic link is then followed when it leads
// inside the folder, else kept as a link.
void FolderWalk::readEntry(int side, int folder, const std::string& path, Listed& listed) const
{
    struct stat status;
    if (::fstatat(folder, listed.name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        listed.side.type = EntryType::Other;
        listed.side.error = errno;
        return;
    }
    takeStatus(status, listed.side);
    if (listed.side.type != EntryType::Link)
        return;
    std::string target(size_t(status.st_size > 0 ? status.st_size : PATH_MAX), '\0');
    const ssize_t length = ::readlinkat(folder, listed.name.c_str(), target.data(), target.size());
    target.resize(length > 0 ? size_t(length) : 0);
    listed.side.linkTarget = std::move(target);
    int error = 0;
    if (!leadsInside(side, path, error)) {
        listed.side.error = error; // a link that leads nowhere cannot be read, as diff says
        return;
    }
    if (::fstatat(folder, listed.name.c_str(), &status, 0) != 0) {
        listed.side.error = errno;
        return;
    }
    takeStatus(status, listed.side);
    listed.side.throughLink = true;
}

// Whether the link at path resolves to its own root or something under it. A link that cannot be
// resolved (dangling, a loop of links, a folder that cannot be searched) is not followed, and its
// error kept: diff reports it as trouble too.
bool FolderWalk::leadsInside(int side, const std::string& path, int& error) const
{
    const std::string target = resolved(path, error);
    const std::string& root = m_realRoots[size_t(side)];
    if (target.empty() || root.empty())
        return false;
    if (root == "/")
        return true;
    return target == root ||
           (target.size() > root.size() && target.compare(0, root.size(), root) == 0 &&
            target[root.size()] == '/');
}

// Lists a folder of one side: its names but those left out, sorted by their bytes, with their
// status. Returns 0 or the errno of a folder that cannot be read.
int FolderWalk::list(int side, const std::string& relative, std::vector<Listed>& names)
{
    const std::string path = sidePath(side, relative);
    OpenFolder folder(::opendir(path.c_str()));
    if (!folder)
        return errno;
    const int fd = ::dirfd(folder.get());
    for (;;) {
        errno = 0; // readdir's end and its failure differ only in errno
        const dirent* next = ::readdir(folder.get());
        if (!next)
            break;
        if (isDot(next->d_name))
            continue;
        Listed listed{next->d_name, {}};
        if (m_excluded.excludes(listed.name)) {
            listed.side.type = EntryType::Absent; // left out, counted when merged
            names.push_back(std::move(listed));
            continue;
        }
        readEntry(side, fd, path + '/' + listed.name, listed);
        names.push_back(std::move(listed));
    }
    if (errno != 0)
        return errno;
    std::sort(names.begin(), names.end(),
              [](const Listed& a, const Listed& b) { return a.name < b.name; });
    return 0;
}

bool FolderWalk::isLoop(size_t index) const
{
    const FolderEntry& entry = (*m_entries)[index];
    bool looped = true;
    for (size_t side = 0; side < 2; ++side) {
        const EntrySide& one = entry.sides[side];
        if (!one.present())
            continue;
        const FileId id{one.device, one.inode};
        looped = looped && std::find(m_ancestors[side].begin(), m_ancestors[side].end(), id) !=
                               m_ancestors[side].end();
    }
    return looped;
}

// Walks under an entry that is a folder on both sides, or on one side when the walk lists what is
// under a folder on one side only.
void FolderWalk::enterIfFolder(size_t index)
{
    const FolderEntry& entry = (*m_entries)[index];
    const bool oneSided = entry.state == EntryState::OnlyIn1 || entry.state == EntryState::OnlyIn2;
    const bool enter = entry.isFolderPair() && entry.state == EntryState::Identical &&
                       !(entry.sides[0].device == entry.sides[1].device &&
                         entry.sides[0].inode == entry.sides[1].inode);
    const bool enterOne =
        oneSided && m_intoOneSided && entry.sides[0].error == 0 && entry.sides[1].error == 0 &&
        (entry.sides[0].type == EntryType::Folder || entry.sides[1].type == EntryType::Folder);
    if (!enter && !enterOne)
        return;
    if (isLoop(index)) {
        (*m_entries)[index].state = EntryState::Loop;
        return;
    }
    for (size_t side = 0; side < 2; ++side)
        if (entry.sides[side].present())
            m_ancestors[side].emplace_back(entry.sides[side].device, entry.sides[side].inode);
    descend(index);
    for (size_t side = 0; side < 2; ++side)
        if ((*m_entries)[index].sides[side].present())
            m_ancestors[side].pop_back();
}

void FolderWalk::descend(size_t index)
{
    std::array<std::vector<Listed>, 2> names;
    const std::string relative = (*m_entries)[index].path;
    bool readable = true;
    for (int side = 0; side < 2; ++side) {
        EntrySide& folder = (*m_entries)[index].sides[size_t(side)];
        if (!folder.present())
            continue;
        folder.error = list(side, relative, names[size_t(side)]);
        readable = readable && folder.error == 0;
    }
    if (!readable) {
        (*m_entries)[index].state = EntryState::Unreadable;
        return;
    }
    addChildren(index, names);
}

// Adds the union of both listings under the entry, in order of their names, walking into each
// folder before the next name (so that a folder's subtree follows it).
void FolderWalk::addChildren(size_t index, std::array<std::vector<Listed>, 2>& names)
{
    const std::string folderPath = (*m_entries)[index].path;
    const std::int32_t depth = (*m_entries)[index].depth + 1;
    size_t at0 = 0;
    size_t at1 = 0;
    while ((at0 < names[0].size() || at1 < names[1].size()) && !cancelled()) {
        const bool take0 = at0 < names[0].size() &&
                           (at1 == names[1].size() || names[0][at0].name <= names[1][at1].name);
        const bool take1 = at1 < names[1].size() &&
                           (at0 == names[0].size() || names[1][at1].name <= names[0][at0].name);
        Listed* listed0 = take0 ? &names[0][at0++] : nullptr;
        Listed* listed1 = take1 ? &names[1][at1++] : nullptr;
        const Listed& any = listed0 ? *listed0 : *listed1;
        if (!(listed0 && listed0->side.present()) && !(listed1 && listed1->side.present())) {
            ++m_leftOut; // left out by the patterns (on every side that has it)
            continue;
        }
        FolderEntry child;
        child.path = joined(folderPath, any.name);
        child.parent = std::int32_t(index);
        child.depth = depth;
        if (listed0)
            child.sides[0] = std::move(listed0->side);
        if (listed1)
            child.sides[1] = std::move(listed1->side);
        child.state = stateFromListing(child);
        const size_t childIndex = m_entries->size();
        m_entries->push_back(std::move(child));
        const FolderEntry& added = (*m_entries)[childIndex];
        if (m_hooks.found)
            m_hooks.found(childIndex, added);
        if (added.state == EntryState::Pending && m_hooks.contentsWanted)
            m_hooks.contentsWanted(childIndex, {sidePath(0, added.path), sidePath(1, added.path)});
        enterIfFolder(childIndex);
        (*m_entries)[childIndex].end = std::int32_t(m_entries->size());
    }
}

} // namespace zorvane
