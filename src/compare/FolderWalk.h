#pragma once

#include "compare/ExcludePatterns.h"
#include "compare/FolderEntry.h"
#include "compare/Sizes.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace zorvane {

// Walks two folders side by side and lists the union of their names as FolderEntry rows, in walk
// order. It reads names and their status only; two regular files of one size are left Pending
// and handed to contentsWanted, whose verdict the caller applies. Symbolic links are followed
// only where they lead inside their own folder; a folder met again among its own ancestors on
// both sides is a Loop and not entered; FIFOs, sockets and devices are listed, never opened.
class FolderWalk
{
  public:
    struct Hooks
    {
        // A Pending entry: the paths of its two files, for their contents to be compared.
        std::function<void(size_t index, std::array<std::string, 2> paths)> contentsWanted;
        // An entry listed (its state as far as the walk knows it).
        std::function<void(size_t index, const FolderEntry& entry)> found;
        const std::atomic<bool>* cancel = nullptr;
    };

    // roots as given (bytes); intoOneSided also lists what is under a folder found on one side
    // only (the window shows it; diff's listing stops at the folder).
    FolderWalk(std::array<std::string, 2> roots, const ExcludePatterns& excluded, bool intoOneSided,
               Hooks hooks);

    // Walks into entries, which it clears first. False when cancelled.
    bool run(std::vector<FolderEntry>& entries);

    // How many names were left out by the patterns (a name on both sides counts once).
    qsizetype leftOut() const { return m_leftOut; }

    // The path of an entry's side (see folderSidePath).
    std::string sidePath(int side, const std::string& relative) const;

  private:
    struct Listed; // a name as one side lists it
    using FileId = std::pair<std::uint64_t, std::uint64_t>;

    bool cancelled() const;
    EntrySide statRoot(int side) const;
    int list(int side, const std::string& relative, std::vector<Listed>& names);
    void readEntry(int side, int folder, const std::string& path, Listed& listed) const;
    void descend(size_t index);
    void addChildren(size_t index, std::array<std::vector<Listed>, 2>& names);
    void enterIfFolder(size_t index);
    bool isLoop(size_t index) const;
    bool leadsInside(int side, const std::string& path, int& error) const;

    std::array<std::string, 2> m_roots;
    std::array<std::string, 2> m_realRoots; // resolved, for telling where a link leads
    const ExcludePatterns& m_excluded;
    bool m_intoOneSided;
    Hooks m_hooks;
    std::vector<FolderEntry>* m_entries = nullptr;
    std::array<std::vector<FileId>, 2> m_ancestors; // the folders being walked, per side
    qsizetype m_leftOut = 0;
};

// The path of an entry under a root as the system takes it (and diff names it): the root as given
// for the root itself, else the root without its trailing slashes, a slash and the relative path.
std::string folderSidePath(const std::string& root, const std::string& relative);

// The state of an entry from its two sides' listing alone: Pending where the contents decide.
EntryState stateFromListing(const FolderEntry& entry);

} // namespace zorvane
