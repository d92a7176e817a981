// Opening a long combo box list: showPopup() and the list's first paint, then hidePopup().
// Ours is KestComboBox with its wide pop-up (the default), sized to the widest item;
// the baseline is a stock QComboBox with the same items. Both measure every item's text on
// each open; ours also measures every item once after the items change, for the widest width
// and whether the rows share one height. With 100,000 items a repetition is a single open, so
// those rows pay that measuring in full, while the smaller rows spread it over many opens.
#include "kestbench.h"

#include <KestComboBox.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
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
// once, as a caller would.
enum class Stock { Own, ListItems };

template<typename Combo, int Count, Stock stock = Stock::Own>
void openList(benchmark::State &state)
{
    Combo combo;
    combo.addItems(items(KestBench::size(Count, 50)));
    combo.resize(120, 30);
    if (stock == Stock::ListItems) {
        combo.setItemDelegate(new QStyledItemDelegate(&combo));
        combo.view()->setTextElideMode(Qt::ElideNone);
        combo.view()->setMinimumWidth(combo.view()->sizeHintForColumn(0));
    }
    combo.show();
    KestBench::PaintCounter counter;
    combo.view()->viewport()->installEventFilter(&counter);
    for (int i = 0; i < 100 && !combo.isVisible(); ++i)
        QCoreApplication::processEvents();
    for (auto _ : state) {
        combo.showPopup();
        if (!KestBench::check(state, counter.waitForPaint(100), "the list was never painted"))
            return;
        combo.hidePopup();
        QCoreApplication::processEvents();
    }
    if (std::is_same<Combo, KestComboBox>::value)
        KestBench::check(state, combo.view()->minimumWidth() > combo.width(), "the wide list is not wider than the box");
}

} // namespace

KEST_BENCH_CASE(combo1, {"9-1000", "combo box: open the wide pop-up list of 1,000 items (`showPopup`, its paint, `hidePopup`)",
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
