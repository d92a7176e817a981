// What many themed sliders cost an application: the heap of one, an application style
// sheet replaced under 1600 of them, and a window of 200 built, shown and painted. Ours
// are KestSliders set up as in the drag case; the baselines stock QSliders with the same
// groove sheet. Qt repolishes each child widget of a slider as well, so the sheet case
// also measures stock sliders carrying three tool buttons each: the floor of any slider
// whose thumbs are child widgets.
#include "kestbench.h"
#include "sliderfixture.h"

#include <QApplication>
#include <QGridLayout>
#include <QToolButton>
#include <QWidget>

#include <memory>

namespace {

using KestBench::PaintCounter;

// A tool button that draws nothing: the floor counts only what Qt spends on a child.
class BlankToolButton : public QToolButton
{
public:
    using QToolButton::QToolButton;

protected:
    void paintEvent(QPaintEvent *) override {}
};

// Qt's own widgets in the shape of a KestSlider: a stock slider with the groove sheet
// carrying three tool buttons set up as the thumbs are, at the fixture's values.
class ToolButtonSlider : public QSlider
{
public:
    explicit ToolButtonSlider(QWidget *parent)
        : QSlider(parent)
    {
        SliderFixture::setUp(*this);
        for (int i = 0; i < 3; ++i)
            SliderFixture::setUpAsThumb(*new BlankToolButton(this));
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QSlider::resizeEvent(event);
        const int values[] = {0, 200, 800};
        const QList<QToolButton *> buttons = findChildren<QToolButton *>();
        for (int i = 0; i < buttons.size(); ++i)
            buttons.at(i)->move(6 + (width() - 12) * values[i] / SliderFixture::Maximum - 7, 0);
    }
};

template<typename Slider>
Slider *makeSlider(QWidget *parent)
{
    auto *slider = new Slider(parent);
    SliderFixture::setUp(*slider);
    return slider;
}

template<>
ToolButtonSlider *makeSlider<ToolButtonSlider>(QWidget *parent)
{
    return new ToolButtonSlider(parent);
}

// A shown window of sliders in a grid, its first paint delivered.
template<typename Slider>
std::unique_ptr<QWidget> window(int count, int columns, QSize sliderSize, PaintCounter *counter)
{
    auto top = std::make_unique<QWidget>();
    auto *grid = new QGridLayout(top.get());
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    for (int i = 0; i < count; ++i) {
        Slider *slider = makeSlider<Slider>(top.get());
        slider->setFixedSize(sliderSize);
        grid->addWidget(slider, i / columns, i % columns);
    }
    if (counter)
        top->installEventFilter(counter);
    top->show();
    if (counter)
        counter->waitForPaint(1000);
    return top;
}

// The heap that one slider of 300 x 30 holds once shown and painted, its window's
// backing store included on both sides.
template<typename Slider>
void footprint(benchmark::State &state)
{
    // Qt's caches (fonts, style sheet rules, the offscreen screen) are filled first.
    window<Slider>(1, 1, QSize(300, 30), nullptr);
    for (auto _ : state) {
        PaintCounter counter;
        const double before = KestBench::heapBytes();
        std::unique_ptr<QWidget> top = window<Slider>(1, 1, QSize(300, 30), &counter);
        const double after = KestBench::heapBytes();
        if (!KestBench::check(state, counter.paints > 0, "the slider was never painted"))
            return;
        state.counters[KestBench::bytesCounter()] = after - before;
        state.PauseTiming();
        top.reset();
        state.ResumeTiming();
    }
}

// Two application sheets in turn, each repolishing every slider, then the repaint.
template<typename Slider>
void applicationSheet(benchmark::State &state)
{
    const int count = KestBench::size(1600, 16);
    PaintCounter counter;
    std::unique_ptr<QWidget> top = window<Slider>(count, 40, QSize(60, 24), &counter);
    if (!KestBench::check(state, counter.paints > 0, "the window was never painted"))
        return;
    const QString sheets[] = {
        QStringLiteral("QWidget { background: #202326; color: #e0e0e0; } QSlider { min-height: 20px; }"),
        QStringLiteral("QWidget { background: #f4f4f4; color: #202020; } QSlider { min-height: 22px; }"),
    };
    int turn = 0;
    for (auto _ : state) {
        qApp->setStyleSheet(sheets[turn++ % 2]);
        top->repaint();
    }
    qApp->setStyleSheet(QString());
}

// A window of 200 sliders built, shown and painted once; its deletion is not timed.
template<typename Slider>
void buildAndShow(benchmark::State &state)
{
    const int count = KestBench::size(200, 4);
    for (auto _ : state) {
        PaintCounter counter;
        std::unique_ptr<QWidget> top = window<Slider>(count, 10, QSize(120, 30), &counter);
        if (!KestBench::check(state, counter.paints > 0, "the window was never painted"))
            return;
        state.PauseTiming();
        top.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}

} // namespace

KEST_BENCH_CASE(sliderFootprint, {"1b", "slider memory: heap of one 300 x 30 slider (three thumbs, three ranges), shown and painted",
                                  "`QSlider` with the same sheet, shown and painted", 3.0, KestBench::Painting::PaintEvents,
                                  footprint<KestSlider>, footprint<QSlider>, 0, KestBench::Measure::Bytes});
KEST_BENCH_CASE(sliderSheet, {"1c", "`qApp->setStyleSheet` on a window of 1600 sliders, then its repaint",
                              "the same with 1600 `QSlider`s with the groove sheet", 2.0, KestBench::Painting::PaintEvents,
                              applicationSheet<KestSlider>, applicationSheet<QSlider>});
KEST_BENCH_CASE(sliderSheetFloor, {"1c-floor", "Qt alone in a KestSlider's shape: 1c with each `QSlider` carrying three `QToolButton` children set up as thumbs that draw nothing",
                                   "the same with 1600 `QSlider`s with the groove sheet", 0, KestBench::Painting::PaintEvents,
                                   applicationSheet<ToolButtonSlider>, applicationSheet<QSlider>, 0, KestBench::Measure::Time, true});
KEST_BENCH_CASE(sliderBuild, {"1d", "build, show and first paint of a window of 200 sliders",
                              "200 `QSlider`s with the groove sheet", 2.0, KestBench::Painting::PaintEvents,
                              buildAndShow<KestSlider>, buildAndShow<QSlider>});
