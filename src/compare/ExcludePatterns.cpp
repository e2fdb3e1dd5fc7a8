/*
 * Keeps a list of shell patterns and tests a name against them with fnmatch, stopping at the first
 * match; an empty list excludes nothing.
 */
#include "compare/ExcludePatterns.h"

#include <algorithm>

#include <fnmatch.h>

namespace zorvane {

ExcludePatterns::ExcludePatterns(std::vector<std::string> patterns)
    : m_patterns(std::move(patterns))
{
    std::erase(m_patterns, std::string());
}

bool ExcludePatterns::excludes(const std::string& name) const
{
    return std::any_of(m_patterns.begin(), m_patterns.end(), [&](const std::string& pattern) {
        return fnmatch(pattern.c_str(), name.c_str(), 0) == 0;
    });
}

} // namespace zorvane
