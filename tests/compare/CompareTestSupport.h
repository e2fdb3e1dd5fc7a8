/*
 * Renders compare results and raw text as printable ASCII for test failure messages. GoogleTest
 * finds the PrintTo overloads by argument-dependent lookup, so they must stay in the namespace of
 * the types they print.
 */
#pragma once

#include "compare/CompareResult.h"

#include <QString>

#include <ostream>

// Readable failure output for compare results, and texts shown with their controls visible.
namespace zorvane {

inline std::string visible(const QString& text)
{
    std::string shown;
    for (const QChar c : text) {
        if (c == u'\r')
            shown += "\\r";
        else if (c == u'\n')
            shown += "\\n";
        else if (c.unicode() < 0x20 || c.unicode() > 0x7E)
            shown += "\\u{" + QString::number(c.unicode(), 16).toStdString() + "}";
        else
            shown += char(c.unicode());
    }
    return shown;
}

inline void PrintTo(const FileCompareResult& file, std::ostream* os)
{
    *os << "{lines " << file.lineCount << ", runs " << file.runs << ", unmatched [";
    // Entry i of highlights belongs to entry i of unmatched, so highlights must be at least as
    // long.
    for (size_t i = 0; i < file.unmatched.size(); ++i)
        *os << (i ? " " : "") << file.unmatched[i] << "@" << file.highlights[i].start << "+"
            << file.highlights[i].length;
    *os << "]}";
}

inline void PrintTo(const CompareResult& result, std::ostream* os)
{
    PrintTo(result.files[0], os);
    *os << " ";
    PrintTo(result.files[1], os);
    *os << " \"" << result.message << "\"";
}

} // namespace zorvane
