// Opening a long combo box list: showPopup() and the list's first paint, then hidePopup().
// Ours is KestComboBox with its wide pop-up (the default), sized to the widest item.
// Rows 9 and 9b open a list that was opened before, as users open it again and again:
// the stock QComboBox measures every item's text on each open, ours its rows once after
// they change. Row 9c opens the list just after one item changed, so that ours pays that
// measuring every time; its floor rows are the stock box with one pass of the list rows'
// delegate over every item after the change, the least that knowing the widest row costs.
#include "kestbench.h"

#include <KestComboBox.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QListView>
#include <QStyledItemDelegate>

#include <memory>
#include <type_traits>

namespace {

// Items of many widths, the widest far wider than the combo box.
QStringList items(int count)
{
    QStringList list;
    list.reserve(count);
    for (int i = 0; i < count; ++i)
        list.append(QStringLiteral("Item %1 %2").arg(i).arg(QString(i % 37, QLatin1Char('w'))));
    return list;
}

// Which list the stock combo box shows: its own menu-like items, or the list items of
// QStyledItemDelegate that KestComboBox's view shows, made as wide as the widest item
// once, as a caller would; or its own items, with those list items measured aside.
enum class Stock { Own, ListItems, Measured };

// A shown box whose list was opened once, untimed, and a counter of the list's paints.
template<typename Combo, Stock stock>
struct OpenedOnce
{
    explicit OpenedOnce(int count)
    {
        combo.addItems(items(count));
        combo.resize(120, 30);
        if (stock == Stock::ListItems) {
            combo.setItemDelegate(new QStyledItemDelegate(&combo));
            combo.view()->setTextElideMode(Qt::ElideNone);
            combo.view()->setMinimumWidth(combo.view()->sizeHintForColumn(0));
        }
        combo.show();
        for (int i = 0; i < 100 && !combo.isVisible(); ++i)
            QCoreApplication::processEvents();
        combo.view()->viewport()->installEventFilter(&counter);
        opened = open();
    }

    bool open()
    {
        combo.showPopup();
        const bool painted = counter.waitForPaint(100);
        combo.hidePopup();
        QCoreApplication::processEvents();
        return painted;
    }

    bool wide() const { return !std::is_same<Combo, KestComboBox>::value || combo.view()->minimumWidth() > combo.width(); }

    Combo combo;
    KestBench::PaintCounter counter;
    bool opened = false;
};

template<typename Combo, int Count, Stock stock = Stock::Own>
void openList(benchmark::State &state)
{
    OpenedOnce<Combo, stock> box(KestBench::size(Count, 50));
    if (!KestBench::check(state, box.opened, "the list was never painted"))
        return;
    for (auto _ : state) {
        if (!KestBench::check(state, box.open(), "the list was never painted"))
            return;
    }
    KestBench::check(state, box.wide(), "the wide list is not wider than the box");
}

// One item's text changes before each open, to a text of the same width as the widest:
// the width stays and every row is measured again.
template<typename Combo, int Count, Stock stock = Stock::Own>
void openChangedList(benchmark::State &state)
{
    const int count = KestBench::size(Count, 50);
    OpenedOnce<Combo, stock> box(count);
    if (!KestBench::check(state, box.opened, "the list was never painted"))
        return;
    // The floor's pass: the rows of QStyledItemDelegate, in the box's font, as ours measures them.
    std::unique_ptr<QListView> measured;
    if (stock == Stock::Measured) {
        measured = std::make_unique<QListView>();
        measured->setModel(box.combo.model());
        measured->setItemDelegate(new QStyledItemDelegate(measured.get()));
        measured->setFont(box.combo.font());
    }
    const QString texts[] = {QStringLiteral("Changed A %1").arg(QString(36, QLatin1Char('w'))),
                             QStringLiteral("Changed B %1").arg(QString(36, QLatin1Char('w')))};
    int next = 0;
    for (auto _ : state) {
        state.PauseTiming();
        box.combo.setItemText(count / 2, texts[next]);
        next = 1 - next;
        state.ResumeTiming();
        if (measured && !KestBench::check(state, measured->sizeHintForColumn(0) > 0, "no row was measured"))
            return;
        if (!KestBench::check(state, box.open(), "the list was never painted"))
            return;
    }
    KestBench::check(state, box.wide(), "the wide list is not wider than the box");
}

} // namespace

KEST_BENCH_CASE(combo1, {"9-1000", "combo box: open the wide pop-up list of 1,000 items again (`showPopup`, its paint, `hidePopup`)",
                         "stock `QComboBox` with the same items", 1.2, KestBench::Painting::PaintEvents,
                         openList<KestComboBox, 1000>, openList<QComboBox, 1000>, 1000});
KEST_BENCH_CASE(combo2, {"9-10000", "combo box: open the wide pop-up list of 10,000 items",
                         "stock `QComboBox`", 1.2, KestBench::Painting::PaintEvents,
                         openList<KestComboBox, 10000>, openList<QComboBox, 10000>, 10000});
KEST_BENCH_CASE(combo3, {"9-100000", "combo box: open the wide pop-up list of 100,000 items",
                         "stock `QComboBox`", 1.2, KestBench::Painting::PaintEvents,
                         openList<KestComboBox, 100000>, openList<QComboBox, 100000>, 100000});

// The same with a like-for-like list: what the wide pop-up adds to the list it shows.
KEST_BENCH_CASE(combo4, {"9b-1000", "combo box: open the wide pop-up list of 1,000 items",
                         "`QComboBox` showing `QStyledItemDelegate` items, unelided, made as wide as the widest once", 1.2,
                         KestBench::Painting::PaintEvents, openList<KestComboBox, 1000>,
                         openList<QComboBox, 1000, Stock::ListItems>, 1000});
KEST_BENCH_CASE(combo5, {"9b-10000", "combo box: open the wide pop-up list of 10,000 items",
                         "the same list items in `QComboBox`", 1.2, KestBench::Painting::PaintEvents,
                         openList<KestComboBox, 10000>, openList<QComboBox, 10000, Stock::ListItems>, 10000});
KEST_BENCH_CASE(combo6, {"9b-100000", "combo box: open the wide pop-up list of 100,000 items",
                         "the same list items in `QComboBox`", 1.2, KestBench::Painting::PaintEvents,
                         openList<KestComboBox, 100000>, openList<QComboBox, 100000, Stock::ListItems>, 100000});

// The first open after a change: ours measures every row again.
KEST_BENCH_CASE(combo7, {"9c-1000", "combo box: open the wide pop-up list of 1,000 items just after one item changed",
                         "stock `QComboBox`, the same change", 1.2, KestBench::Painting::PaintEvents,
                         openChangedList<KestComboBox, 1000>, openChangedList<QComboBox, 1000>, 1000});
KEST_BENCH_CASE(combo8, {"9c-10000", "combo box: open the list of 10,000 items just after one changed",
                         "stock `QComboBox`, the same change", 1.2, KestBench::Painting::PaintEvents,
                         openChangedList<KestComboBox, 10000>, openChangedList<QComboBox, 10000>, 10000});
KEST_BENCH_CASE(combo9, {"9c-100000", "combo box: open the list of 100,000 items just after one changed",
                         "stock `QComboBox`, the same change", 1.2, KestBench::Painting::PaintEvents,
                         openChangedList<KestComboBox, 100000>, openChangedList<QComboBox, 100000>, 100000});
KEST_BENCH_CASE(combo7Floor, {"9c-floor-1000", "Qt alone in the wide pop-up's shape: 9c-1000 with the stock box, "
                                               "whose rows `QStyledItemDelegate` sizes once after the change",
                              "stock `QComboBox`, the same change", 0, KestBench::Painting::PaintEvents,
                              openChangedList<QComboBox, 1000, Stock::Measured>, openChangedList<QComboBox, 1000>, 0,
                              KestBench::Measure::Time, true});
KEST_BENCH_CASE(combo8Floor, {"9c-floor-10000", "Qt alone in the wide pop-up's shape: 9c-10000",
                              "stock `QComboBox`, the same change", 0, KestBench::Painting::PaintEvents,
                              openChangedList<QComboBox, 10000, Stock::Measured>, openChangedList<QComboBox, 10000>, 0,
                              KestBench::Measure::Time, true});
KEST_BENCH_CASE(combo9Floor, {"9c-floor-100000", "Qt alone in the wide pop-up's shape: 9c-100000",
                              "stock `QComboBox`, the same change", 0, KestBench::Painting::PaintEvents,
                              openChangedList<QComboBox, 100000, Stock::Measured>, openChangedList<QComboBox, 100000>, 0,
                              KestBench::Measure::Time, true});
