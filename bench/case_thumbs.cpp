// Many thumbs on one slider: adding them, re-placing all on a resize, restacking
// with zOrders spread over ±1,000,000,000, removing them. The baseline does the
// bare Qt calls of the same steps on plain tool buttons: create and place them,
// move them all, raise them in the final order, delete them.
#include "kestbench.h"

#include <KestSlider.h>
#include <KestSliderThumb.h>

#include <QSlider>
#include <QToolButton>

#include <algorithm>
#include <random>
#include <vector>

namespace {

const int Maximum = 1000000;
const QString TransparentSheet = QStringLiteral(
    " KestSlider, QSlider { background:rgba(0,0,0,0); border:none; } ");

struct Plan
{
    QStringList names;
    std::vector<int> values;
    std::vector<int> zOrders;
    // Indexes in the final stacking order: ascending zOrder, name order within a level.
    std::vector<int> order;
};

Plan plan(int count)
{
    Plan p;
    std::mt19937 random(11);
    std::uniform_int_distribution<int> values(0, Maximum);
    std::uniform_int_distribution<int> levels(-1000000000, 1000000000);
    for (int i = 0; i < count; ++i) {
        p.names << QStringLiteral("thumb%1").arg(i, 5, 10, QLatin1Char('0'));
        p.values.push_back(values(random));
        // A few shared levels, so that name order decides within them.
        p.zOrders.push_back(i % 10 == 0 ? 0 : levels(random));
        p.order.push_back(i);
    }
    std::sort(p.order.begin(), p.order.end(), [&p](int a, int b) {
        return p.zOrders[size_t(a)] != p.zOrders[size_t(b)] ? p.zOrders[size_t(a)] < p.zOrders[size_t(b)]
                                                            : p.names.at(a) < p.names.at(b);
    });
    return p;
}

int placeOf(int value, int width)
{
    return int(double(width - 12) * value / Maximum + 0.5) - 7 + 6;
}

void ours(benchmark::State &state, int count)
{
    const Plan p = plan(count);
    KestSlider slider;
    slider.setOrientation(Qt::Horizontal);
    slider.setRange(0, Maximum);
    slider.resize(600, 40);
    for (auto _ : state) {
        for (int i = 0; i < count; ++i)
            slider.addThumb(p.names.at(i))->setValue(p.values[size_t(i)]);
        slider.resize(slider.width() == 600 ? 700 : 600, 40);
        for (int i = 0; i < count; ++i)
            slider.thumbByName(p.names.at(i))->setZOrder(p.zOrders[size_t(i)]);
        if (KestBench::smoke()) {
            // The default thumb sits among them at level 0; the rest in the planned order.
            QStringList stack;
            for (QObject *child : slider.children()) {
                const auto *thumb = qobject_cast<KestSliderThumb *>(child);
                if (thumb && thumb != slider.defaultThumb())
                    stack << thumb->name();
            }
            QStringList expected;
            for (int i : p.order)
                expected << p.names.at(i);
            if (!KestBench::check(state, stack == expected, "thumbs stacked out of order"))
                return;
        }
        for (int i = 0; i < count; ++i)
            slider.removeThumb(p.names.at(i));
    }
}

void baseline(benchmark::State &state, int count)
{
    const Plan p = plan(count);
    QSlider slider(Qt::Horizontal);
    slider.setStyleSheet(TransparentSheet);
    slider.setRange(0, Maximum);
    slider.resize(600, 40);
    std::vector<QToolButton *> buttons(static_cast<size_t>(count));
    for (auto _ : state) {
        for (int i = 0; i < count; ++i) {
            auto *button = new QToolButton(&slider);
            button->setAttribute(Qt::WA_MouseTracking, true);
            button->setFixedSize(14, 14);
            button->setCheckable(true);
            button->setFocusPolicy(Qt::ClickFocus);
            button->move(placeOf(p.values[size_t(i)], slider.width()), 0);
            buttons[size_t(i)] = button;
        }
        slider.resize(slider.width() == 600 ? 700 : 600, 40);
        for (int i = 0; i < count; ++i)
            buttons[size_t(i)]->move(placeOf(p.values[size_t(i)], slider.width()), 0);
        for (int i : p.order)
            buttons[size_t(i)]->raise();
        for (QToolButton *button : buttons)
            delete button;
    }
}

void ours1000(benchmark::State &state) { ours(state, KestBench::size(1000, 20)); }
void baseline1000(benchmark::State &state) { baseline(state, KestBench::size(1000, 20)); }
void ours10000(benchmark::State &state) { ours(state, KestBench::size(10000, 40)); }
void baseline10000(benchmark::State &state) { baseline(state, KestBench::size(10000, 40)); }

} // namespace

KEST_BENCH_CASE(thumbs1000, {"2a", "many thumbs: add 1,000, re-place all on a resize, set zOrders spread over "
                                   "+-1,000,000,000 one by one (each restacks), remove all",
                             "`QToolButton`s created, moved, `raise()`d in the final order, deleted", 1.3,
                             KestBench::Painting::None, ours1000, baseline1000});
KEST_BENCH_CASE(thumbs10000, {"2b", "many thumbs: the same with 10,000",
                              "the same with 10,000 `QToolButton`s", 1.3, KestBench::Painting::None, ours10000,
                              baseline10000});
