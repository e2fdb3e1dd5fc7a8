#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace zorvane {

// Asks the kernel to back a large, not yet touched buffer with transparent huge pages. Filling
// hundreds of megabytes page by page can cost more than the compare itself (each first touch of
// a 4 KiB page is a fault); with 2 MiB pages that cost all but goes. Only the whole huge pages
// inside the buffer can be given; small buffers, and systems without the feature, are left as
// they are.
void adviseHugePages(void* data, size_t bytes);

// Memory for a large array: buffers of a huge page or more are mapped on their own, aligned to
// huge pages and advised as a whole, and go back to the system when freed; smaller ones come
// from the ordinary heap. A buffer is freed with the size it was allocated with.
void* allocateLarge(size_t bytes);
void freeLarge(void* data, size_t bytes) noexcept;

// An allocator for the engine's large arrays that gives their memory that advice.
template <typename T> struct HugePageAllocator
{
    using value_type = T;

    HugePageAllocator() = default;
    template <typename U> HugePageAllocator(const HugePageAllocator<U>&) noexcept {}

    T* allocate(size_t count) { return static_cast<T*>(allocateLarge(count * sizeof(T))); }
    void deallocate(T* data, size_t count) noexcept { freeLarge(data, count * sizeof(T)); }

    friend bool operator==(const HugePageAllocator&, const HugePageAllocator&) { return true; }
};

template <typename T> using LargeVector = std::vector<T, HugePageAllocator<T>>;

// The same for arrays that are written whole before they are read: elements made without a value
// are left uninitialised, so that sizing the array touches none of its memory (the threads that
// fill it touch it, each its own part, in parallel).
template <typename T> struct UnfilledAllocator : HugePageAllocator<T>
{
    template <typename U> struct rebind
    {
        using other = UnfilledAllocator<U>;
    };
    UnfilledAllocator() = default;
    template <typename U> UnfilledAllocator(const UnfilledAllocator<U>&) noexcept {}

    template <typename U> void construct(U* place) noexcept { ::new (static_cast<void*>(place)) U; }
    template <typename U, typename... Args> void construct(U* place, Args&&... args)
    {
        ::new (static_cast<void*>(place)) U(std::forward<Args>(args)...);
    }
};

template <typename T> using UnfilledVector = std::vector<T, UnfilledAllocator<T>>;

} // namespace zorvane
