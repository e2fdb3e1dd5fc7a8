#include "compare/MappedFile.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zorvane {

namespace {

// The mappings the SIGBUS handler may mend, kept where a handler can read them without locks.
struct Region
{
    std::atomic<uintptr_t> begin{0}; // 0: a free slot
    std::atomic<uintptr_t> end{0};
    std::atomic<bool> cutShort{false};
};

constexpr int kSlots = 16;
constexpr uintptr_t kClaiming = 1; // in begin: a slot being filled in
std::array<Region, kSlots> g_regions;
struct sigaction g_previousAction;
uintptr_t g_pageSize = 4096;

// A fault on a mapped file's page that no longer exists (the file was truncated): the page is
// replaced by one of zeros and the mapping marked, so the read goes on. Any other SIGBUS gets the
// action in place before, re-raised by the faulting instruction when this handler returns.
void onBusError(int, siginfo_t* info, void*)
{
    const auto address = reinterpret_cast<uintptr_t>(info->si_addr);
    for (Region& region : g_regions) {
        const uintptr_t begin = region.begin.load(std::memory_order_acquire);
        if (begin <= kClaiming || address < begin ||
            address >= region.end.load(std::memory_order_acquire))
            continue;
        void* const page = reinterpret_cast<void*>(address & ~(g_pageSize - 1));
        if (::mmap(page, g_pageSize, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) !=
            MAP_FAILED) {
            region.cutShort.store(true, std::memory_order_release);
            return;
        }
    }
    ::sigaction(SIGBUS, &g_previousAction, nullptr);
}

bool installHandler()
{
    static std::once_flag once;
    static bool installed = false;
    std::call_once(once, [] {
        g_pageSize = uintptr_t(::sysconf(_SC_PAGESIZE));
        struct sigaction action
        {
        };
        action.sa_sigaction = onBusError;
        action.sa_flags = SA_SIGINFO;
        sigemptyset(&action.sa_mask);
        installed = ::sigaction(SIGBUS, &action, &g_previousAction) == 0;
    });
    return installed;
}

int claimSlot(uintptr_t begin, uintptr_t end)
{
    for (int slot = 0; slot < kSlots; ++slot) {
        Region& region = g_regions[size_t(slot)];
        uintptr_t free = 0;
        if (!region.begin.compare_exchange_strong(free, kClaiming))
            continue;
        region.end.store(end, std::memory_order_release);
        region.cutShort.store(false, std::memory_order_release);
        region.begin.store(begin, std::memory_order_release);
        return slot;
    }
    return -1;
}

} // namespace

std::shared_ptr<const MappedFile> MappedFile::map(int fd, size_t size)
{
    if (size == 0 || !installHandler())
        return nullptr;
    // Populated at once: one pass through the page cache instead of a fault every few pages.
    void* const data = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
    if (data == MAP_FAILED)
        return nullptr;
    const auto begin = reinterpret_cast<uintptr_t>(data);
    const int slot = claimSlot(begin, begin + size);
    if (slot < 0) {
        ::munmap(data, size);
        return nullptr;
    }
    return std::shared_ptr<const MappedFile>(
        new MappedFile(static_cast<char*>(data), size, slot, ::fcntl(fd, F_DUPFD_CLOEXEC, 0)));
}

MappedFile::~MappedFile()
{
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
    return m_fd >= 0 && ::fstat(m_fd, &info) == 0 && uint64_t(info.st_size) < m_size;
}

} // namespace zorvane
