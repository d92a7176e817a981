#pragma once

#include <QString>

#include <cstdio>
#include <cstdlib>

// A broken invariant is a crash to libFuzzer, which then keeps the input.
#define FUZZ_CHECK(condition, detail)                                                        \
    do {                                                                                     \
        if (!(condition)) {                                                                  \
            std::fprintf(stderr, "invariant failed: %s\n  at %s:%d\n  %s\n", #condition,     \
                         __FILE__, __LINE__, qPrintable(QString(detail)));                   \
            std::abort();                                                                    \
        }                                                                                    \
    } while (false)
