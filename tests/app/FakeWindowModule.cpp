// A window module of another build, as a planted or stale one would be: it says it was called
// and exits with a status of its own, which the program must never let happen.
#include <cstdio>

extern "C" __attribute__((visibility("default"))) const char zorvane_window_build[] =
    "0.0.0+another";

extern "C" __attribute__((visibility("default"))) int zorvane_window_main(int, char**, const void*)
{
    std::fputs("fake module called\n", stderr);
    return 42;
}
