#pragma once

#include "compare/FileNameUnits.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace zorvane {

// File names as QStrings, keeping their bytes as decodeFileNameUnits does;
// encodeFileName(decodeFileName(b)) == b for all bytes b. (Qt 6 itself decodes names as UTF-8
// and turns every other byte into U+FFFD, so such a name no longer reaches its file.)
QString decodeFileName(QByteArrayView bytes);
QByteArray encodeFileName(QStringView name);

} // namespace zorvane
