#include "compare/HugePageAllocator.h"

#include <cstdint>
#include <cstdlib>
#include <new>

#include <sys/mman.h>

namespace zorvane {

namespace {
constexpr size_t kHugePage = size_t(2) << 20;
}

void adviseHugePages(void* data, size_t bytes)
{
#ifdef MADV_HUGEPAGE
    // The advice is a hint; its failure is harmless.
    const uintptr_t begin = (reinterpret_cast<uintptr_t>(data) + kHugePage - 1) & ~(kHugePage - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(data) + bytes) & ~(kHugePage - 1);
    if (end > begin)
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
    (void)data;
    (void)bytes;
#endif
}

// Buffers of a huge page or more are mapped straight from the system and unmapped when freed,
// so that their memory goes back at once: through malloc it could stay with the process (after a
// mapped block is freed, malloc serves blocks up to that size from its heap, which it keeps), and
// the next step's arrays would add to the last one's.
void* allocateLarge(size_t bytes)
{
    if (bytes < kHugePage) {
        if (void* data = std::malloc(bytes == 0 ? 1 : bytes))
            return data;
        throw std::bad_alloc();
    }
    const size_t rounded = (bytes + kHugePage - 1) & ~(kHugePage - 1);
    // A huge page more than needed, to start at a huge page's boundary; the rest is unmapped.
    void* const mapped = ::mmap(nullptr, rounded + kHugePage, PROT_READ | PROT_WRITE,
                                MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    const auto start = reinterpret_cast<uintptr_t>(mapped);
    const uintptr_t aligned = (start + kHugePage - 1) & ~(kHugePage - 1);
    if (aligned > start)
        ::munmap(mapped, aligned - start);
    if (const uintptr_t tail = start + kHugePage - aligned)
        ::munmap(reinterpret_cast<void*>(aligned + rounded), tail);
    void* const data = reinterpret_cast<void*>(aligned);
    adviseHugePages(data, rounded);
    return data;
}

void freeLarge(void* data, size_t bytes) noexcept
{
    if (bytes < kHugePage)
        std::free(data);
    else
        ::munmap(data, (bytes + kHugePage - 1) & ~(kHugePage - 1));
}

} // namespace zorvane
