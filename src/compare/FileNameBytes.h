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

// The name made absolute against the current folder and cleaned of "." and ".." parts, keeping
// the bytes of both as decodeFileName does (QFileInfo::absoluteFilePath goes through Qt's own
// decoding and loses those that are not UTF-8).
QString absoluteFileName(const QString& name);

} // namespace zorvane
