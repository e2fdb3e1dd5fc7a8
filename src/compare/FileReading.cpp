/*
 * Opens regular files, reads descriptors to their end and turns byte text into UTF-16 units. Errno
 * values become numbered failures that name the path. OpenedFile checks the path both before and
 * after opening it, and its failure must be looked at before its descriptor is used. The read
 * helpers report a failed read as an errno, which failureFromErrno can put into words.
 */
#include "compare/FileReading.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zorvane {

namespace {

constexpr int kOutOfMemory = 7;
constexpr int kFileNotFound = 53;
constexpr int kPermissionDenied = 70;
constexpr int kPathFileAccessError = 75;

ReadFailure failure(int number, std::string_view lead, std::string_view path,
                    std::string_view tail = {})
{
    std::string description;
    description.reserve(lead.size() + path.size() + tail.size());
    description.append(lead).append(path).append(tail);
    return {number, std::move(description)};
}

// Returns nothing for a regular file, so the result can be assigned straight to a failure field.
std::optional<ReadFailure> refuseUnlessRegular(mode_t mode, std::string_view path)
{
    if (S_ISREG(mode))
        return std::nullopt;
    return failure(kPathFileAccessError, "Path/File access error: ", path,
                   S_ISDIR(mode) ? " is a folder" : " is not a regular file");
}

// The path as the system takes it: not empty and without a zero byte.
std::optional<std::string> systemPath(std::string_view path)
{
    // A C string ends at its first zero byte, so such a path would reach the system shortened and
    // could name another file.
    if (path.empty() || path.find('\0') != path.npos)
        return std::nullopt;
    return std::string(path);
}

} // namespace

ReadFailure failureFromErrno(int error, std::string_view path)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return failure(kFileNotFound, "File not found: ", path);
    case EACCES:
    case EPERM:
        return failure(kPermissionDenied, "Permission denied: ", path);
    default:
        return failure(kPathFileAccessError, "Path/File access error: ", path,
                       " (" + std::generic_category().message(error) + ")");
    }
}

ReadFailure outOfMemoryFailure(std::string_view path, long long size)
{
    return failure(kOutOfMemory, "Out of memory: ", path,
                   " (" + std::to_string(size) + " bytes) is too large to read.");
}

OpenedFile::OpenedFile(std::string_view path)
{
    const std::optional<std::string> name = systemPath(path);
    struct stat info
    {
    };
    // A path the system cannot take is reported as not found, without asking the system.
    if (!name)
        failure = failureFromErrno(ENOENT, path);
    else if (::stat(name->c_str(), &info) != 0)
        failure = failureFromErrno(errno, path);
    else
        failure = refuseUnlessRegular(info.st_mode, path);
    if (failure)
        return;
    fd = ::open(name->c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        failure = failureFromErrno(errno, path);
    else if (::fstat(fd, &info) != 0)
        failure = failureFromErrno(errno, path);
    else
        failure = refuseUnlessRegular(info.st_mode, path);
    size = qsizetype(info.st_size);
}

OpenedFile::~OpenedFile()
{
    if (fd >= 0)
        ::close(fd);
}

bool isNullDevice(std::string_view path)
{
    struct stat info
    {
    };
    struct stat null
    {
    };
    const std::optional<std::string> name = systemPath(path);
    // Compares device numbers rather than paths, so a link to the null device counts too.
    return name && ::stat(name->c_str(), &info) == 0 && S_ISCHR(info.st_mode) &&
           ::stat("/dev/null", &null) == 0 && S_ISCHR(null.st_mode) && info.st_rdev == null.st_rdev;
}

qsizetype readSome(int fd, char* buffer, qsizetype size)
{
    for (;;) {
        const ssize_t got = ::read(fd, buffer, size_t(size));
        if (got >= 0)
            return got;
        // The errno goes back negated, so one return value holds both counts and errors without
        // overlap.
        if (errno != EINTR)
            return -errno;
    }
}

int readRest(int fd, qsizetype expectedMore, UnfilledVector<char>& bytes)
{
    auto filled = qsizetype(bytes.size());
    // One byte beyond what is expected, so that the read that finds the end needs no growing.
    bytes.resize(size_t(filled + std::max<qsizetype>(expectedMore, 0) + 1));
    for (;;) {
        // A full buffer must grow before the next read: asking for no bytes returns 0, which would
        // pass for the end of the file.
        if (filled == qsizetype(bytes.size()))
            bytes.resize(bytes.size() * 2);
        const qsizetype got = readSome(fd, bytes.data() + filled, qsizetype(bytes.size()) - filled);
        // On failure the vector keeps its enlarged size, so what it holds past the bytes read has
        // no meaning.
        if (got < 0)
            return int(-got);
        if (got == 0)
            break;
        filled += got;
    }
    // Drops the spare room. With 100 bytes expected in an empty vector, it grows to 101, one read
    // takes 100, the next returns 0, and it shrinks to 100.
    bytes.resize(size_t(filled));
    return 0;
}

bool isAscii(std::string_view bytes)
{
    const char* const data = bytes.data();
    const auto size = qsizetype(bytes.size());
    qsizetype i = 0;
#if defined(__SSE2__)
    // Gathers all blocks with OR and tests the top bits once at the end, so the loop has no branch
    // on the data.
    __m128i high = _mm_setzero_si128();
    for (; i + 16 <= size; i += 16)
        high = _mm_or_si128(high, _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i)));
    if (_mm_movemask_epi8(high) != 0)
        return false;
#endif
    uint8_t rest = 0;
    // Takes the last bytes short of a block of 16, or all of them without SSE2. One byte from 0x80
    // up keeps the top bit set: 0x61 | 0xC3 is 0xE3. Empty input counts as ASCII.
    for (; i < size; ++i)
        rest |= uint8_t(data[i]);
    return rest < 0x80;
}

// The text must have room for one unit per byte.
void widenInto(std::string_view bytes, char16_t* text)
{
    const char* const in = bytes.data();
    const auto size = qsizetype(bytes.size());
    qsizetype i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= size; i += 16) {
        const __m128i sixteen = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        // Interleaving with zeros puts a zero high byte after each byte, which in little-endian
        // order is the unit of the same value: 0x41 becomes 0x0041.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(text + i), _mm_unpacklo_epi8(sixteen, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(text + i + 8),
                         _mm_unpackhi_epi8(sixteen, zero));
    }
#endif
    for (; i < size; ++i)
        text[i] = uint8_t(in[i]);
}

} // namespace zorvane
