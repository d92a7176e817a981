#pragma once

#include <QApplication>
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

namespace Fuzz {

// The application every widget target runs in, made once from LLVMFuzzerInitialize;
// offscreen unless the caller chose a platform.
inline void startApplication()
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "kest-fuzz";
    static char *argv[] = {name, nullptr};
    static QApplication app(argc, argv);
}

} // namespace Fuzz
