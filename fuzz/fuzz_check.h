// What every fuzz target shares: an invariant that must hold for any input, checked in every build.
#pragma once

#include <cstdio>
#include <cstdlib>

// A broken invariant is a finding: it stops the run with the input that broke it.
#define FUZZ_CHECK(condition)                                                                        \
    do {                                                                                             \
        if (!(condition)) {                                                                          \
            std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", #condition, __FILE__, __LINE__); \
            std::abort();                                                                            \
        }                                                                                            \
    } while (false)
