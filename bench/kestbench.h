#pragma once

#include <benchmark/benchmark.h>

// One benchmark case is a pair measured in the same run: our code and what a user
// would pick instead. A case file registers its pair at static-initialisation time:
//
//     static void ours(benchmark::State &state) { ... for (auto _ : state) ...; }
//     static void baseline(benchmark::State &state) { ... }
//     KEST_BENCH_CASE(margins, {"7", "margin codec: read 1,000,000 texts",
//                               "simplified/split/toInt", 0.5,
//                               KestBench::Painting::None, ours, baseline});
//
// and is listed in bench/CMakeLists.txt with kest_bench_case().
namespace KestBench {

// How a case's widgets reach the screen; the table states it per case.
enum class Painting {
    None,        // no widget involved
    Render,      // QWidget::render into a QImage
    PaintEvents, // real paint events of a shown (offscreen) widget
};

using Body = void (*)(benchmark::State &);

struct Case {
    const char *id;        // "7", "3a": the table is sorted by it
    const char *title;     // what is measured, with its full sizes
    const char *baseline;  // what ours is compared with
    double target;         // ours / baseline must not exceed this
    Painting painting;
    Body ours;
    Body baselineBody;
};

bool addCase(const Case &c);

// True in the test suite's run: every benchmark once, with tiny sizes.
bool smoke();

// The size a case works on: `full` for real runs, `tiny` in the smoke run.
int size(int full, int tiny);

// Fails the benchmark (and so the run) when a case's own sanity check does not hold.
bool check(benchmark::State &state, bool condition, const char *what);

} // namespace KestBench

#define KEST_BENCH_CASE(tag, ...) \
    static const bool kestBenchCase_##tag = KestBench::addCase(__VA_ARGS__)
