#pragma once

#include <cstdio>
#include <cstdlib>

// A property a fuzz target holds for every input; a broken one stops the run with the input kept
// (libFuzzer and the corpus replay both treat the abort as a crash).
#define FUZZ_CHECK(condition)                                                                        \
    do {                                                                                             \
        if (!(condition)) {                                                                          \
            std::fprintf(stderr, "%s:%d: fuzz check failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                            \
        }                                                                                            \
    } while (false)
