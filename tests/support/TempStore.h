#pragma once

#include "app/RegRoot.h"

#include <QTemporaryDir>

// A settings store on a fresh temporary folder, removed with the fixture.
struct TempStore
{
    QTemporaryDir dir;
    zorvane::RegRoot root{dir.path() + QStringLiteral("/cfg/settings.db")};
};
