#pragma once

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPaintEvent>
#include <QRect>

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

// What a case compares: the time a run takes, or the heap bytes that a body reports in
// the counter named "bytes" (see bytesCounter()).
enum class Measure {
    Time,
    Bytes,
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
    // For a row of a family measured at several sizes ("3d-8192", "3d-32768", ...): the
    // size of its workload, from which the report fits how the times grow.
    double size = 0;
    Measure measure = Measure::Time;
    // A floor, not a target: "ours" is built from Qt's own widgets the way a row's design
    // must be built, and shows the least that any such design costs against the baseline.
    bool floor = false;
};

bool addCase(const Case &c);

// True in the test suite's run: every benchmark once, with tiny sizes.
bool smoke();

// The size a case works on: `full` for real runs, `tiny` in the smoke run.
int size(int full, int tiny);

// Fails the benchmark (and so the run) when a case's own sanity check does not hold.
bool check(benchmark::State &state, bool condition, const char *what);

// Bytes in use on the heap now, mapped blocks included (glibc's mallinfo2).
double heapBytes();

// The name of the counter that a Measure::Bytes case reports.
inline const char *bytesCounter() { return "bytes"; }

// Counts the paint events of the widgets it is installed on as an event filter, and keeps
// the bounds of the last one, so that a case can tell what a change repainted.
class PaintCounter : public QObject
{
public:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
            painted = static_cast<QPaintEvent *>(event)->region().boundingRect();
        }
        return false;
    }

    // Delivers posted events, up to @p turns times, until a new paint arrived.
    bool waitForPaint(int turns = 10)
    {
        const int before = paints;
        for (int i = 0; i < turns && paints == before; ++i)
            QCoreApplication::processEvents();
        return paints > before;
    }

    int paints = 0;
    QRect painted;
};

} // namespace KestBench

#define KEST_BENCH_CASE(tag, ...) \
    static const bool kestBenchCase_##tag = KestBench::addCase(__VA_ARGS__)
