#include "app/ProcessSetup.h"

#include "compare/HugePageAllocator.h"
#include "compare/MappedFile.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <mutex>

#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace zorvane {

namespace {

// The heap grows by this much at a time.
constexpr size_t kHeapGrowth = size_t(64) << 20;

struct sigaction g_previousAction;

// A fault that MappedFile mends goes on; any other gets the action in place before, re-raised by
// the faulting instruction when this handler returns.
void onBusError(int, siginfo_t* info, void*)
{
    if (!MappedFile::mendFault(info->si_addr))
        ::sigaction(SIGBUS, &g_previousAction, nullptr);
}

// Lets malloc's heap, where the engine's smaller arrays and the results' lists live, be backed by
// huge pages too: blocks below 32 MiB are kept in the heap instead of each being mapped on its
// own, every thread allocates from that one heap, the heap grows by at least `bytes` at a time and
// is never trimmed (a heap trimmed and grown again would lose the advice), and the part grown now
// is advised as a whole. Without it a 100,000 line compare first touches some 2,000 pages of
// 4 KiB one fault at a time. Does nothing where the C library is not glibc, or under a limit on
// the address space.
void keepHeapOnHugePages(size_t bytes)
{
#if defined(__GLIBC__) && defined(MADV_HUGEPAGE)
    // Under a limit on its address space the process keeps malloc's own ways: a heap that only
    // grows, by the pad each time, would run into the limit long before the compare needs it to.
    struct rlimit limit
    {
    };
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur != RLIM_INFINITY)
        return;
    constexpr int kHeapedBelow = 32 << 20; // the most glibc takes for this threshold
    const int pad = int(std::min(bytes, size_t(INT_MAX)));
    mallopt(M_ARENA_MAX, 1);
    mallopt(M_MMAP_THRESHOLD, kHeapedBelow);
    mallopt(M_TRIM_THRESHOLD, INT_MAX);
    mallopt(M_TOP_PAD, pad);
    // A block larger than the heap's free top makes malloc grow the heap now, by the pad; once
    // freed, it is part of the top again. (The volatile keeps the pair from being optimised away.)
    constexpr size_t kLargerThanTop = size_t(2) << 20;
    auto* const before = static_cast<char*>(sbrk(0));
    void* volatile block = std::malloc(kLargerThanTop);
    std::free(block);
    auto* const after = static_cast<char*>(sbrk(0));
    if (before != reinterpret_cast<char*>(-1) && after > before)
        adviseHugePages(before, size_t(after - before));
#else
    (void)bytes;
#endif
}

} // namespace

void setUpReportProcess()
{
    guardMappedFiles();
    keepHeapOnHugePages(kHeapGrowth);
}

void guardMappedFiles()
{
    static std::once_flag once;
    std::call_once(once, [] {
        struct sigaction action
        {
        };
        action.sa_sigaction = onBusError;
        action.sa_flags = SA_SIGINFO;
        sigemptyset(&action.sa_mask);
        if (::sigaction(SIGBUS, &action, &g_previousAction) == 0)
            MappedFile::allowMapping();
    });
}

} // namespace zorvane
