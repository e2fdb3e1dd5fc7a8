#pragma once

#include <QString>

// texts divided into fields by a delimiter text, fields numbered from 1. Occurrences of the
// delimiter are found left to right and never overlap; k occurrences make k + 1 fields.
// The delimiter must not be empty.
namespace zorvane {

qsizetype fieldCount(const QString& text, const QString& delimiter);

// Field n, or the empty text when the text has fewer than n fields.
QString field(const QString& text, const QString& delimiter, qsizetype number);

// A last of 0 stands for first. For a non-zero last, the fields first to last are joined with the
// delimiter (fields past the end count as empty); a last below first gives the empty text.
QString fields(const QString& text, const QString& delimiter, qsizetype first, qsizetype last);

// The text with field n replaced; missing fields are added empty.
QString replaceField(const QString& text, const QString& delimiter, qsizetype number,
                     const QString& newField);

} // namespace zorvane
