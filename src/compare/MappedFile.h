#pragma once

#include <cstddef>
#include <memory>

namespace zorvane {

// A regular file mapped into memory read-only, so that a large file is read without being copied
// into fresh memory (which the kernel would first have to clear). Should another program cut the
// file short while it is mapped, reading the lost part would end the program with SIGBUS; here
// the lost pages read as zeros instead, and wasCutShort() tells so, for the caller to report. It
// tells so as well once the file is shorter than what was mapped, before any lost page is read.
class MappedFile
{
  public:
    // The first size bytes of the open file, or null when they cannot be mapped.
    static std::shared_ptr<const MappedFile> map(int fd, size_t size);

    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    const char* data() const { return m_data; }
    size_t size() const { return m_size; }
    bool wasCutShort() const;

  private:
    MappedFile(char* data, size_t size, int slot, int fd)
        : m_data(data), m_size(size), m_slot(slot), m_fd(fd)
    {
    }

    char* m_data;
    size_t m_size;
    int m_slot; // in the table of mappings the SIGBUS handler knows
    int m_fd;   // the file, kept open to see its size now; -1 when it could not be kept
};

} // namespace zorvane
