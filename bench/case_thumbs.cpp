// Many thumbs on one shown slider, one row per step and size: adding them, re-placing
// all on a resize, one full restack with zOrders spread over ±1,000,000,000, removing
// them, and new zOrders set one by one. The baselines make the bare Qt calls of the same
// steps on plain tool buttons of a shown QSlider: create and show them, move them, raise
// them in the final order, delete them. What a step needs in place beforehand is built
// outside the timed part.
#include "kestbench.h"
#include "sliderfixture.h"

#include <KestSlider.h>
#include <KestSliderThumb.h>

#include <QCoreApplication>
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

// Both sides offer the same steps, so that each benchmark body is written once.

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

    void replace() { slider.resize(otherWidth(slider), 40); }

    void setLevels(const Levels &levels)
    {
        for (int i = 0; i < p.names.size(); ++i)
            slider.thumbByName(p.names.at(i))->setZOrder(levels.zOrders[size_t(i)]);
        slider.updateThumbLayout();
    }

    // Stacked by hand, as a full restack finds them when something else moved them.
    void disturb(const Levels &levels)
    {
        for (int i : levels.order)
            slider.thumbByName(p.names.at(i))->raise();
    }

    // The zOrders were set before.
    void restack(const Levels &) { slider.updateThumbLayout(); }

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

    bool removed() const { return slider.children().size() == 1 && slider.defaultThumb(); }

    const Plan p;
    KestSlider slider;
};

class Buttons
{
public:
    explicit Buttons(int count)
        : p(plan(count))
    {
        slider.setStyleSheet(TransparentSheet);
        prepare(slider);
    }

    void add()
    {
        for (int i = 0; i < p.names.size(); ++i) {
            auto *button = new QToolButton(&slider);
            SliderFixture::setUpAsThumb(*button);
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

    void replace()
    {
        slider.resize(otherWidth(slider), 40);
        for (size_t i = 0; i < buttons.size(); ++i)
            buttons[i]->move(placeOf(p.values[i], slider.width()), 0);
    }

    void restack(const Levels &levels)
    {
        for (int i : levels.order)
            buttons[size_t(i)]->raise();
    }

    void setLevels(const Levels &levels) { restack(levels); }
    void disturb(const Levels &levels) { restack(levels); }

    // The bare calls check nothing.
    bool stackedAs(const Levels &) const { return true; }
    bool placed() const { return true; }
    bool removed() const { return true; }

    const Plan p;
    QSlider slider;
    std::vector<QToolButton *> buttons;
};

template<typename Side>
void add(benchmark::State &state, int count)
{
    Side side(count);
    for (auto _ : state) {
        side.add();
        state.PauseTiming();
        const bool placed = side.placed();
        side.remove();
        state.ResumeTiming();
        if (!KestBench::check(state, placed, "placed wrongly"))
            return;
    }
}

template<typename Side>
void replace(benchmark::State &state, int count)
{
    Side side(count);
    side.add();
    for (auto _ : state)
        side.replace();
    KestBench::check(state, side.placed(), "re-placed wrongly");
}

// One full restack, from the order the other levels give to the order of the first.
template<typename Side>
void restack(benchmark::State &state, int count)
{
    Side side(count);
    side.add();
    side.setLevels(side.p.levels[0]);
    for (auto _ : state) {
        state.PauseTiming();
        side.disturb(side.p.levels[1]);
        state.ResumeTiming();
        side.restack(side.p.levels[0]);
    }
    KestBench::check(state, side.stackedAs(side.p.levels[0]), "stacked out of order");
}

// New levels for all, one by one: each restack starts from the order the other levels left.
template<typename Side>
void setLevels(benchmark::State &state, int count)
{
    Side side(count);
    side.add();
    side.setLevels(side.p.levels[1]);
    size_t next = 0;
    for (auto _ : state) {
        side.setLevels(side.p.levels[next]);
        if (KestBench::smoke() && !KestBench::check(state, side.stackedAs(side.p.levels[next]), "stacked out of order"))
            return;
        next = 1 - next;
    }
}

// Removed in the order added, from the stacking of the first levels.
template<typename Side>
void remove(benchmark::State &state, int count)
{
    Side side(count);
    for (auto _ : state) {
        state.PauseTiming();
        side.add();
        side.setLevels(side.p.levels[0]);
        // As an application's event loop would: every new widget posts itself an event, and
        // deleting a widget with one pending scans the whole queue, which here would keep
        // the entries of every earlier repetition.
        QCoreApplication::processEvents();
        state.ResumeTiming();
        side.remove();
    }
    KestBench::check(state, side.removed(), "not all removed");
}

// ---- rows

int small() { return KestBench::size(1000, 20); }
int large() { return KestBench::size(10000, 40); }

#define KEST_THUMBS_BODIES(step) \
    void ours_##step##Small(benchmark::State &state) { step<Thumbs>(state, small()); } \
    void ours_##step##Large(benchmark::State &state) { step<Thumbs>(state, large()); } \
    void baseline_##step##Small(benchmark::State &state) { step<Buttons>(state, small()); } \
    void baseline_##step##Large(benchmark::State &state) { step<Buttons>(state, large()); }

KEST_THUMBS_BODIES(add)
KEST_THUMBS_BODIES(replace)
KEST_THUMBS_BODIES(restack)
KEST_THUMBS_BODIES(setLevels)
KEST_THUMBS_BODIES(remove)

} // namespace

// Each step at two sizes, so that the table shows how it grows.
KEST_BENCH_CASE(thumbsAdd1000, {"2a-1000", "many thumbs: add 1,000 to a shown 600 x 40 slider, each placed and shown",
                                "1,000 `QToolButton` children of a shown `QSlider`, set up as a thumb, moved, shown",
                                1.3, KestBench::Painting::None, ours_addSmall, baseline_addSmall});
KEST_BENCH_CASE(thumbsAdd10000, {"2a-10000", "many thumbs: add 10,000 to a shown slider, each placed and shown",
                                 "10,000 `QToolButton` children, the same", 1.3, KestBench::Painting::None,
                                 ours_addLarge, baseline_addLarge});
KEST_BENCH_CASE(thumbsPlace1000, {"2b-1000", "many thumbs: re-place 1,000 on a resize (600 <-> 700 wide)",
                                  "the same resize, then 1,000 buttons moved to the same places", 1.3,
                                  KestBench::Painting::None, ours_replaceSmall, baseline_replaceSmall});
KEST_BENCH_CASE(thumbsPlace10000, {"2b-10000", "many thumbs: re-place 10,000 on a resize",
                                   "the same resize, then 10,000 buttons moved", 1.3, KestBench::Painting::None,
                                   ours_replaceLarge, baseline_replaceLarge});
KEST_BENCH_CASE(thumbsRestack1000, {"2c-1000", "many thumbs: restack 1,000 with zOrders spread over +-1,000,000,000 "
                                               "(one `updateThumbLayout()`; the zOrders set, the stack found in another order)",
                                    "1,000 buttons `raise()`d in the final order from the same start", 1.3,
                                    KestBench::Painting::None, ours_restackSmall, baseline_restackSmall});
KEST_BENCH_CASE(thumbsRestack10000, {"2c-10000", "many thumbs: restack 10,000 (one `updateThumbLayout()`)",
                                     "10,000 buttons `raise()`d in the final order", 1.3, KestBench::Painting::None,
                                     ours_restackLarge, baseline_restackLarge});
KEST_BENCH_CASE(thumbsRemove1000, {"2d-1000", "many thumbs: remove 1,000 (stacked by zOrder), in the order added",
                                   "1,000 buttons deleted in the same order", 1.3, KestBench::Painting::None,
                                   ours_removeSmall, baseline_removeSmall});
KEST_BENCH_CASE(thumbsRemove10000, {"2d-10000", "many thumbs: remove 10,000", "10,000 buttons deleted", 1.3,
                                    KestBench::Painting::None, ours_removeLarge, baseline_removeLarge});
KEST_BENCH_CASE(thumbsSetLevels1000, {"2e-1000", "many thumbs: set 1,000 new zOrders one by one, each restacking, "
                                                 "then `updateThumbLayout()`",
                                      "1,000 buttons `raise()`d in the final order", 1.3, KestBench::Painting::None,
                                      ours_setLevelsSmall, baseline_setLevelsSmall});
KEST_BENCH_CASE(thumbsSetLevels10000, {"2e-10000", "many thumbs: set 10,000 new zOrders one by one, then `updateThumbLayout()`",
                                       "10,000 buttons `raise()`d in the final order", 1.3, KestBench::Painting::None,
                                       ours_setLevelsLarge, baseline_setLevelsLarge});
