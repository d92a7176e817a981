// The LED matrix: a full repaint against drawing every lamp afresh and against a grid of
// KLed widgets, and a single-lamp change against the full repaint.
#include "kestbench.h"

#include <QLedMatrix.h>

#include <KLed>

#include <QCoreApplication>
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

// The peer: one KLed widget per lamp, of the matrix's total size.
void kledGrid(benchmark::State &state)
{
    const QVector<QVector<uint>> &map = colours();
    QWidget grid;
    grid.resize(widgetSize());
    QPalette palette = grid.palette();
    palette.setColor(QPalette::Window, Qt::black);
    grid.setPalette(palette);
    grid.setAutoFillBackground(true);
    for (int row = 0; row < rows(); ++row) {
        for (int column = 0; column < columns(); ++column) {
            auto *led = new KLed(QColor::fromRgba(map.at(column).at(row)), &grid);
            led->setGeometry(column * Pitch, row * Pitch, Pitch, Pitch);
        }
    }
    QImage image = canvas();
    for (auto _ : state) {
        grid.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}

// A shown matrix that notes its paint events, so a case can tell what a change repainted.
class ShownMatrix : public QObject
{
public:
    ShownMatrix() : matrix(makeMatrix())
    {
        matrix->installEventFilter(this);
        matrix->show();
        // The first paint of a shown window comes with its exposure; no timer involved.
        for (int i = 0; i < 1000 && paints == 0; ++i)
            QCoreApplication::processEvents();
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
            painted = static_cast<QPaintEvent *>(event)->rect();
        }
        return false;
    }

    // Delivers the update requests that the last change posted.
    bool repainted()
    {
        const int before = paints;
        QCoreApplication::processEvents();
        return paints > before;
    }

    std::unique_ptr<QLedMatrix> matrix;
    int paints = 0;
    QRect painted;
};

void singleLamp(benchmark::State &state)
{
    ShownMatrix shown;
    if (!KestBench::check(state, shown.paints > 0, "the matrix was never painted"))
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
                || !KestBench::check(state, shown.painted.width() <= 3 * Pitch && shown.painted.height() <= 3 * Pitch,
                                     "a lamp change repainted far more than its lamp"))
                return;
        }
        lamp = (lamp + 97) % lamps;
    }
}

void fullRepaint(benchmark::State &state)
{
    ShownMatrix shown;
    if (!KestBench::check(state, shown.paints > 0, "the matrix was never painted"))
        return;
    for (auto _ : state) {
        shown.matrix->update();
        const bool painted = shown.repainted();
        if (KestBench::smoke()
            && !KestBench::check(state, painted && shown.painted == shown.matrix->rect(), "update() gave no full repaint"))
            return;
    }
}

} // namespace

KEST_BENCH_CASE(ledmatrixPainter, {"3a", "LED matrix: full repaint, 128 x 64 lamps at 1280 x 640",
                                   "bare `QPainter` loop of 8192 antialiased circles (into a `QImage`)", 0.1,
                                   KestBench::Painting::Render, matrixRender, painterLoop});
KEST_BENCH_CASE(ledmatrixKLed, {"3b", "LED matrix: full repaint, 128 x 64 lamps at 1280 x 640",
                                "8192 `KLed` widgets of the same total size (`QWidget::render`)", 1.0,
                                KestBench::Painting::Render, matrixRender, kledGrid});
KEST_BENCH_CASE(ledmatrixLamp, {"3c", "LED matrix: one lamp changed, then the repaint it causes",
                                "the same matrix repainted whole (`update()`, paint events)", 0.05,
                                KestBench::Painting::PaintEvents, singleLamp, fullRepaint});
