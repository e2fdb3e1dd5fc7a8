#include "compare/FileContents.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace zorvane {

namespace {

// Large enough that most source files are read in one call, small enough that the two chunks
// stay in the processor's cache and touch few pages of memory.
constexpr size_t kChunkBytes = size_t(64) << 10;

// A descriptor closed on every path.
class OpenFile
{
  public:
    explicit OpenFile(const std::string& path)
        : m_fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY))
    {
        if (m_fd < 0)
            m_error = errno;
    }
    ~OpenFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    int fd() const { return m_fd; }
    int error() const { return m_error; }

    // Fills the buffer up to its size or the end of the file; the bytes read, or -1 (see error).
    ssize_t fill(char* buffer, size_t size)
    {
        size_t filled = 0;
        while (filled < size) {
            const ssize_t got = ::read(m_fd, buffer + filled, size - filled);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0) {
                m_error = errno;
                return -1;
            }
            if (got == 0)
                break;
            filled += size_t(got);
        }
        return ssize_t(filled);
    }

  private:
    int m_fd = -1;
    int m_error = 0;
};

} // namespace

ContentsVerdict FileContents::compare(const std::string& path1, const std::string& path2)
{
    ContentsVerdict verdict;
    OpenFile first(path1);
    OpenFile second(path2);
    verdict.errors = {first.error(), second.error()};
    if (!verdict.readable())
        return verdict;
    if (!m_buffer)
        m_buffer.reset(new char[2 * kChunkBytes]);
    char* const one = m_buffer.get();
    char* const two = one + kChunkBytes;
    for (;;) {
        const ssize_t got1 = first.fill(one, kChunkBytes);
        const ssize_t got2 = second.fill(two, kChunkBytes);
        verdict.errors = {first.error(), second.error()};
        if (!verdict.readable())
            return verdict;
        if (got1 != got2 || std::memcmp(one, two, size_t(got1)) != 0)
            return verdict;
        if (size_t(got1) < kChunkBytes) {
            verdict.same = true;
            return verdict;
        }
    }
}

} // namespace zorvane
