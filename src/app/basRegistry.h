#pragma once

#include "app/RegRoot.h"

#include <QString>
#include <QStringList>

// The per-user settings store: named text values under "\"-separated keys. No operation throws
// or shows anything: a read that cannot be served gives the default, a write or deletion that
// fails leaves the store as it was.
namespace zorvane {

// The value's text cut at its first NUL, or the default when the key or value is missing, the
// value is not text, or its text is empty.
QString GetRegString(const RegRoot& root, const QString& strKeyPath, const QString& strValueName,
                     const QString& strDefault);

// Stores a text value, creating the key as needed and replacing any value of that name.
void SaveRegString(const RegRoot& root, const QString& strKeyPath, const QString& strValueName,
                   const QString& strText);

// Element 0 is the empty text; elements 1..n are "name = text" in creation order. A value that
// is not text is listed as "name = ".
QStringList GetRegValues(const RegRoot& root, const QString& strKeyPath);

// Removes the key with all its values; a missing key is no error.
void DeleteRegKey(const RegRoot& root, const QString& strKeyPath);

// The text up to its first NUL character.
QString TrimAtNull(const QString& strText);

} // namespace zorvane
