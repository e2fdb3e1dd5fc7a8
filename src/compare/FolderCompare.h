#pragma once

#include "compare/ExcludePatterns.h"
#include "compare/FileContents.h"
#include "compare/FolderEntry.h"
#include "compare/Sizes.h"

#include <array>
#include <atomic>
#include <string>
#include <vector>

namespace zorvane {

// Two folders compared: the union of their names in walk order (see FolderEntry).
struct FolderComparison
{
    std::array<std::string, 2> roots; // as given
    std::vector<FolderEntry> entries; // the first is the two roots themselves
    qsizetype leftOut = 0;            // names left out by the patterns
    bool cancelled = false;

    // The path of an entry's side, as diff names it (see folderSidePath).
    std::string sidePath(int side, const FolderEntry& entry) const;
};

struct FolderCompareOptions
{
    ExcludePatterns excluded;
    bool intoOneSided = false; // also list what is under a folder on one side only
};

// What a compare in progress tells as it goes, for a window that shows rows as they are known.
// Calls come from the compare's threads, found from one, decided from any (never two at once).
class FolderCompareObserver
{
  public:
    virtual ~FolderCompareObserver() = default;
    // An entry listed; a Pending one is decided later.
    virtual void found(size_t index, const FolderEntry& entry) = 0;
    // A Pending entry's contents compared: Identical, Different or Unreadable (the errors).
    virtual void decided(size_t index, EntryState state, const ContentsVerdict& verdict) = 0;
};

// Compares two folders: walks both, and compares the contents of files whose sizes agree on
// a second thread while the walk goes on, the walking thread joining in once it is done. Folders
// end up Different when anything under them is not Identical. A set cancel stops the walk and
// the comparing soon; the result then says cancelled and holds what was done.
FolderComparison compareFolders(const std::array<std::string, 2>& roots,
                                const FolderCompareOptions& options,
                                FolderCompareObserver* observer = nullptr,
                                const std::atomic<bool>* cancel = nullptr);

// The state an entry's contents verdict gives it.
EntryState stateFromContents(const ContentsVerdict& verdict);

} // namespace zorvane
