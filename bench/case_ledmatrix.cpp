// The LED matrix: a full repaint against drawing every lamp afresh, a new frame of colours
// against the grid of KLed widgets that a user of KWidgetsAddons would lay out, and a
// single-lamp change against the full repaint.
#include "kestbench.h"

#include <QLedMatrix.h>

#include <KLed>

#include <QCoreApplication>
#include <QGridLayout>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>

#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int Pitch = 10; // pixels per lamp, the matrix's own size hint

int columns() { return KestBench::size(128, 8); }
int rows() { return KestBench::size(64, 4); }
QSize widgetSize() { return QSize(columns() * Pitch, rows() * Pitch); }

// The same lamps every run, in the widget's ready-made colours.
const QVector<QVector<uint>> &colours()
{
    static QVector<QVector<uint>> map;
    if (map.size() != columns()) {
        static const uint palette[] = {QLedMatrix::NoColor, QLedMatrix::Red,    QLedMatrix::Green,
                                       QLedMatrix::Blue,    QLedMatrix::White,  QLedMatrix::Orange,
                                       QLedMatrix::OrangeRed, QLedMatrix::Yellow};
        std::mt19937 random(3);
        std::uniform_int_distribution<int> pick(0, int(std::size(palette)) - 1);
        map = QVector<QVector<uint>>(columns(), QVector<uint>(rows()));
        for (QVector<uint> &column : map) {
            for (uint &rgba : column)
                rgba = palette[pick(random)];
        }
    }
    return map;
}

std::unique_ptr<QLedMatrix> makeMatrix()
{
    auto matrix = std::make_unique<QLedMatrix>();
    matrix->setRowCount(rows());
    matrix->setColumnCount(columns());
    matrix->setColorMap(colours());
    matrix->resize(widgetSize());
    return matrix;
}

QImage canvas()
{
    QImage image(widgetSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

void matrixRender(benchmark::State &state)
{
    const std::unique_ptr<QLedMatrix> matrix = makeMatrix();
    QImage image = canvas();
    for (auto _ : state) {
        matrix->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}

// The straightforward procedure: every lamp an antialiased circle drawn with its brush.
void painterLoop(benchmark::State &state)
{
    const QVector<QVector<uint>> &map = colours();
    const qreal gridWidth = columns() * 10.0;
    const qreal gridHeight = rows() * 10.0;
    QImage image = canvas();
    for (auto _ : state) {
        QPainter painter(&image);
        painter.setPen(Qt::NoPen);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(Qt::black);
        painter.drawRect(image.rect());
        const qreal w = image.width();
        const qreal h = image.height();
        const qreal scale = qMin(w / gridWidth, h / gridHeight);
        painter.translate(w * 0.5, h * 0.5);
        painter.scale(scale, scale);
        painter.translate(1 - gridWidth * 0.5, 1 - gridHeight * 0.5);
        for (int row = 0; row < rows(); ++row) {
            painter.save();
            for (int column = 0; column < columns(); ++column) {
                painter.setBrush(QColor::fromRgba(map.at(column).at(row)));
                painter.drawEllipse(QRectF(0, 0, 8, 8));
                painter.translate(10, 0);
            }
            painter.restore();
            painter.translate(0, 10);
        }
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

// The next frame of an animation: every lamp a colour of the palette, shifted by one.
QVector<QVector<uint>> nextFrame(const QVector<QVector<uint>> &map, int frame)
{
    static const uint palette[] = {QLedMatrix::Red, QLedMatrix::Green, QLedMatrix::Blue, QLedMatrix::Yellow};
    QVector<QVector<uint>> next = map;
    for (int column = 0; column < next.size(); ++column) {
        for (int row = 0; row < next[column].size(); ++row)
            next[column][row] = palette[(frame + column + row) % 4];
    }
    return next;
}

using KestBench::PaintCounter;

// A new frame on every lamp, given as one map, and its repaint.
void matrixFrame(benchmark::State &state)
{
    const std::unique_ptr<QLedMatrix> matrix = makeMatrix();
    PaintCounter counter;
    matrix->installEventFilter(&counter);
    matrix->show();
    if (!KestBench::check(state, counter.waitForPaint(), "the matrix was never painted"))
        return;
    const QVector<QVector<uint>> frames[] = {nextFrame(colours(), 0), nextFrame(colours(), 1)};
    int frame = 0;
    for (auto _ : state) {
        matrix->setColorMap(frames[frame++ % 2]);
        if (!KestBench::check(state, counter.waitForPaint(), "a new frame gave no repaint"))
            return;
    }
}

// The peer as a user lays it out: one KLed per lamp in a QGridLayout without gaps, each
// given its new colour with KLed::setColor(), then the repaint of the shown window.
void kledFrame(benchmark::State &state)
{
    QWidget window;
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, Qt::black);
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    auto *grid = new QGridLayout(&window);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    QVector<QVector<KLed *>> leds(columns(), QVector<KLed *>(rows()));
    for (int column = 0; column < columns(); ++column) {
        for (int row = 0; row < rows(); ++row) {
            auto *led = new KLed(QColor::fromRgba(colours().at(column).at(row)));
            led->setFixedSize(Pitch, Pitch);
            grid->addWidget(led, row, column);
            leds[column][row] = led;
        }
    }
    PaintCounter counter;
    window.installEventFilter(&counter);
    window.show();
    if (!KestBench::check(state, counter.waitForPaint(), "the window was never painted"))
        return;
    const QVector<QVector<uint>> frames[] = {nextFrame(colours(), 0), nextFrame(colours(), 1)};
    int frame = 0;
    for (auto _ : state) {
        const QVector<QVector<uint>> &map = frames[frame++ % 2];
        for (int column = 0; column < columns(); ++column) {
            for (int row = 0; row < rows(); ++row)
                leds[column][row]->setColor(QColor::fromRgba(map[column][row]));
        }
        if (!KestBench::check(state, counter.waitForPaint(), "a new frame gave no repaint"))
            return;
    }
}

// A shown matrix whose paint events are counted.
struct ShownMatrix
{
    ShownMatrix() : matrix(makeMatrix())
    {
        matrix->installEventFilter(&counter);
        matrix->show();
        // The first paint of a shown window comes with its exposure; no timer involved.
        counter.waitForPaint(1000);
    }

    // Delivers the update requests that the last change posted, in one turn.
    bool repainted() { return counter.waitForPaint(1); }

    PaintCounter counter;
    std::unique_ptr<QLedMatrix> matrix;
};

void singleLamp(benchmark::State &state)
{
    ShownMatrix shown;
    if (!KestBench::check(state, shown.counter.paints > 0, "the matrix was never painted"))
        return;
    const int lamps = rows() * columns();
    int lamp = 0;
    for (auto _ : state) {
        const int row = lamp / columns();
        const int column = lamp % columns();
        // A colour already in use elsewhere, as a display's lamps switch between a few.
        const uint now = shown.matrix->colorAt(row, column);
        shown.matrix->setColorAt(row, column, now == QLedMatrix::Red ? QLedMatrix::Green : QLedMatrix::Red);
        const bool painted = shown.repainted();
        if (KestBench::smoke()) {
            if (!KestBench::check(state, painted, "a lamp change caused no repaint")
                || !KestBench::check(state, shown.counter.painted.width() <= 3 * Pitch && shown.counter.painted.height() <= 3 * Pitch,
                                     "a lamp change repainted far more than its lamp"))
                return;
        }
        lamp = (lamp + 97) % lamps;
    }
}

void fullRepaint(benchmark::State &state)
{
    ShownMatrix shown;
    if (!KestBench::check(state, shown.counter.paints > 0, "the matrix was never painted"))
        return;
    for (auto _ : state) {
        shown.matrix->update();
        const bool painted = shown.repainted();
        if (KestBench::smoke()
            && !KestBench::check(state, painted && shown.counter.painted == shown.matrix->rect(), "update() gave no full repaint"))
            return;
    }
}

} // namespace

KEST_BENCH_CASE(ledmatrixPainter, {"3a", "LED matrix: full repaint, 128 x 64 lamps at 1280 x 640",
                                   "bare `QPainter` loop of 8192 antialiased circles (into a `QImage`)", 0.1,
                                   KestBench::Painting::Render, matrixRender, painterLoop});
KEST_BENCH_CASE(ledmatrixKLed, {"3b", "LED matrix: a new frame, 128 x 64 lamps at 1280 x 640, given with `setColorMap`, and its repaint",
                                "8192 `KLed`s in a `QGridLayout`, each given its colour with `KLed::setColor`, and the repaint", 1.0,
                                KestBench::Painting::PaintEvents, matrixFrame, kledFrame});
KEST_BENCH_CASE(ledmatrixLamp, {"3c", "LED matrix: one lamp changed, then the repaint it causes",
                                "the same matrix repainted whole (`update()`, paint events)", 0.05,
                                KestBench::Painting::PaintEvents, singleLamp, fullRepaint});
