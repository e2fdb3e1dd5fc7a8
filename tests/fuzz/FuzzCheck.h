#pragma once

#include <cstdio>
#include <cstdlib>

// Stops the fuzzer with a message when a checked property does not hold; libFuzzer keeps the
// input that made it fail.
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition);     \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)
