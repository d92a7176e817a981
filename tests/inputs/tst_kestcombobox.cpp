/*
 * Tests a combo box that adds wheel control, elided current text, a display text, a custom pop-up
 * and a list as wide as its items to QComboBox. Painting is checked by comparing grabbed images
 * with those of a reference combo box set up to draw the expected result. The list is checked
 * through its geometry: a test opens it, changes the items, font or delegate, and compares the
 * layout with the size hints the view reports now. Tests build their own combo boxes and share
 * only constants and helpers. Much of the work happens after the event loop turns, hence the
 * waiting checks.
 */
#include <KestComboBox.h>

#include "kestmetaproperties.h"
#include "kesttest.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QIcon>
#include <QListView>
#include <QPixmap>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStringListModel>
#include <QStyledItemDelegate>
#include <QStyleOptionComboBox>
#include <QTest>

#include <functional>

using ComboChange = std::function<void(KestComboBox &)>;
// Lets a whole change be stored as a test data column and fetched again by QFETCH.
Q_DECLARE_METATYPE(ComboChange)

namespace {

const QString LongItem = QStringLiteral("An item text much wider than the combo box");

// Counts the pop-up calls that the view makes through the virtual interface.
class CountingComboBox : public KestComboBox
{
public:
    // Callers compare differences between two readings, since opening the list in the test itself
    // already counts as a show.
    int shows = 0;
    int hides = 0;

    void showPopup() override
    {
        ++shows;
        KestComboBox::showPopup();
    }
    void hidePopup() override
    {
        ++hides;
        KestComboBox::hidePopup();
    }
};

// Asks the style where the current text goes. The option is filled by hand because
// QComboBox::initStyleOption() is protected. The width of the result is the room the text has
// before it must be elided.
QRect editField(const QComboBox &combo)
{
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    option.editable = combo.isEditable();
    option.currentText = combo.currentText();
    return combo.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo);
}

QImage render(QWidget &widget)
{
    return widget.grab().toImage();
}

// Returns false if the list is still hidden when the wait times out, so callers wrap it in
// QVERIFY.
bool openList(QComboBox &combo)
{
    combo.showPopup();
    return QTest::qWaitFor([&combo] { return combo.view()->isVisible(); });
}

// The first row the list lays out with another height than its item asks for, or
// overlapping the row above; -1 when every row fits.
int firstMisfitRow(const QAbstractItemView &view)
{
    const QAbstractItemModel *model = view.model();
    // Starts from where the first row really is, so the check does not assume that the list begins
    // at 0.
    int top = view.visualRect(model->index(0, 0)).top();
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        const QRect rect = view.visualRect(index);
        // Two ways to fail: the row has another height than its size hint, or it does not start
        // right where the row above ended. A gap counts as a misfit just as an overlap does.
        if (rect.height() != view.sizeHintForIndex(index).height() || rect.top() != top)
            return row;
        // QRect::bottom() is the last pixel inside the rectangle. A row at 0 that is 20 high has
        // its bottom at 19, so the next must start at 20.
        top = rect.bottom() + 1;
    }
    return -1;
}

// Lays one row out taller than its text, from when it is told which.
class TallRowDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // No valid index has row -1, so until a row is chosen the delegate gives the base size for
    // every row.
    int tallRow = -1;

    void setTallRow(const QModelIndex &index)
    {
        tallRow = index.row();
        // Views listen to this signal to lay their items out again; without it a list that is
        // already laid out would not learn of the new height.
        emit sizeHintChanged(index);
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Adds 20 pixels to the height of the chosen row and leaves the width alone, so a change
        // here affects row heights but not the pop-up width.
        return QStyledItemDelegate::sizeHint(option, index) + QSize(0, index.row() == tallRow ? 20 : 0);
    }
};

// The pixmap is 48 pixels square, so callers also set the icon size to 48; at a smaller icon size
// it would be drawn scaled down.
QIcon bigIcon()
{
    QPixmap pixmap(48, 48);
    pixmap.fill(Qt::red);
    return QIcon(pixmap);
}

} // namespace

// Qt Test runs each private slot as a test and first calls the slot of the same name ending in
// _data, if there is one, to fill its table. Such a pair must therefore agree on column names and
// types.
class tst_KestComboBox : public QObject
{
    Q_OBJECT

private slots:
    void interface();
    void settersSignalOnce_data();
    void settersSignalOnce();
    void wheel_data();
    void wheel();
    void elidedCurrentText_data();
    void elidedCurrentText();
    void elidingOffPaintsLikeBase();
    void displayText();
    void displayTextMinimumSize();
    void customPopup_data();
    void customPopup();
    void deletedCustomPopupFallsBack();
    void popupWidth_data();
    void popupWidth();
    void widePopupFollowsItems_data();
    void widePopupFollowsItems();
    void rowHeightsFollowItems_data();
    void rowHeightsFollowItems();
    void switchingModeReplacesView();
    void fontChangeRelaysOut();
    void viewDeletedBeforeRelayout_data();
    void viewDeletedBeforeRelayout();
    void languageChangeReopens_data();
    void languageChangeReopens();
};

void tst_KestComboBox::interface()
{
    const QMetaObject &mo = KestComboBox::staticMetaObject;
    QCOMPARE(QString::fromLatin1(mo.className()), QStringLiteral("KestComboBox"));
    const QStringList properties = {"mouseWheelEnabled*", "widePopupEnabled*", "eliding*", "displayText*"};
    QCOMPARE(KestTest::ownProperties(mo), properties);
    for (int i = 0; i < properties.size(); ++i) {
        // The offset skips inherited properties, so index 0 is mouseWheelEnabled and its signal
        // must be mouseWheelEnabledChanged. This holds only while the list above follows the order
        // of declaration.
        const QMetaProperty p = mo.property(mo.propertyOffset() + i);
        QCOMPARE(p.notifySignal().name(), QByteArray(p.name()) + "Changed");
    }

    KestComboBox combo;
    QVERIFY(combo.mouseWheelEnabled());
    QVERIFY(combo.widePopupEnabled());
    QVERIFY(combo.isEliding());
    QVERIFY(combo.displayText().isEmpty());
    // StrongFocus accepts Tab and click but not the wheel, so scrolling over the box does not give
    // it the focus.
    QCOMPARE(combo.focusPolicy(), Qt::StrongFocus);
    QCOMPARE(QString::fromLatin1(combo.view()->metaObject()->className()), QStringLiteral("AdvancedComboView"));
    QCOMPARE(combo.view()->textElideMode(), Qt::ElideNone);
}

void tst_KestComboBox::settersSignalOnce_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("initial");
    QTest::addColumn<QVariant>("changed");

    // The initial column must hold the property's default, because the test writes it first and
    // expects no signal.
    QTest::newRow("mouseWheelEnabled") << QByteArray("mouseWheelEnabled") << QVariant(true) << QVariant(false);
    QTest::newRow("widePopupEnabled") << QByteArray("widePopupEnabled") << QVariant(true) << QVariant(false);
    QTest::newRow("eliding") << QByteArray("eliding") << QVariant(true) << QVariant(false);
    QTest::newRow("displayText") << QByteArray("displayText") << QVariant(QString()) << QVariant("Text");
}

void tst_KestComboBox::settersSignalOnce()
{
    QFETCH(QByteArray, property);
    QFETCH(QVariant, initial);
    QFETCH(QVariant, changed);

    KestComboBox combo;
    const QMetaProperty p = combo.metaObject()->property(combo.metaObject()->indexOfProperty(property));
    // The notify signal is taken from the property itself, so one test body serves every row.
    QSignalSpy spy(&combo, p.notifySignal());

    // Writing the default is silent, writing the new value twice signals once, and going back
    // signals again, which makes 2 in total.
    QVERIFY(p.write(&combo, initial));
    QCOMPARE(spy.count(), 0);
    QVERIFY(p.write(&combo, changed));
    QVERIFY(p.write(&combo, changed));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(p.read(&combo), changed);
    QVERIFY(p.write(&combo, initial));
    QCOMPARE(spy.count(), 2);
}

void tst_KestComboBox::wheel_data()
{
    QTest::addColumn<bool>("enabled");

    QTest::newRow("wheel on") << true;
    QTest::newRow("wheel off") << false;
}

void tst_KestComboBox::wheel()
{
    QFETCH(bool, enabled);

    QScrollArea area;
    area.resize(200, 150);
    auto *content = new QWidget;
    // Content 1000 high in an area 150 high leaves something to scroll, so an event the combo box
    // passes on has a visible effect.
    content->setFixedSize(180, 1000);
    auto *combo = new KestComboBox(content);
    combo->addItems({"one", "two", "three"});
    // Starting in the middle leaves a neighbour on both sides, so a wheel step is not stopped by
    // the end of the list.
    combo->setCurrentIndex(1);
    combo->move(10, 10);
    combo->setMouseWheelEnabled(enabled);
    area.setWidget(content);
    QVERIFY(KestTest::showAndWait(&area));

    // One notch of 120 towards the user, which moves a combo box to the next item.
    KestTest::wheel(combo, -120);
    QCOMPARE(combo->currentIndex(), enabled ? 2 : 1);
    // Exactly one of the two reacts: with the wheel on, the index goes from 1 to 2 and the area
    // stays at 0; with it off, the index stays and the area scrolls.
    QCOMPARE(area.verticalScrollBar()->value() > 0, !enabled);
}

void tst_KestComboBox::elidedCurrentText_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("cut");

    QTest::newRow("long") << LongItem << true;
    QTest::newRow("short") << "Short" << false;
}

void tst_KestComboBox::elidedCurrentText()
{
    QFETCH(QString, item);
    QFETCH(bool, cut);

    KestComboBox combo;
    combo.addItem(item);
    combo.resize(120, combo.sizeHint().height());
    QVERIFY(KestTest::showAndWait(&combo));
    const QImage shown = render(combo);

    // Works out the expected text independently, from the font and the room the style gives it.
    const QString elided = QFontMetrics(combo.font()).elidedText(item, Qt::ElideRight, editField(combo).width());
    // Guards the data: with a wide enough field or a small font the long item would fit and the
    // row would prove nothing.
    QCOMPARE(elided != item, cut);
    // The tool tip carries the full item only when the text is cut, and is empty otherwise.
    QCOMPARE(combo.toolTip(), cut ? item : QString());

    // The same combo box told to draw the expected text as it stands.
    KestComboBox expected;
    expected.addItem(item);
    expected.setDisplayText(elided);
    expected.resize(combo.size());
    QVERIFY(KestTest::showAndWait(&expected));
    QCOMPARE(shown, render(expected));
}

void tst_KestComboBox::elidingOffPaintsLikeBase()
{
    KestComboBox combo;
    QComboBox base;
    // The cast gives both list elements the same type, without which the braced list could not be
    // deduced.
    for (QComboBox *c : {static_cast<QComboBox *>(&combo), &base}) {
        c->addItem(LongItem);
        c->resize(120, 30);
        QVERIFY(KestTest::showAndWait(c));
    }
    // The images must differ first; otherwise the equality after turning eliding off could hold
    // without the setter doing anything.
    QVERIFY(render(combo) != render(base));
    combo.setEliding(false);
    QCOMPARE(render(combo), render(base));
}

void tst_KestComboBox::displayText()
{
    KestComboBox combo;
    combo.addItems({"first", "second"});
    combo.setCurrentIndex(1);
    combo.setDisplayText("Shown");
    combo.resize(120, 30);
    QVERIFY(KestTest::showAndWait(&combo));

    KestComboBox reference;
    reference.addItem("Shown");
    reference.resize(combo.size());
    QVERIFY(KestTest::showAndWait(&reference));
    const QImage expected = render(reference);
    QCOMPARE(render(combo), expected);
    // Another current item must not alter the picture, since the display text takes its place.
    combo.setCurrentIndex(0);
    QCOMPARE(render(combo), expected);

    // Drawn as it stands: not elided, whatever the width.
    combo.setDisplayText(LongItem);
    reference.setItemText(0, LongItem);
    // The reference would elide its long item by default, so eliding is switched off to get the
    // uncut drawing.
    reference.setEliding(false);
    QCOMPARE(render(combo), render(reference));
}

void tst_KestComboBox::displayTextMinimumSize()
{
    QWidget window;
    auto *layout = new QHBoxLayout(&window);
    auto *combo = new KestComboBox;
    combo->addItem("x");
    layout->addWidget(combo);
    QVERIFY(KestTest::showAndWait(&window));

    const QSize base = combo->minimumSizeHint();
    const QFontMetrics fm(combo->font());
    combo->setDisplayText("Short");
    // What remains after taking the text's advance from the hint is the fixed part for frame and
    // arrow. If the hint were 70 and the text 30, it would be 40, and a text of 500 must then give
    // 540.
    const int chrome = combo->minimumSizeHint().width() - fm.horizontalAdvance("Short");
    QVERIFY(chrome > 0);
    QCOMPARE(combo->minimumSizeHint().height(), base.height());

    // Wider and narrower texts move the hint by their own advance.
    const QString wide = LongItem + LongItem;
    combo->setDisplayText(wide);
    QCOMPARE(combo->minimumSizeHint().width(), chrome + fm.horizontalAdvance(wide));
    // The layout takes up the new hint through posted events, so the width follows only after the
    // event loop has run.
    QTRY_VERIFY(combo->width() >= combo->minimumSizeHint().width());

    combo->setDisplayText("W");
    QCOMPARE(combo->minimumSizeHint().width(), chrome + fm.horizontalAdvance("W"));

    combo->setDisplayText(QString());
    // An empty display text counts as none, so the hint goes back to the one for the items.
    QCOMPARE(combo->minimumSizeHint(), base);
}

void tst_KestComboBox::customPopup_data()
{
    QTest::addColumn<int>("comboY");
    QTest::addColumn<int>("popupHeight");
    QTest::addColumn<bool>("above");

    // With a box 30 high, the rows put a pop-up below at 230 to 430 and at 180 to 380. In the last
    // row it would have to reach from 280 to 480, and it is expected above instead, starting at
    // 50.
    QTest::newRow("below, equal room") << 200 << 200 << false;
    QTest::newRow("below") << 150 << 200 << false;
    QTest::newRow("above") << 250 << 200 << true;
}

void tst_KestComboBox::customPopup()
{
    QFETCH(int, comboY);
    QFETCH(int, popupHeight);
    QFETCH(bool, above);

    KestComboBox combo;
    combo.addItem("item");
    combo.setGeometry(40, comboY, 120, 30);
    QVERIFY(KestTest::showAndWait(&combo));
    const QPoint topLeft = combo.mapToGlobal(QPoint(0, 0));
    // The expected positions are in screen coordinates, so the window must really have landed at
    // the height the row asks for.
    QCOMPARE(topLeft.y(), comboY);

    QWidget popup(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    // Narrower than the 120 pixels of the combo box, which shows that the pop-up keeps its own
    // size and is not stretched to match.
    popup.resize(90, popupHeight);
    combo.setCustomPopup(&popup);

    combo.showPopup();
    QVERIFY(popup.isVisible());
    // The custom pop-up replaces the built-in list, so the two must not show together.
    QVERIFY(!combo.view()->isVisible());
    QCOMPARE(popup.size(), QSize(90, popupHeight));
    // Left edges line up in both cases. For comboY 250 the pop-up starts at 250 - 200 = 50; for
    // comboY 200 it starts at 200 + 30 = 230.
    const QPoint expected(topLeft.x(), above ? comboY - popupHeight : comboY + combo.height());
    QCOMPARE(popup.pos(), expected);
    // The bottom is inclusive, so one more pixel is the top of the combo box: they touch without a
    // gap or overlap.
    if (above)
        QCOMPARE(popup.geometry().bottom() + 1, comboY);

    combo.hidePopup();
    QVERIFY(!popup.isVisible());
}

void tst_KestComboBox::deletedCustomPopupFallsBack()
{
    KestComboBox combo;
    combo.addItems({"one", "two"});
    combo.resize(120, 30);
    QVERIFY(KestTest::showAndWait(&combo));

    auto *popup = new QWidget(nullptr, Qt::Tool);
    combo.setCustomPopup(popup);
    // The pop-up goes away while it is still set on the combo box, and opening must then show the
    // built-in list.
    delete popup;

    QVERIFY(openList(combo));
    combo.hidePopup();
    QTRY_VERIFY(!combo.view()->isVisible());
}

void tst_KestComboBox::popupWidth_data()
{
    QTest::addColumn<bool>("wide");
    QTest::addColumn<bool>("editable"); // an editable box pops up a list with a scroll bar

    QTest::newRow("wide list") << true << true;
    QTest::newRow("wide menu") << true << false;
    QTest::newRow("narrow list") << false << true;
}

void tst_KestComboBox::popupWidth()
{
    QFETCH(bool, wide);
    QFETCH(bool, editable);

    KestComboBox combo;
    combo.setWidePopupEnabled(wide);
    combo.setEditable(editable);
    combo.addItem(LongItem);
    // More items than any pop-up shows, so that it has to scroll.
    for (int i = 0; i < 100; ++i)
        combo.addItem(QString::number(i));
    // With 101 items and 5 visible, the list has to scroll.
    combo.setMaxVisibleItems(5);
    combo.resize(100, 30);
    QVERIFY(KestTest::showAndWait(&combo));
    QVERIFY(openList(combo));

    QAbstractItemView *view = combo.view();
    // The view sits in a top-level container, and it is the container's width that decides how
    // much shows on screen.
    QWidget *container = view->window();
    const int itemWidth = view->sizeHintForColumn(0);
    // If the widest item fitted into the combo box, the wide and the narrow list could not be told
    // apart.
    QVERIFY(itemWidth > combo.width());
    QCOMPARE(view->textElideMode(), wide ? Qt::ElideNone : Qt::ElideRight);
    QScrollBar *bar = view->verticalScrollBar();
    QTRY_COMPARE(bar->isVisible(), editable);
    // Only a visible bar takes room from the items. An item width of 280 with a bar of 14 asks for
    // 294, and without a bar for 280.
    const int barWidth = editable ? bar->width() : 0;
    if (wide) {
        QTRY_COMPARE(view->minimumWidth(), itemWidth + barWidth);
        QTRY_VERIFY(container->width() >= itemWidth + barWidth);
        QVERIFY(view->width() <= container->width());
    } else {
        // A narrow list sets no minimum, so the container stays below the item width and the text
        // is elided on the right.
        QCOMPARE(view->minimumWidth(), 0);
        QVERIFY(container->width() < itemWidth);
    }
    combo.hidePopup();
}

void tst_KestComboBox::widePopupFollowsItems_data()
{
    QTest::addColumn<ComboChange>("change");

    QTest::newRow("wider item added") << ComboChange([](KestComboBox &c) { c.addItem(LongItem + LongItem); });
    QTest::newRow("item text changed") << ComboChange([](KestComboBox &c) { c.setItemText(1, LongItem + LongItem); });
    // Row 0 holds the widest text, so this row checks that the list can also become narrower.
    QTest::newRow("widest item removed") << ComboChange([](KestComboBox &c) { c.removeItem(0); });
    QTest::newRow("items cleared") << ComboChange([](KestComboBox &c) {
        c.clear();
        // QComboBox does not open an empty list, so one item has to be put back before the second
        // open.
        c.addItem(QStringLiteral("short"));
    });
    QTest::newRow("combo box font grown") << ComboChange([](KestComboBox &c) {
        QFont font = c.font();
        font.setPointSize(font.pointSize() * 2);
        c.setFont(font);
    });
    QTest::newRow("model replaced") << ComboChange([](KestComboBox &c) {
        // The combo box is the parent, so the model is deleted together with it.
        auto *model = new QStringListModel({LongItem + LongItem + LongItem}, &c);
        c.setModel(model);
    });
    QTest::newRow("one item's font grown") << ComboChange([](KestComboBox &c) {
        QFont font = c.font();
        font.setPointSize(font.pointSize() * 2);
        // The font belongs to the item's data and not to the widget, so no font change event
        // reaches the combo box and only the model reports it.
        c.setItemData(0, font, Qt::FontRole);
    });
    QTest::newRow("icon added") << ComboChange([](KestComboBox &c) {
        // Changes two things at once, the icon size and the item's data, and both count towards
        // the item's width.
        c.setIconSize(QSize(48, 48));
        c.setItemIcon(0, bigIcon());
    });
}

// The widest item is measured once, and again after anything that changes it.
void tst_KestComboBox::widePopupFollowsItems()
{
    QFETCH(ComboChange, change);

    KestComboBox combo;
    combo.addItems({LongItem, QStringLiteral("two"), QStringLiteral("three")});
    combo.resize(100, 30);
    QVERIFY(KestTest::showAndWait(&combo));
    QVERIFY(openList(combo));
    // Three items need no scroll bar, so the minimum is the item width alone. This first open also
    // makes sure that a width has been measured before the change, so a stale one would show up
    // later.
    QTRY_COMPARE(combo.view()->minimumWidth(), combo.view()->sizeHintForColumn(0));
    combo.hidePopup();
    QTRY_VERIFY(!combo.view()->isVisible());

    change(combo);
    QVERIFY(openList(combo));
    QAbstractItemView *view = combo.view();
    // Compares with a fresh size hint and not with a remembered number, so the same check serves
    // changes that widen and changes that narrow.
    QTRY_COMPARE(view->minimumWidth(), view->sizeHintForColumn(0));
    QTRY_VERIFY(view->window()->width() >= view->sizeHintForColumn(0));
    combo.hidePopup();
}

void tst_KestComboBox::rowHeightsFollowItems_data()
{
    QTest::addColumn<ComboChange>("setup");
    QTest::addColumn<ComboChange>("change");
    QTest::addColumn<int>("opensBefore"); // 0: before the first open, 1: between opens, 2: while open

    // An empty function tests as false, which is how the test body knows there is nothing to set
    // up.
    const ComboChange none;
    // The combo box owns the delegate, because views do not take ownership of the delegates they
    // are given.
    const ComboChange ownDelegate = [](KestComboBox &c) { c.view()->setItemDelegate(new TallRowDelegate(&c)); };
    struct Change
    {
        const char *name;
        ComboChange setup;
        ComboChange change;
    };
    // The changes that target one row use row 3, which has rows on both sides, so a wrong height
    // there also shifts the rows after it.
    const QList<Change> changes = {
        {"one row's font grown", none, [](KestComboBox &c) {
             QFont font = c.font();
             font.setPointSize(font.pointSize() * 3);
             c.setItemData(3, font, Qt::FontRole);
         }},
        {"one row's size hint", none, [](KestComboBox &c) { c.setItemData(3, QSize(40, 50), Qt::SizeHintRole); }},
        {"one row's icon", none, [](KestComboBox &c) {
             c.setIconSize(QSize(48, 48));
             c.setItemIcon(3, bigIcon());
         }},
        {"one row of two lines", none, [](KestComboBox &c) { c.setItemText(3, QStringLiteral("two\nlines")); }},
        {"every row's font grown", none, [](KestComboBox &c) {
             QFont font = c.font();
             font.setPointSize(font.pointSize() * 2);
             for (int row = 0; row < c.count(); ++row)
                 c.setItemData(row, font, Qt::FontRole);
         }},
        {"the delegate grows one row", ownDelegate, [](KestComboBox &c) {
             // The cast relies on the setup function having installed this delegate earlier on the
             // same view.
             static_cast<TallRowDelegate *>(c.view()->itemDelegate())->setTallRow(c.model()->index(3, 0));
         }},
        {"one row's own delegate", none, [](KestComboBox &c) {
             auto *delegate = new TallRowDelegate(&c);
             // Set before the delegate is installed, so the view need not be told of a change;
             // installing it has to be enough.
             delegate->tallRow = 3;
             c.view()->setItemDelegateForRow(3, delegate);
         }},
    };
    const char *const when[] = {"before opening", "between opens", "while open"};
    // Crosses the 7 changes with the 3 moments, giving 21 rows named like "one row's icon while
    // open".
    for (const auto &change : changes) {
        for (int opens = 0; opens < 3; ++opens)
            QTest::addRow("%s %s", change.name, when[opens]) << change.setup << change.change << opens;
    }
}

// Rows that share a height are laid out from one row's size; a row of its own
// height, however it got it, is laid out whole, without clipping or overlap.
void tst_KestComboBox::rowHeightsFollowItems()
{
    QFETCH(ComboChange, setup);
    QFETCH(ComboChange, change);
    QFETCH(int, opensBefore);

    KestComboBox combo;
    for (int i = 0; i < 8; ++i)
        combo.addItem(QStringLiteral("item %1").arg(i));
    if (setup)
        setup(combo);
    combo.resize(100, 30);
    QVERIFY(KestTest::showAndWait(&combo));
    QAbstractItemView *view = combo.view();
    // For 0 the list is not opened before the change. For 1 it is opened and closed again. For 2
    // it stays open, so the change reaches a visible list.
    if (opensBefore > 0) {
        QVERIFY(openList(combo));
        // All rows must fit before the change, or a misfit found afterwards could not be put down
        // to it.
        QCOMPARE(firstMisfitRow(*view), -1);
    }
    if (opensBefore == 1) {
        combo.hidePopup();
        QTRY_VERIFY(!view->isVisible());
    }

    change(combo);
    if (opensBefore < 2)
        QVERIFY(openList(combo));
    // An open list may be laid out again only later, so the check is repeated until the rows fit
    // or the time runs out.
    QTRY_COMPARE(firstMisfitRow(*view), -1);
    combo.hidePopup();
}

void tst_KestComboBox::switchingModeReplacesView()
{
    KestComboBox combo;
    combo.addItem("item");
    // The guarded pointer turns null when the view is destroyed, which makes the replacement
    // observable.
    QPointer<QAbstractItemView> old = combo.view();
    // A mark on the old view: row colours do not alternate by default, so finding them off later
    // shows that the setting was not carried over.
    old->setAlternatingRowColors(true);

    combo.setWidePopupEnabled(false);
    // No event loop runs here, so deferred deletions have to be delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(old.isNull());
    QAbstractItemView *view = combo.view();
    QCOMPARE(QString::fromLatin1(view->metaObject()->className()), QStringLiteral("AdvancedComboView"));
    QCOMPARE(view->textElideMode(), Qt::ElideRight);
    QVERIFY(!view->alternatingRowColors());

    combo.setWidePopupEnabled(true);
    QCOMPARE(combo.view()->textElideMode(), Qt::ElideNone);
}

void tst_KestComboBox::fontChangeRelaysOut()
{
    KestComboBox combo;
    combo.addItems({"one", "two", "three"});
    combo.resize(120, 30);
    QVERIFY(KestTest::showAndWait(&combo));
    QVERIFY(openList(combo));
    auto *view = qobject_cast<QListView *>(combo.view());
    QVERIFY(view);
    // The flow serves as a marker. Laying the items out again sets it back to top to bottom, so it
    // tells whether that has happened yet.
    view->setFlow(QListView::LeftToRight);

    QFont font = combo.font();
    font.setPointSize(font.pointSize() * 3);
    combo.setFont(font);
    // The items are laid out again once the event loop has turned.
    QCOMPARE(view->flow(), QListView::LeftToRight);
    // The change back shows that the items were laid out again; the row height below shows that it
    // was done with the larger font.
    QTRY_COMPARE(view->flow(), QListView::TopToBottom);
    QTRY_VERIFY(view->visualRect(view->model()->index(1, 0)).height() >= QFontMetrics(font).height());
    combo.hidePopup();
}

void tst_KestComboBox::viewDeletedBeforeRelayout_data()
{
    QTest::addColumn<bool>("deleteCombo");

    QTest::newRow("view replaced") << false;
    QTest::newRow("combo box deleted") << true;
}

void tst_KestComboBox::viewDeletedBeforeRelayout()
{
    QFETCH(bool, deleteCombo);

    auto *combo = new KestComboBox;
    combo->addItem("item");
    // Both changes leave a re-layout pending on the view.
    QPointer<QAbstractItemView> view = combo->view();
    view->setFont(QFont("Sans", 30));
    // A null style returns the view to the application's style and counts as a style change.
    view->setStyle(nullptr);

    // Both branches must destroy the view at once, while its re-layout is still pending, and that
    // pending work must not touch the deleted view.
    if (deleteCombo)
        delete combo;
    else
        combo->setWidePopupEnabled(false);
    QVERIFY(view.isNull());

    // Two passes: the zero-delay timer, then the deferred deletion it asks for.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    // The first branch has already deleted the combo box, so only the other one still has it to
    // free.
    if (!deleteCombo)
        delete combo;
}

void tst_KestComboBox::languageChangeReopens_data()
{
    QTest::addColumn<bool>("open");

    QTest::newRow("open") << true;
    QTest::newRow("closed") << false;
}

void tst_KestComboBox::languageChangeReopens()
{
    QFETCH(bool, open);

    CountingComboBox combo;
    combo.addItems({"one", "two"});
    combo.resize(120, 30);
    QVERIFY(KestTest::showAndWait(&combo));
    if (open)
        QVERIFY(openList(combo));
    // Taken after the list was opened, so that this show is not counted below.
    const int shows = combo.shows;
    const int hides = combo.hides;

    QEvent change(QEvent::LanguageChange);
    // Sent straight to the view and handled before the call returns, so the counters can be read
    // without waiting.
    QCoreApplication::sendEvent(combo.view(), &change);
    // An open list is closed and opened once each through the virtual methods, and ends up
    // visible. A closed one must not be touched, so both differences stay 0.
    QCOMPARE(combo.hides - hides, open ? 1 : 0);
    QCOMPARE(combo.shows - shows, open ? 1 : 0);
    QCOMPARE(combo.view()->isVisible(), open);
    if (open)
        combo.hidePopup();
}

// The test class has Q_OBJECT inside a .cpp file, so its moc output must be included here for the
// program to link.
QTEST_MAIN(tst_KestComboBox)
#include "tst_kestcombobox.moc"
