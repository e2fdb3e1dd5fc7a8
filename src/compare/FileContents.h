#pragma once

#include <array>
#include <memory>
#include <string>

namespace zorvane {

// Whether two files hold the same bytes, and what kept a side from being read.
struct ContentsVerdict
{
    bool same = false;
    std::array<int, 2> errors = {0, 0}; // errno per side of the open or read that failed, else 0

    bool readable() const { return errors[0] == 0 && errors[1] == 0; }
};

// Compares two files' bytes a chunk at a time, stopping at the first chunk that differs, so that
// no more than two chunks of either file are ever in memory. Both files are opened even when the
// first cannot be, so that each side's error is known. Reuses the buffer across calls (one per
// thread).
class FileContents
{
  public:
    ContentsVerdict compare(const std::string& path1, const std::string& path2);

  private:
    // Two chunks, left uninitialised: a small file touches only the pages it is read into.
    std::unique_ptr<char[]> m_buffer;
};

} // namespace zorvane
