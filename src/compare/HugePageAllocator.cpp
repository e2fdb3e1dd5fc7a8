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

void* allocateLarge(size_t bytes)
{
    if (bytes < kHugePage) {
        if (void* data = std::malloc(bytes == 0 ? 1 : bytes))
            return data;
        throw std::bad_alloc();
    }
    const size_t rounded = (bytes + kHugePage - 1) & ~(kHugePage - 1);
    void* const data = std::aligned_alloc(kHugePage, rounded);
    if (data == nullptr)
        throw std::bad_alloc();
    adviseHugePages(data, rounded);
    return data;
}

void freeLarge(void* data, size_t) noexcept
{
    std::free(data);
}

} // namespace zorvane
