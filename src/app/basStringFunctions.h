#pragma once

#include <QString>

// Texts divided into fields by a delimiter text, fields numbered from 1. Occurrences of the
// delimiter are found left to right and never overlap; k occurrences make k + 1 fields.
// The delimiter must not be empty.
namespace zorvane {

qsizetype CountFields(const QString& strText, const QString& strDelimiter);

// Field n, or the empty text when the text has fewer than n fields.
QString GetField(const QString& strText, const QString& strDelimiter, qsizetype intFieldNumber);

// A last of 0 stands for first. For a non-zero last, the fields first to last are joined with the
// delimiter (fields past the end count as empty); a last below first gives the empty text.
QString GetFields(const QString& strText, const QString& strDelimiter, qsizetype intFirst,
                  qsizetype intLast);

// The text with field n replaced; missing fields are added empty.
QString ReplaceField(const QString& strText, const QString& strDelimiter, qsizetype intFieldNumber,
                     const QString& strNewField);

} // namespace zorvane
