#pragma once

#include <QString>

namespace zorvane {

// A folder that no other user can change or swap: it and every folder above it, from the root
// down, may be written only by this user or by root, except root's sticky folders (such as /tmp),
// in which no one else can rename or remove what belongs to this user. The walk goes by file
// descriptor, one name at a time and following no link, so what is checked is what the path leads
// to; and since no other user may change any folder on it, it keeps leading there.
class PrivateFolder
{
  public:
    // Why a folder on the path is refused: what is wrong, and whether another user could change
    // it (otherwise it could not be made or opened).
    struct Refusal
    {
        QString reason;
        bool unsafe = true;
    };

    // Makes dir (and any missing parents, each for this user only) and checks the walk to it; dir
    // itself must belong to this user. Returns the path walked, absolute and without links, for
    // use instead of dir; throws Refusal.
    static QString make(const QString& dir);
};

} // namespace zorvane
