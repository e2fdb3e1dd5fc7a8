/*
 * Maps files read-only and lets a fault in such a mapping be mended from a signal handler. Mapping
 * stays off until allowMapping stores the page size; after that, map() records each address range
 * in a slot of a fixed table of atomics. mendFault searches that table by address and sets the
 * slot's flag, which wasCutShort reads before it compares file sizes. The destructor gives the
 * slot back.
 */
#include "compare/MappedFile.h"

#include <array>
#include <atomic>
#include <cstdint>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zorvane {

namespace {

// The mappings mendFault may mend, kept where a signal handler can read them without locks.
struct Region
{
    std::atomic<uintptr_t> begin{0}; // 0: a free slot
    std::atomic<uintptr_t> end{0};
    std::atomic<bool> cutShort{false};
};

constexpr int kSlots = 16;
constexpr uintptr_t kClaiming = 1; // in begin: a slot being filled in
std::array<Region, kSlots> g_regions;
std::atomic<uintptr_t> g_pageSize{0}; // 0 until mapping is allowed

int claimSlot(uintptr_t begin, uintptr_t end)
{
    for (int slot = 0; slot < kSlots; ++slot) {
        Region& region = g_regions[size_t(slot)];
        uintptr_t free = 0;
        if (!region.begin.compare_exchange_strong(free, kClaiming))
            continue;
        region.end.store(end, std::memory_order_release);
        region.cutShort.store(false, std::memory_order_release);
        // Stored last: until begin holds the real address, mendFault passes over the slot, so it
        // cannot match a range whose end or flag is left from an earlier mapping.
        region.begin.store(begin, std::memory_order_release);
        return slot;
    }
    return -1;
}

} // namespace

std::shared_ptr<const MappedFile> MappedFile::map(int fd, size_t size)
{
    if (size == 0 || g_pageSize.load(std::memory_order_acquire) == 0)
        return nullptr;
    // Populated at once: one pass through the page cache instead of a fault every few pages.
    void* const data = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
    if (data == MAP_FAILED)
        return nullptr;
    const auto begin = reinterpret_cast<uintptr_t>(data);
    const int slot = claimSlot(begin, begin + size);
    // mendFault could not find a mapping without a slot, so with all 16 taken the mapping is
    // undone and the caller gets null.
    if (slot < 0) {
        ::munmap(data, size);
        return nullptr;
    }
    return std::shared_ptr<const MappedFile>(
        new MappedFile(static_cast<char*>(data), size, slot, ::fcntl(fd, F_DUPFD_CLOEXEC, 0)));
}

void MappedFile::allowMapping()
{
    g_pageSize.store(uintptr_t(::sysconf(_SC_PAGESIZE)), std::memory_order_release);
}

bool MappedFile::mendFault(const void* address) noexcept
{
    const auto at = reinterpret_cast<uintptr_t>(address);
    const uintptr_t pageSize = g_pageSize.load(std::memory_order_acquire);
    for (Region& region : g_regions) {
        const uintptr_t begin = region.begin.load(std::memory_order_acquire);
        if (pageSize == 0 || begin <= kClaiming || at < begin ||
            at >= region.end.load(std::memory_order_acquire))
            continue;
        // Rounds down to the start of the page, as MAP_FIXED needs: with 4096-byte pages,
        // 0x7005123 gives 0x7005000.
        void* const page = reinterpret_cast<void*>(at & ~(pageSize - 1));
        if (::mmap(page, pageSize, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) ==
            MAP_FAILED)
            return false;
        region.cutShort.store(true, std::memory_order_release);
        return true;
    }
    return false;
}

MappedFile::~MappedFile()
{
    // The slot is freed before the unmapping; otherwise a fault at an address since reused could
    // still match it.
    g_regions[size_t(m_slot)].begin.store(0, std::memory_order_release);
    ::munmap(m_data, m_size);
    if (m_fd >= 0)
        ::close(m_fd);
}

bool MappedFile::wasCutShort() const
{
    if (g_regions[size_t(m_slot)].cutShort.load(std::memory_order_acquire))
        return true;
    struct stat info
    {
    };
    // When no descriptor could be kept, or fstat fails, only the flag can tell of a cut.
    return m_fd >= 0 && ::fstat(m_fd, &info) == 0 && uint64_t(info.st_size) < m_size;
}

} // namespace zorvane
