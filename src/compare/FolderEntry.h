#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zorvane {

// What a name in one of the two folders is. A symbolic link whose target lies inside its own
// folder is what it points to (seen through the link); one leading out of the folder, or to
// nothing, stays a Link and is never followed.
enum class EntryType : std::uint8_t {
    Absent, // the name is not on this side
    Regular,
    Folder,
    Link,
    Fifo,
    Socket,
    BlockDevice,
    CharDevice,
    Other,
};

// One side of an entry: its type and what the system says of it.
struct EntrySide
{
    EntryType type = EntryType::Absent;
    int error = 0;             // errno of what could not be read (the name, the folder, the file)
    std::int64_t size = 0;     // bytes, as listed
    std::int64_t modified = 0; // modification time, nanoseconds since the epoch
    std::uint64_t device = 0;  // with inode: the same file seen twice (a hard link, a loop)
    std::uint64_t inode = 0;
    bool throughLink = false; // reached through a symbolic link inside the folder
    std::string linkTarget;   // a symbolic link's own text, followed or not

    bool present() const { return type != EntryType::Absent; }
};

// What the comparison found for an entry. Folders are Identical when everything under them is,
// else Different (they hold differences).
enum class EntryState : std::uint8_t {
    Pending, // both files are regular and of one size: their contents are still being compared
    Identical,
    Different,
    OnlyIn1,
    OnlyIn2,
    TypesDiffer, // e.g. a file on one side, a folder on the other
    NotCompared, // FIFOs, sockets, devices: listed, never opened
    Unreadable,  // see the sides' error
    Loop,        // a folder that is its own ancestor on both sides
};

// One row of the union of both folders. Entries are kept in walk order (a folder, then
// everything under it, names sorted by their bytes), so that a folder's subtree is the entries
// from it up to its end.
struct FolderEntry
{
    std::string path;         // relative to the compared folders, '/'-separated; empty for them
    std::int32_t parent = -1; // index of the folder holding it; -1 for the compared folders
    std::int32_t depth = 0;   // 0 for the compared folders
    std::int32_t end = 0;     // one past the last entry under it
    std::array<EntrySide, 2> sides;
    EntryState state = EntryState::Pending;

    std::string_view name() const
    {
        const size_t slash = path.rfind('/');
        return slash == path.npos ? std::string_view(path)
                                  : std::string_view(path).substr(slash + 1);
    }
    bool isFolderPair() const
    {
        return sides[0].type == EntryType::Folder && sides[1].type == EntryType::Folder;
    }
};

// Whether the state counts as a difference (diff's exit status 1).
inline bool isDifference(EntryState state)
{
    return state != EntryState::Identical && state != EntryState::Pending &&
           state != EntryState::Unreadable && state != EntryState::Loop;
}

} // namespace zorvane
