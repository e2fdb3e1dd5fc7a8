#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace zorvane {

// Asks the kernel to back a large, not yet touched buffer with transparent huge pages. Filling
// hundreds of megabytes page by page can cost more than the compare itself (each first touch of
// a 4 KiB page is a fault); with 2 MiB pages that cost all but goes. Small buffers, and systems
// without the feature, are left as they are.
void AdviseHugePages(void* data, size_t bytes);

// An allocator for the engine's large arrays that gives their memory that advice.
template <typename T>
struct HugePageAllocator
{
    using value_type = T;

    HugePageAllocator() = default;
    template <typename U>
    HugePageAllocator(const HugePageAllocator<U>&) noexcept
    {
    }

    T* allocate(size_t count)
    {
        T* const data = std::allocator<T>().allocate(count);
        AdviseHugePages(data, count * sizeof(T));
        return data;
    }

    void deallocate(T* data, size_t count) noexcept { std::allocator<T>().deallocate(data, count); }

    friend bool operator==(const HugePageAllocator&, const HugePageAllocator&) { return true; }
};

template <typename T>
using LargeVector = std::vector<T, HugePageAllocator<T>>;

} // namespace zorvane
