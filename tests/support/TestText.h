#pragma once

#include <QString>

// A QString from a UTF-8 literal, short enough for tables of cases.
inline QString S(const char* text)
{
    return QString::fromUtf8(text);
}
