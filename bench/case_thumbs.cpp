// Many thumbs on one shown slider, one row per step and size: adding them, re-placing
// all on a resize, restacking with zOrders spread over ±1,000,000,000, removing them.
// The baselines do the bare Qt calls of the same steps on plain tool buttons of a shown
// QSlider: create and show them, move them, raise them in the final order, delete them.
// What a step needs in place beforehand is built outside the timed part.
#include "kestbench.h"

#include <KestSlider.h>
#include <KestSliderThumb.h>

#include <QSlider>
#include <QToolButton>

#include <algorithm>
#include <array>
#include <random>
#include <vector>

namespace {

const int Maximum = 1000000;
const QString TransparentSheet = QStringLiteral(
    " KestSlider, QSlider { background:rgba(0,0,0,0); border:none; } ");

// Two sets of levels: each restack starts from the order the other one left.
struct Levels
{
    std::vector<int> zOrders;
    // Indexes bottom to top: ascending zOrder, name order within a level.
    std::vector<int> order;
};

struct Plan
{
    QStringList names;
    std::vector<int> values;
    std::array<Levels, 2> levels;
};

Plan plan(int count)
{
    Plan p;
    std::mt19937 random(11);
    std::uniform_int_distribution<int> values(0, Maximum);
    std::uniform_int_distribution<int> spread(-1000000000, 1000000000);
    for (int i = 0; i < count; ++i) {
        p.names << QStringLiteral("thumb%1").arg(i, 5, 10, QLatin1Char('0'));
        p.values.push_back(values(random));
    }
    for (Levels &levels : p.levels) {
        for (int i = 0; i < count; ++i) {
            // A few shared levels, so that name order decides within them.
            levels.zOrders.push_back(i % 10 == 0 ? 0 : spread(random));
            levels.order.push_back(i);
        }
        std::sort(levels.order.begin(), levels.order.end(), [&](int a, int b) {
            const int za = levels.zOrders[size_t(a)];
            const int zb = levels.zOrders[size_t(b)];
            return za != zb ? za < zb : p.names.at(a) < p.names.at(b);
        });
    }
    return p;
}

int placeOf(int value, int width)
{
    return int(double(width - 12) * value / Maximum + 0.5) - 7 + 6;
}

int otherWidth(const QWidget &slider)
{
    return slider.width() == 600 ? 700 : 600;
}

// The slider both sides work on, shown so that resizes and restacks take their real paths.
template<typename Slider>
void prepare(Slider &slider)
{
    slider.setOrientation(Qt::Horizontal);
    slider.setRange(0, Maximum);
    slider.resize(600, 40);
    slider.show();
}

// ---- ours

class Thumbs
{
public:
    explicit Thumbs(int count)
        : p(plan(count))
    {
        prepare(slider);
    }

    void add()
    {
        for (int i = 0; i < p.names.size(); ++i) {
            KestSliderThumb *thumb = slider.addThumb(p.names.at(i));
            thumb->setValue(p.values[size_t(i)]);
            thumb->show();
        }
    }

    void remove()
    {
        for (const QString &name : qAsConst(p.names))
            slider.removeThumb(name);
    }

    void setLevels(const Levels &levels)
    {
        for (int i = 0; i < p.names.size(); ++i)
            slider.thumbByName(p.names.at(i))->setZOrder(levels.zOrders[size_t(i)]);
        slider.updateThumbLayout();
    }

    // Stacked by hand, as a full restack finds them when something else moved them.
    void raiseByHand(const Levels &levels)
    {
        for (int i : levels.order)
            slider.thumbByName(p.names.at(i))->raise();
    }

    // The default thumb sits among them at level 0; the rest as planned.
    bool stackedAs(const Levels &levels) const
    {
        QStringList stack;
        for (QObject *child : slider.children()) {
            const auto *thumb = qobject_cast<KestSliderThumb *>(child);
            if (thumb && thumb != slider.defaultThumb())
                stack << thumb->name();
        }
        QStringList expected;
        for (int i : levels.order)
            expected << p.names.at(i);
        return stack == expected;
    }

    bool placed() const
    {
        for (int i = 0; i < p.names.size(); ++i) {
            if (slider.thumbByName(p.names.at(i))->x() != placeOf(p.values[size_t(i)], slider.width()))
                return false;
        }
        return true;
    }

    const Plan p;
    KestSlider slider;
};

void oursAdd(benchmark::State &state, int count)
{
    Thumbs thumbs(count);
    for (auto _ : state) {
        thumbs.add();
        state.PauseTiming();
        const bool placed = thumbs.placed();
        thumbs.remove();
        state.ResumeTiming();
        if (!KestBench::check(state, placed, "thumbs placed wrongly"))
            return;
    }
}

void oursPlace(benchmark::State &state, int count)
{
    Thumbs thumbs(count);
    thumbs.add();
    for (auto _ : state)
        thumbs.slider.resize(otherWidth(thumbs.slider), 40);
    KestBench::check(state, thumbs.placed(), "thumbs re-placed wrongly");
}

void oursRestack(benchmark::State &state, int count)
{
    Thumbs thumbs(count);
    thumbs.add();
    thumbs.setLevels(thumbs.p.levels[0]);
    for (auto _ : state) {
        state.PauseTiming();
        thumbs.raiseByHand(thumbs.p.levels[1]);
        state.ResumeTiming();
        thumbs.slider.updateThumbLayout();
    }
    KestBench::check(state, thumbs.stackedAs(thumbs.p.levels[0]), "thumbs stacked out of order");
}

void oursSetLevels(benchmark::State &state, int count)
{
    Thumbs thumbs(count);
    thumbs.add();
    thumbs.setLevels(thumbs.p.levels[1]);
    size_t next = 0;
    for (auto _ : state) {
        thumbs.setLevels(thumbs.p.levels[next]);
        if (KestBench::smoke() && !KestBench::check(state, thumbs.stackedAs(thumbs.p.levels[next]), "thumbs stacked out of order"))
            return;
        next = 1 - next;
    }
}

void oursRemove(benchmark::State &state, int count)
{
    Thumbs thumbs(count);
    for (auto _ : state) {
        state.PauseTiming();
        thumbs.add();
        thumbs.setLevels(thumbs.p.levels[0]);
        state.ResumeTiming();
        thumbs.remove();
    }
    KestBench::check(state, thumbs.slider.thumbByName(thumbs.p.names.first()) == nullptr, "a thumb was left");
}

// ---- baseline

class Buttons
{
public:
    explicit Buttons(int count)
        : p(plan(count))
    {
        slider.setStyleSheet(TransparentSheet);
        prepare(slider);
    }

    // Set up as a thumb sets itself up.
    void add()
    {
        for (int i = 0; i < p.names.size(); ++i) {
            auto *button = new QToolButton(&slider);
            button->setAttribute(Qt::WA_MouseTracking, true);
            button->setFixedSize(14, 14);
            button->setCheckable(true);
            button->setFocusPolicy(Qt::ClickFocus);
            button->move(placeOf(p.values[size_t(i)], slider.width()), 0);
            button->show();
            buttons.push_back(button);
        }
    }

    void remove()
    {
        for (QToolButton *button : buttons)
            delete button;
        buttons.clear();
    }

    void place()
    {
        for (size_t i = 0; i < buttons.size(); ++i)
            buttons[i]->move(placeOf(p.values[i], slider.width()), 0);
    }

    void raise(const Levels &levels)
    {
        for (int i : levels.order)
            buttons[size_t(i)]->raise();
    }

    const Plan p;
    QSlider slider;
    std::vector<QToolButton *> buttons;
};

void baselineAdd(benchmark::State &state, int count)
{
    Buttons buttons(count);
    for (auto _ : state) {
        buttons.add();
        state.PauseTiming();
        buttons.remove();
        state.ResumeTiming();
    }
}

void baselinePlace(benchmark::State &state, int count)
{
    Buttons buttons(count);
    buttons.add();
    for (auto _ : state) {
        buttons.slider.resize(otherWidth(buttons.slider), 40);
        buttons.place();
    }
}

void baselineRestack(benchmark::State &state, int count)
{
    Buttons buttons(count);
    buttons.add();
    for (auto _ : state) {
        state.PauseTiming();
        buttons.raise(buttons.p.levels[1]);
        state.ResumeTiming();
        buttons.raise(buttons.p.levels[0]);
    }
}

void baselineSetLevels(benchmark::State &state, int count)
{
    Buttons buttons(count);
    buttons.add();
    buttons.raise(buttons.p.levels[1]);
    size_t next = 0;
    for (auto _ : state) {
        buttons.raise(buttons.p.levels[next]);
        next = 1 - next;
    }
}

void baselineRemove(benchmark::State &state, int count)
{
    Buttons buttons(count);
    for (auto _ : state) {
        state.PauseTiming();
        buttons.add();
        buttons.raise(buttons.p.levels[0]);
        state.ResumeTiming();
        buttons.remove();
    }
}

// ---- rows

int small() { return KestBench::size(1000, 20); }
int large() { return KestBench::size(10000, 40); }

#define KEST_THUMBS_BODIES(step) \
    void ours##step##Small(benchmark::State &state) { ours##step(state, small()); } \
    void ours##step##Large(benchmark::State &state) { ours##step(state, large()); } \
    void baseline##step##Small(benchmark::State &state) { baseline##step(state, small()); } \
    void baseline##step##Large(benchmark::State &state) { baseline##step(state, large()); }

KEST_THUMBS_BODIES(Add)
KEST_THUMBS_BODIES(Place)
KEST_THUMBS_BODIES(Restack)
KEST_THUMBS_BODIES(Remove)
KEST_THUMBS_BODIES(SetLevels)

} // namespace

// Each step at two sizes, so that the table shows how it grows.
KEST_BENCH_CASE(thumbsAdd1000, {"2a-1000", "many thumbs: add 1,000 to a shown 600 x 40 slider, each placed and shown",
                                "1,000 `QToolButton` children of a shown `QSlider`, set up as a thumb, moved, shown",
                                1.3, KestBench::Painting::None, oursAddSmall, baselineAddSmall});
KEST_BENCH_CASE(thumbsAdd10000, {"2a-10000", "many thumbs: add 10,000 to a shown slider, each placed and shown",
                                 "10,000 `QToolButton` children, the same", 1.3, KestBench::Painting::None,
                                 oursAddLarge, baselineAddLarge});
KEST_BENCH_CASE(thumbsPlace1000, {"2b-1000", "many thumbs: re-place 1,000 on a resize (600 <-> 700 wide)",
                                  "the same resize, then 1,000 buttons moved to the same places", 1.3,
                                  KestBench::Painting::None, oursPlaceSmall, baselinePlaceSmall});
KEST_BENCH_CASE(thumbsPlace10000, {"2b-10000", "many thumbs: re-place 10,000 on a resize",
                                   "the same resize, then 10,000 buttons moved", 1.3, KestBench::Painting::None,
                                   oursPlaceLarge, baselinePlaceLarge});
KEST_BENCH_CASE(thumbsRestack1000, {"2c-1000", "many thumbs: restack 1,000 with zOrders spread over +-1,000,000,000 "
                                               "(one `updateThumbLayout()`; the zOrders set, the stack found in another order)",
                                    "1,000 buttons `raise()`d in the final order from the same start", 1.3,
                                    KestBench::Painting::None, oursRestackSmall, baselineRestackSmall});
KEST_BENCH_CASE(thumbsRestack10000, {"2c-10000", "many thumbs: restack 10,000 (one `updateThumbLayout()`)",
                                     "10,000 buttons `raise()`d in the final order", 1.3, KestBench::Painting::None,
                                     oursRestackLarge, baselineRestackLarge});
KEST_BENCH_CASE(thumbsRemove1000, {"2d-1000", "many thumbs: remove 1,000 (stacked by zOrder), in the order added",
                                   "1,000 buttons deleted in the same order", 1.3, KestBench::Painting::None,
                                   oursRemoveSmall, baselineRemoveSmall});
KEST_BENCH_CASE(thumbsRemove10000, {"2d-10000", "many thumbs: remove 10,000", "10,000 buttons deleted", 1.3,
                                    KestBench::Painting::None, oursRemoveLarge, baselineRemoveLarge});
KEST_BENCH_CASE(thumbsSetLevels1000, {"2e-1000", "many thumbs: set 1,000 new zOrders one by one, each restacking, "
                                                 "then `updateThumbLayout()`",
                                      "1,000 buttons `raise()`d in the final order", 1.3, KestBench::Painting::None,
                                      oursSetLevelsSmall, baselineSetLevelsSmall});
KEST_BENCH_CASE(thumbsSetLevels10000, {"2e-10000", "many thumbs: set 10,000 new zOrders one by one, then `updateThumbLayout()`",
                                       "10,000 buttons `raise()`d in the final order", 1.3, KestBench::Painting::None,
                                       oursSetLevelsLarge, baselineSetLevelsLarge});
