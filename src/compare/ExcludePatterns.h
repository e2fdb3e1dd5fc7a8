#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zorvane {

// Names left out of a folder compare, as diff's -x/--exclude takes them: shell patterns
// (`*`, `?`, `[...]`) matched against an entry's own name (never its path), a leading dot
// matched like any other character.
class ExcludePatterns
{
  public:
    ExcludePatterns() = default;
    explicit ExcludePatterns(std::vector<std::string> patterns);

    bool excludes(const std::string& name) const;
    const std::vector<std::string>& patterns() const { return m_patterns; }

  private:
    std::vector<std::string> m_patterns;
};

} // namespace zorvane
