#pragma once

#include "compare/HugePageAllocator.h"
#include "compare/Sizes.h"

#include <optional>
#include <string>
#include <string_view>

namespace zorvane {

// Why a file could not be read: 7 out of memory, 53 not found, 70 permission denied, 75 access;
// the description names the file (its path's bytes as given) and the reason.
struct ReadFailure
{
    int errorNumber = 0;
    std::string description;
};

ReadFailure failureFromErrno(int error, std::string_view path);
// "Out of memory: <path> (<size> bytes) is too large to read."
ReadFailure outOfMemoryFailure(std::string_view path, long long size);

// An open regular file, or why there is none; closes the file when it goes. The path is checked
// before it is opened, and the open does not wait (O_NONBLOCK), so a file swapped for a FIFO in
// between cannot hang the read. Only regular files are opened: a FIFO or a device could block or
// never end.
struct OpenedFile
{
    explicit OpenedFile(std::string_view path);
    ~OpenedFile();
    OpenedFile(const OpenedFile&) = delete;
    OpenedFile& operator=(const OpenedFile&) = delete;

    int fd = -1;
    qsizetype size = 0;
    std::optional<ReadFailure> failure;
};

// The null device, which reads as an empty file: git hands it over for the missing side of a file
// that was added or deleted. Any other device is still refused.
bool isNullDevice(std::string_view path);

// Reads once into the buffer, retried when interrupted; the count, 0 at the end, or -errno.
qsizetype readSome(int fd, char* buffer, qsizetype size);

// Appends everything up to the end of the file to the bytes, whatever size the file had when it
// was opened: a file that grew since (a log being written), or one that reports no size at all
// (under /proc), is read to its end, the buffer growing as needed. 0, or the errno of a failed
// read.
int readRest(int fd, qsizetype expectedMore, UnfilledVector<char>& bytes);

bool isAscii(std::string_view bytes);

// Every byte one character: Latin-1, and ASCII as the UTF-8 it also is.
void widenInto(std::string_view bytes, char16_t* text);

} // namespace zorvane
