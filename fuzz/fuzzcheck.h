#pragma once

#include <QApplication>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <utility>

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

// An object that lives until the process ends and is never destroyed. Qt 6 tears its
// own globals down at exit before a function-local static made after them goes, so an
// application or widget destroyed then would touch freed state; a pointer held here
// keeps the object reachable, so the leak checker does not count it.
template<typename T, typename... Args>
T &immortal(Args &&...args)
{
    static T *const object = new T(std::forward<Args>(args)...);
    return *object;
}

// The application every widget target runs in, made once from LLVMFuzzerInitialize;
// offscreen unless the caller chose a platform.
inline void startApplication()
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "kest-fuzz";
    static char *argv[] = {name, nullptr};
    immortal<QApplication>(argc, argv);
}

} // namespace Fuzz
