// An animation tick of the LED matrix done lamp by lamp: setColorAt() on every lamp, in
// the column-major order that the [column][row] map invites, then the paint it causes,
// against the same colours given at once with setColorMap() and a full repaint.
#include "kestbench.h"

#include <QLedMatrix.h>

#include <QCoreApplication>
#include <QPaintEvent>

#include <memory>

namespace {

constexpr int Pitch = 10; // pixels per lamp, the matrix's own size hint

// A shown matrix whose paint events are counted.
struct Shown
{
    Shown(int columns, int rows) : matrix(std::make_unique<QLedMatrix>())
    {
        matrix->setRowCount(rows);
        matrix->setColumnCount(columns);
        matrix->resize(columns * Pitch, rows * Pitch);
        matrix->installEventFilter(&counter);
        matrix->show();
        // The first paint of a shown window comes with its exposure.
        counter.waitForPaint(1000);
    }

    KestBench::PaintCounter counter;
    std::unique_ptr<QLedMatrix> matrix;
};

// Two frames of an animation, alternating: every lamp changes at every tick.
uint colour(int frame, int column, int row)
{
    static const uint palette[] = {QLedMatrix::Red, QLedMatrix::Green, QLedMatrix::Blue, QLedMatrix::Yellow,
                                   QLedMatrix::NoColor};
    return palette[(frame + column * 3 + row * 7) % 5];
}

template<int Columns, int Rows>
void lampByLamp(benchmark::State &state)
{
    const int columns = KestBench::size(Columns, 8);
    const int rows = KestBench::size(Rows, 4);
    Shown shown(columns, rows);
    if (!KestBench::check(state, shown.counter.paints > 0, "the matrix was never painted"))
        return;
    int frame = 0;
    for (auto _ : state) {
        for (int column = 0; column < columns; ++column) {
            for (int row = 0; row < rows; ++row)
                shown.matrix->setColorAt(row, column, colour(frame, column, row));
        }
        const bool painted = shown.counter.waitForPaint();
        // The repaint reaches from the first lamp to the last.
        const QSize span((columns - 1) * Pitch, (rows - 1) * Pitch);
        if (!KestBench::check(state, painted && shown.counter.painted.width() >= span.width() && shown.counter.painted.height() >= span.height(),
                              "a tick of every lamp did not repaint them all"))
            return;
        ++frame;
    }
}

template<int Columns, int Rows>
void wholeMap(benchmark::State &state)
{
    const int columns = KestBench::size(Columns, 8);
    const int rows = KestBench::size(Rows, 4);
    Shown shown(columns, rows);
    if (!KestBench::check(state, shown.counter.paints > 0, "the matrix was never painted"))
        return;
    QVector<QVector<uint>> map(columns, QVector<uint>(rows));
    int frame = 0;
    for (auto _ : state) {
        // Building the map is the caller's share of a tick, as the lamp-by-lamp side's loop is.
        for (int column = 0; column < columns; ++column) {
            for (int row = 0; row < rows; ++row)
                map[column][row] = colour(frame, column, row);
        }
        shown.matrix->setColorMap(map);
        if (!KestBench::check(state, shown.counter.waitForPaint(), "setColorMap() gave no repaint"))
            return;
        ++frame;
    }
}

} // namespace

KEST_BENCH_CASE(ledLamps1, {"3d-2048", "LED matrix tick lamp by lamp: `setColorAt` on every lamp of 64 x 32, column by column, then the paint",
                            "`setColorMap` of the same colours and its full repaint", 1.5,
                            KestBench::Painting::PaintEvents, lampByLamp<64, 32>, wholeMap<64, 32>, 2048});
KEST_BENCH_CASE(ledLamps2, {"3d-8192", "LED matrix tick lamp by lamp: 128 x 64", "the same with `setColorMap`", 1.5,
                            KestBench::Painting::PaintEvents, lampByLamp<128, 64>, wholeMap<128, 64>, 8192});
KEST_BENCH_CASE(ledLamps3, {"3d-32768", "LED matrix tick lamp by lamp: 256 x 128", "the same with `setColorMap`", 1.5,
                            KestBench::Painting::PaintEvents, lampByLamp<256, 128>, wholeMap<256, 128>, 32768});
