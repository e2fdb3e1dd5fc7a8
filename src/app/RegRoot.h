#pragma once

#include "store/StoreLocation.h"

namespace zorvane {

// The office code's name for the per-user folder, until it is handed its profile folder by its
// caller.
inline QString ZorvaneConfigDirectory()
{
    return StoreLocation::configDirectory();
}

} // namespace zorvane
