#pragma once

#include <cstddef>
#include <memory>

namespace zorvane {

// A regular file mapped into memory read-only, so that a large file is read without being copied
// into fresh memory (which the kernel would first have to clear). Should another program cut the
// file short while it is mapped, reading the lost part would raise SIGBUS; the program's handler
// of it (see guardMappedFiles in the program's process set-up) has mendFault put a page of zeros
// there instead, and wasCutShort() tells so, for the caller to report. It tells so as well once the
// file is shorter than what was mapped, before any lost page is read. Files are mapped only in a
// process that said it has such a handler (allowMapping); elsewhere map() gives null and the
// caller reads the file instead.
class MappedFile
{
  public:
    // The first size bytes of the open file, or null when they cannot be mapped (or mapping is not
    // allowed).
    static std::shared_ptr<const MappedFile> map(int fd, size_t size);

    // Tells that the process's SIGBUS handler passes its faults to mendFault: files may be mapped
    // from now on.
    static void allowMapping();
    // For a SIGBUS handler: a fault at the address, in a page of a mapped file that no longer
    // exists, has that page replaced by one of zeros and its mapping marked cut short; true then,
    // false for any other address. Safe to call in a signal handler.
    static bool mendFault(const void* address) noexcept;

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
    int m_slot; // in the table of mappings that mendFault knows
    int m_fd;   // the file, kept open to see its size now; -1 when it could not be kept
};

} // namespace zorvane
