/*
 * Compares the extents an ELF header claims with the size of the file on disk, without mapping
 * anything. moduleFileProblem reads the header, checks that both tables fit, then reads the
 * program headers and checks each loadable segment; the first misfit ends the check with a text
 * saying why. Descriptor closes the file on every return.
 */
#include "app/ModuleFileCheck.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zorvane {

namespace {

// An open file, closed on leaving.
class Descriptor
{
  public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }

  private:
    int m_fd;
};

bool readAt(int fd, void* into, size_t size, uint64_t offset)
{
    // A short read counts as failure, as does an error, which pread reports as -1.
    return ::pread(fd, into, size, off_t(offset)) == ssize_t(size);
}

// Whether [offset, offset + count * size) lies within a file of fileSize bytes, without overflow.
bool within(uint64_t offset, uint64_t count, uint64_t size, uint64_t fileSize)
{
    // Dividing the room left avoids a product that could wrap: with 1000 bytes, offset 900 and
    // entries of 56, 100 / 56 leaves room for 1, so a count of 2 fails. The offset test comes
    // first to keep the subtraction from wrapping.
    if (offset > fileSize || (size != 0 && count > (fileSize - offset) / size))
        return false;
    return true;
}

std::string cutShort(uint64_t fileSize, uint64_t needed)
{
    return "the file is cut short (" + std::to_string(fileSize) + " bytes, its headers need " +
           std::to_string(needed) + ")";
}

} // namespace

std::optional<std::string> moduleFileProblem(const std::string& path)
{
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat info
    {
    };
    // If open failed, fstat is not called, so errno still holds open's reason.
    if (file.get() < 0 || ::fstat(file.get(), &info) != 0)
        return std::string(std::strerror(errno));
    const auto fileSize = uint64_t(info.st_size);
    Elf64_Ehdr header{};
    if (!readAt(file.get(), &header, sizeof header, 0) ||
        std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0)
        return std::nullopt; // not ELF: the loader says so
    if (header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_phentsize != sizeof(Elf64_Phdr))
        return std::string("the file is not a 64-bit library");
    if (!within(header.e_phoff, header.e_phnum, sizeof(Elf64_Phdr), fileSize))
        return cutShort(fileSize, header.e_phoff + uint64_t(header.e_phnum) * sizeof(Elf64_Phdr));
    if (!within(header.e_shoff, header.e_shnum, header.e_shentsize, fileSize))
        return cutShort(fileSize, header.e_shoff + uint64_t(header.e_shnum) * header.e_shentsize);
    std::vector<Elf64_Phdr> segments(header.e_phnum);
    if (!readAt(file.get(), segments.data(), segments.size() * sizeof(Elf64_Phdr), header.e_phoff))
        return cutShort(fileSize, header.e_phoff + segments.size() * sizeof(Elf64_Phdr));
    for (const Elf64_Phdr& segment : segments) {
        // Only PT_LOAD segments are mapped. p_filesz counts, not p_memsz, as the zero-filled tail
        // of a segment takes no bytes in the file.
        if (segment.p_type == PT_LOAD && !within(segment.p_offset, 1, segment.p_filesz, fileSize))
            return cutShort(fileSize, segment.p_offset + segment.p_filesz);
    }
    return std::nullopt;
}

} // namespace zorvane
