/*
 * Checks how a KestFrame exposes the settings of its QLayout as properties of its own: margins,
 * spacing, alignment, size constraint and a text that aligns single widgets. The tests build a
 * frame, install a Qt layout on it, write through the frame and read back from the layout, or the
 * other way round. Writes made while no layout exists are held and replayed in order once one is
 * there, which the style sheet and form loading cases rely on. Tests with a _data partner run once
 * per row, and makeLayout and populate build the layouts those rows describe.
 */
#include <KestFrame.h>

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedLayout>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace Ns {
// A class inside a namespace, so that its meta-object name contains "::". The alignment text
// writes that as "--", giving Ns--Widget. Q_OBJECT is needed, since without it className() would
// report QWidget.
class Widget : public QWidget
{
    Q_OBJECT
};
} // namespace Ns

class tst_KestFrame : public QObject
{
    Q_OBJECT

private slots:
    void propertyOrder();
    void withoutLayout();
    void writesBeforeLayout_data();
    void writesBeforeLayout();
    void margins();
    void spacing_data();
    void spacing();
    void layoutAlignAndConstraint();
    void widgetAlignRead_data();
    void widgetAlignRead();
    void widgetAlignWrite_data();
    void widgetAlignWrite();
    void widgetAlignRoundTrip();
    void nestedLayoutUntouched();
    void styleSheetProperties();
};

// Compares the property table position by position, so adding, removing or moving a property of
// KestFrame means changing this list too.
void tst_KestFrame::propertyOrder()
{
    const QStringList expected = {
        "layoutMargin", "layoutMarginLeft", "layoutMarginRight", "layoutMarginTop",
        "layoutMarginBottom", "layoutSpacing", "layoutHSpacing", "layoutVSpacing",
        "layoutAlign", "layoutWidgetAlign", "layoutSizeConstraint"};
    const QMetaObject &mo = KestFrame::staticMetaObject;
    QCOMPARE(QString::fromLatin1(mo.className()), QStringLiteral("KestFrame"));
    // propertyOffset() is the number of inherited properties. Subtracting it leaves just those
    // that KestFrame declares itself.
    QCOMPARE(mo.propertyCount() - mo.propertyOffset(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        const QMetaProperty p = mo.property(mo.propertyOffset() + i);
        QCOMPARE(QString::fromLatin1(p.name()), expected.at(i));
        QVERIFY(p.isReadable() && p.isWritable() && p.isStored() && p.isDesignable() && p.isScriptable());
        QVERIFY(!p.hasNotifySignal());
    }
}

// With no layout the getters give fallbacks: -1 for margins and spacings, no flags, an empty text
// and the default constraint.
void tst_KestFrame::withoutLayout()
{
    KestFrame frame;
    QCOMPARE(frame.layoutMargin(), QStringLiteral("-1"));
    QCOMPARE(frame.layoutSpacing(), QStringLiteral("-1"));
    QCOMPARE(frame.layoutMarginLeft(), -1);
    QCOMPARE(frame.layoutMarginRight(), -1);
    QCOMPARE(frame.layoutMarginTop(), -1);
    QCOMPARE(frame.layoutMarginBottom(), -1);
    QCOMPARE(frame.layoutHSpacing(), -1);
    QCOMPARE(frame.layoutVSpacing(), -1);
    QCOMPARE(frame.layoutAlign(), Qt::Alignment());
    QCOMPARE(frame.layoutWidgetAlign(), QString());
    QCOMPARE(frame.layoutSizeConstraint(), QLayout::SetDefaultConstraint);

    frame.setLayoutMargin("5");
    frame.setLayoutMarginTop(3);
    frame.setLayoutSpacing("4 4");
    frame.setLayoutHSpacing(2);
    frame.setLayoutAlign(Qt::AlignLeft);
    frame.setLayoutWidgetAlign("[*] AlignLeft");
    frame.setLayoutSizeConstraint(QLayout::SetFixedSize);
    // The setters must not create a layout themselves. A widget takes one layout at a time, so a
    // layout that the caller builds later could not be installed.
    QVERIFY(!frame.layout());
    // The getters go on reporting the fallbacks and not the values that were just written, because
    // nothing has reached a layout yet.
    QCOMPARE(frame.layoutMargin(), QStringLiteral("-1"));
    QCOMPARE(frame.layoutSizeConstraint(), QLayout::SetDefaultConstraint);
    QCOMPARE(frame.frameShape(), QFrame::NoFrame);
}

// Each row names one occasion on which held writes must be applied: reading a property, handling a
// LayoutRequest event, or being shown.
void tst_KestFrame::writesBeforeLayout_data()
{
    QTest::addColumn<QString>("trigger");
    QTest::newRow("property read") << "read";
    QTest::newRow("layout request") << "event loop";
    QTest::newRow("polish") << "show";
}

// Form loaders set a widget's properties before they build its layout: the writes
// must reach the layout once it is there, in the order they were made.
void tst_KestFrame::writesBeforeLayout()
{
    QFETCH(QString, trigger);

    KestFrame frame;
    frame.setLayoutMargin("5");
    frame.setLayoutMarginTop(7);
    frame.setLayoutSpacing("3 9");
    frame.setLayoutWidgetAlign("[*] AlignLeft");
    frame.setLayoutWidgetAlign("[#ok] AlignRight");
    frame.setLayoutSizeConstraint(QLayout::SetMinimumSize);
    // Reading while there is still no layout must neither show the held values nor drop them, as
    // the checks at the end still expect them.
    QCOMPARE(frame.layoutMargin(), QStringLiteral("-1"));
    QCOMPARE(frame.layoutSpacing(), QStringLiteral("-1"));

    auto *grid = new QGridLayout(&frame);
    auto *ok = new QPushButton("OK");
    // The name and the widgets must be in place before the trigger, since the held alignment texts
    // are matched against the items the layout has at replay.
    ok->setObjectName("ok");
    grid->addWidget(new QLabel("label"), 0, 0);
    grid->addWidget(ok, 0, 1);

    if (trigger == "read") {
        // Reading one property must replay all the held writes, including spacing, alignment and
        // constraint. The text runs top, right, bottom, left, so the 7 comes first.
        QCOMPARE(frame.layoutMargin(), QStringLiteral("7 5 5 5"));
    } else if (trigger == "event loop") {
        // Adding widgets to the grid posted a LayoutRequest to the frame. Delivering just that
        // event leaves the frame hidden, so the show path cannot do the work instead.
        QCoreApplication::sendPostedEvents(&frame, QEvent::LayoutRequest);
    } else {
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
    }
    // QMargins takes left, top, right, bottom. "5" sets all four sides and the later write changes
    // top to 7. Replayed in reverse, "5" would wipe out the 7, and [*] would likewise override the
    // alignment of the OK button.
    QCOMPARE(grid->contentsMargins(), QMargins(5, 7, 5, 5));
    QCOMPARE(grid->horizontalSpacing(), 3);
    QCOMPARE(grid->verticalSpacing(), 9);
    QCOMPARE(grid->sizeConstraint(), QLayout::SetMinimumSize);
    QCOMPARE(grid->itemAt(0)->alignment(), Qt::Alignment(Qt::AlignLeft));
    QCOMPARE(grid->itemAt(1)->alignment(), Qt::Alignment(Qt::AlignRight));

    // Replayed once: later writes are not undone by the old ones.
    frame.setLayoutMargin("1");
    QCOMPARE(frame.layoutMargin(), QStringLiteral("1 1 1 1"));
}

// The text form uses the style sheet order top, right, bottom, left, while QMargins uses left,
// top, right, bottom. Margins 1, 2, 3, 4 of the layout therefore read as "2 3 4 1".
void tst_KestFrame::margins()
{
    KestFrame frame;
    auto *layout = new QHBoxLayout(&frame);
    layout->setContentsMargins(1, 2, 3, 4);
    QCOMPARE(frame.layoutMargin(), QStringLiteral("2 3 4 1"));
    QCOMPARE(frame.layoutMarginLeft(), 1);
    QCOMPARE(frame.layoutMarginTop(), 2);
    QCOMPARE(frame.layoutMarginRight(), 3);
    QCOMPARE(frame.layoutMarginBottom(), 4);

    // A setter for one side keeps the other three as the layout has them.
    frame.setLayoutMarginTop(7);
    QCOMPARE(layout->contentsMargins(), QMargins(1, 7, 3, 4));
    frame.setLayoutMarginLeft(2);
    frame.setLayoutMarginRight(8);
    frame.setLayoutMarginBottom(9);
    QCOMPARE(layout->contentsMargins(), QMargins(2, 7, 8, 9));

    frame.setLayoutMargin("5");
    QCOMPARE(layout->contentsMargins(), QMargins(5, 5, 5, 5));
    // Three values mean top, both sides, bottom: top 1, left and right 2, bottom 3.
    frame.setLayoutMargin("1 2 3");
    QCOMPARE(layout->contentsMargins(), QMargins(2, 1, 2, 3));
    // Five values do not leave the old margins in place: all four sides become 0.
    frame.setLayoutMargin("1 2 3 4 5");
    QCOMPARE(layout->contentsMargins(), QMargins());
}

// Columns: the layout kind, the text to write (empty for no write), then what layoutSpacing,
// layoutHSpacing and layoutVSpacing must return. -1 stands for a direction the layout does not
// offer.
void tst_KestFrame::spacing_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("read");
    QTest::addColumn<int>("h");
    QTest::addColumn<int>("v");

    // Each layout starts with spacing 4 (grid/form: horizontal 4, vertical 8).
    QTest::newRow("grid initial") << "grid" << "" << "4 8" << 4 << 8;
    QTest::newRow("grid one") << "grid" << "10" << "10 10" << 10 << 10;
    QTest::newRow("grid two") << "grid" << " 3   5 " << "3 5" << 3 << 5;
    // Unlike a margin text with too many values, a spacing text with three is ignored and 4 and 8
    // stay.
    QTest::newRow("grid three") << "grid" << "1 2 3" << "4 8" << 4 << 8;
    // A token that is not a number counts as 0 and does not reject the text, so "a 6" gives 0 and
    // 6.
    QTest::newRow("grid bad token") << "grid" << "a 6" << "0 6" << 0 << 6;
    QTest::newRow("grid not a number") << "grid" << "x" << "0 0" << 0 << 0;
    QTest::newRow("form two") << "form" << "3 5" << "3 5" << 3 << 5;
    QTest::newRow("form one") << "form" << "7" << "7 7" << 7 << 7;
    // Of two values a QHBoxLayout takes the first, the horizontal one, and a QVBoxLayout the
    // second. Their text form then holds a single number.
    QTest::newRow("hbox two") << "hbox" << "3 5" << "3" << 3 << -1;
    QTest::newRow("hbox one") << "hbox" << "6" << "6" << 6 << -1;
    QTest::newRow("vbox two") << "vbox" << "3 5" << "5" << -1 << 5;
    // A plain QBoxLayout takes one value but ignores a pair, keeping its 4. It reports -1 for both
    // directions even though it runs right to left here, so the class counts and not the
    // direction.
    QTest::newRow("box two") << "box" << "3 5" << "4" << -1 << -1;
    QTest::newRow("box one") << "box" << "2" << "2" << -1 << -1;
    // A stacked layout reads as -1 throughout, although makeLayout gives it a spacing of 4.
    QTest::newRow("stacked") << "stacked" << "2" << "-1" << -1 << -1;
}

static QLayout *makeLayout(const QString &kind, QWidget *parent)
{
    QLayout *layout = nullptr;
    if (kind == "grid" || kind == "form") {
        if (kind == "grid") {
            auto *grid = new QGridLayout(parent);
            grid->setHorizontalSpacing(4);
            grid->setVerticalSpacing(8);
            layout = grid;
        } else {
            auto *form = new QFormLayout(parent);
            form->setHorizontalSpacing(4);
            form->setVerticalSpacing(8);
            layout = form;
        }
        // Returns before the common setSpacing(4), which would set both directions and lose the
        // vertical 8.
        return layout;
    }
    if (kind == "hbox")
        layout = new QHBoxLayout(parent);
    else if (kind == "vbox")
        layout = new QVBoxLayout(parent);
    else if (kind == "box")
        layout = new QBoxLayout(QBoxLayout::RightToLeft, parent);
    else
        layout = new QStackedLayout(parent);
    layout->setSpacing(4);
    return layout;
}

void tst_KestFrame::spacing()
{
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(QString, read);
    QFETCH(int, h);
    QFETCH(int, v);

    KestFrame frame;
    makeLayout(kind, &frame);
    // The "grid initial" row has no text, so it checks the getters against spacings set directly
    // on the layout.
    if (!text.isEmpty())
        frame.setLayoutSpacing(text);
    QCOMPARE(frame.layoutSpacing(), read);
    QCOMPARE(frame.layoutHSpacing(), h);
    QCOMPARE(frame.layoutVSpacing(), v);

    // The per-direction setters leave a direction the layout does not have alone.
    frame.setLayoutHSpacing(11);
    frame.setLayoutVSpacing(12);
    if (kind == "grid" || kind == "form") {
        QCOMPARE(frame.layoutSpacing(), QStringLiteral("11 12"));
    } else if (kind == "hbox") {
        QCOMPARE(frame.layoutHSpacing(), 11);
        QCOMPARE(frame.layoutVSpacing(), -1);
    } else if (kind == "vbox") {
        QCOMPARE(frame.layoutHSpacing(), -1);
        QCOMPARE(frame.layoutVSpacing(), 12);
    } else {
        // Plain box and stacked layouts accept neither setter, so the text is what it was before
        // the two calls.
        QCOMPARE(frame.layoutSpacing(), read);
    }
}

void tst_KestFrame::layoutAlignAndConstraint()
{
    KestFrame frame;
    auto *layout = new QVBoxLayout(&frame);
    QCOMPARE(frame.layoutAlign(), Qt::Alignment());
    // These flags belong to the layout itself and not to the items in it, which layoutWidgetAlign
    // covers.
    frame.setLayoutAlign(Qt::AlignRight | Qt::AlignBottom);
    QCOMPARE(layout->alignment(), Qt::AlignRight | Qt::AlignBottom);
    QCOMPARE(frame.layoutAlign(), Qt::AlignRight | Qt::AlignBottom);
    frame.setLayoutSizeConstraint(QLayout::SetFixedSize);
    QCOMPARE(frame.layoutSizeConstraint(), QLayout::SetFixedSize);
    QCOMPARE(layout->sizeConstraint(), QLayout::SetFixedSize);
}


// Builds a QHBoxLayout whose direct items are the listed widgets, with a spacer
// after the first one so that non-widget items are crossed too.
static QHBoxLayout *populate(QWidget *frame, const QStringList &widgets)
{
    auto *layout = new QHBoxLayout(frame);
    for (const QString &entry : widgets) {
        // An entry is "Class/objectName". "QLabel/" gives a label with an empty name, which the
        // alignment text can then select by class only.
        const QString cls = entry.section('/', 0, 0);
        const QString name = entry.section('/', 1);
        QWidget *w = nullptr;
        if (cls == "QLabel")
            w = new QLabel;
        else if (cls == "QPushButton")
            w = new QPushButton;
        else if (cls == "QCheckBox")
            w = new QCheckBox;
        else if (cls == "QToolButton")
            w = new QToolButton;
        else if (cls == "Ns::Widget")
            w = new Ns::Widget;
        else
            w = new QWidget;
        w->setObjectName(name);
        // The widgets are created without a parent. Adding them to an installed layout makes them
        // children of the frame, which deletes them.
        layout->addWidget(w);
        // The count is 1 only after the first widget, and the stretch raises it to 2, so exactly
        // one spacer is added. Item indexes are therefore not widget indexes, and callers must
        // skip items whose widget() is null.
        if (layout->count() == 1)
            layout->addStretch();
    }
    return layout;
}

void tst_KestFrame::widgetAlignRead_data()
{
    QTest::addColumn<QStringList>("widgets");
    QTest::addColumn<QList<int>>("alignments");
    QTest::addColumn<QString>("text");

    QTest::newRow("empty layout") << QStringList() << QList<int>() << "";
    // An entry is the selector in brackets, a space and the flags, so without flags the trailing
    // space remains.
    QTest::newRow("named without flags") << QStringList{"QPushButton/ok"} << QList<int>{0} << "[#ok] ";
    // Unnamed widgets are selected by exact class, and identical entries are merged. AlignLeft and
    // AlignLeading are two names of one value: alone, the flag is written with both, but in a
    // combination with just one, as in AlignLeading|AlignTop below.
    QTest::newRow("equal labels once")
        << QStringList{"QLabel/", "QLabel/", "QPushButton/ok"}
        << QList<int>{int(Qt::AlignLeft), int(Qt::AlignLeft), int(Qt::AlignRight)}
        << "[.QLabel] AlignLeft|AlignLeading, [#ok] AlignRight|AlignTrailing";
    QTest::newRow("labels differ")
        << QStringList{"QLabel/", "QLabel/"}
        << QList<int>{int(Qt::AlignLeft), int(Qt::AlignTop)}
        << "[.QLabel] AlignLeft|AlignLeading, [.QLabel] AlignTop";
    // Class entries come before name entries whatever the layout order. As the last match wins on
    // writing, a named widget then gets its own flags and not those of its class. Entries for two
    // widgets of the same name are both kept when their flags differ.
    QTest::newRow("classes before names")
        << QStringList{"QPushButton/a", "QLabel/", "QPushButton/a"}
        << QList<int>{int(Qt::AlignTop | Qt::AlignLeft), 0, int(Qt::AlignHCenter)}
        << "[.QLabel] , [#a] AlignLeading|AlignTop, [#a] AlignHCenter";
    QTest::newRow("namespace")
        << QStringList{"Ns::Widget/"} << QList<int>{int(Qt::AlignCenter)}
        << "[.Ns--Widget] AlignCenter";
}

void tst_KestFrame::widgetAlignRead()
{
    QFETCH(QStringList, widgets);
    QFETCH(QList<int>, alignments);
    QFETCH(QString, text);

    KestFrame frame;
    QHBoxLayout *layout = populate(&frame, widgets);
    // Counts widgets only, because the stretch has no entry in the alignments list.
    int w = 0;
    for (int i = 0; i < layout->count(); ++i) {
        if (layout->itemAt(i)->widget())
            layout->itemAt(i)->setAlignment(Qt::Alignment(alignments.at(w++)));
    }
    QCOMPARE(frame.layoutWidgetAlign(), text);
}

void tst_KestFrame::widgetAlignWrite_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("expected");  // alignment of each widget afterwards

    const QList<int> none{0, 0, 0, 0, 0, 0};
    const int r = Qt::AlignRight, l = Qt::AlignLeft, tl = Qt::AlignTop | Qt::AlignLeft;
    // widgets: QPushButton a, QCheckBox b, QToolButton, QLabel, QLabel ok, Ns::Widget
    QTest::newRow("inherits") << "[QAbstractButton] AlignRight" << QList<int>{r, r, r, 0, 0, 0};
    // The leading dot asks for the exact class. The buttons only inherit QAbstractButton, so none
    // of them matches.
    QTest::newRow("exact class") << "[.QAbstractButton] AlignRight" << none;
    QTest::newRow("exact class matches") << "[.QLabel] AlignRight" << QList<int>{0, 0, 0, r, r, 0};
    // Selectors separated by a space in one pair of brackets are alternatives: a widget needs to
    // match just one.
    QTest::newRow("two names") << "[#a #b] AlignTop|AlignLeft" << QList<int>{tl, tl, 0, 0, 0, 0};
    QTest::newRow("no brackets") << "#a AlignTop" << none;
    QTest::newRow("unclosed") << "[#a AlignTop" << none;
    // Both entries match the label named ok, and the later one decides, so it alone ends up
    // right-aligned.
    QTest::newRow("last match wins") << "[*] AlignLeft, [#ok] AlignRight" << QList<int>{l, l, l, l, r, l};
    // Text before the bracket, blanks around names and flags, and the Qt:: prefix are all
    // tolerated.
    QTest::newRow("qualified names and spaces") << "junk[ #a ]  Qt::AlignLeft | Qt::AlignTop "
                                                << QList<int>{tl, 0, 0, 0, 0, 0};
    QTest::newRow("namespace exact") << "[.Ns--Widget] AlignRight" << QList<int>{0, 0, 0, 0, 0, r};
    QTest::newRow("namespace inherits") << "[Ns--Widget] AlignRight" << QList<int>{0, 0, 0, 0, 0, r};
    QTest::newRow("unknown name matches nothing") << "[#zz] AlignRight" << none;
    // An unknown flag voids its whole entry, so a keeps AlignRight from [*]. An empty flag list,
    // as in the next row, is valid and clears the alignment.
    QTest::newRow("unknown flag ignored") << "[*] AlignRight, [#a] AlignWrong" << QList<int>{r, r, r, r, r, r};
    QTest::newRow("empty flags clear") << "[*] AlignRight, [#a] " << QList<int>{0, r, r, r, r, r};
    QTest::newRow("empty entries") << ",,[#b] AlignLeft,," << QList<int>{0, l, 0, 0, 0, 0};
}

void tst_KestFrame::widgetAlignWrite()
{
    QFETCH(QString, text);
    QFETCH(QList<int>, expected);

    KestFrame frame;
    QHBoxLayout *layout = populate(&frame, {"QPushButton/a", "QCheckBox/b", "QToolButton/", "QLabel/",
                                            "QLabel/ok", "Ns::Widget/"});
    frame.setLayoutWidgetAlign(text);
    QList<int> actual;
    for (int i = 0; i < layout->count(); ++i) {
        if (layout->itemAt(i)->widget())
            actual << int(layout->itemAt(i)->alignment());
    }
    QCOMPARE(actual, expected);
}

void tst_KestFrame::widgetAlignRoundTrip()
{
    KestFrame frame;
    QHBoxLayout *layout = populate(&frame, {"QPushButton/a", "QLabel/", "Ns::Widget/", "QLabel/ok"});
    frame.setLayoutWidgetAlign("[.QLabel] AlignBottom, [Ns--Widget] AlignCenter, [#a] AlignRight|AlignTop");
    const QString text = frame.layoutWidgetAlign();
    // [.QLabel] also matched the label named ok, which is now listed by its name. The
    // inherited-class selector [Ns--Widget] comes back in the exact form with a dot.
    QCOMPARE(text, QStringLiteral("[.QLabel] AlignBottom, [.Ns--Widget] AlignCenter, "
                                  "[#a] AlignTrailing|AlignTop, [#ok] AlignBottom"));

    // Changes every widget first, so that the comparison fails if writing the text back has no
    // effect.
    frame.setLayoutWidgetAlign("[*] AlignLeft");
    frame.setLayoutWidgetAlign(text);
    QCOMPARE(frame.layoutWidgetAlign(), text);

    // "[#ok] " with its empty flag list reads back as no flags.
    frame.setLayoutWidgetAlign("[#ok] ");
    // ok was added last, so its item is the last one even with the stretch in between.
    QCOMPARE(layout->itemAt(layout->count() - 1)->alignment(), Qt::Alignment());
}

// Only direct items of the frame's own layout take part. The label deep is a child widget of the
// frame too, but its item belongs to the inner layout, so it is neither listed nor aligned, even
// when selected by name.
void tst_KestFrame::nestedLayoutUntouched()
{
    KestFrame frame;
    auto *layout = new QVBoxLayout(&frame);
    auto *top = new QLabel;
    top->setObjectName("top");
    layout->addWidget(top);
    auto *inner = new QHBoxLayout;
    auto *deep = new QLabel;
    deep->setObjectName("deep");
    inner->addWidget(deep);
    layout->addLayout(inner);
    layout->addSpacing(10);

    QCOMPARE(frame.layoutWidgetAlign(), QStringLiteral("[#top] "));
    frame.setLayoutWidgetAlign("[*] AlignRight, [#deep] AlignLeft");
    QCOMPARE(inner->itemAt(0)->alignment(), Qt::Alignment());
    QCOMPARE(layout->itemAt(0)->alignment(), Qt::Alignment(Qt::AlignRight));
}

void tst_KestFrame::styleSheetProperties()
{
    QWidget window;
    // Qt sets qproperty values when a widget is polished, here on showing the window. The texts go
    // through the same setters as calls from code, so "1 2 3" again means top 1, sides 2, bottom
    // 3.
    window.setStyleSheet(
        "KestFrame { qproperty-layoutMargin: \"1 2 3\"; qproperty-layoutSpacing: \"6 9\";"
        " qproperty-layoutWidgetAlign: \"[#ok] AlignRight\"; }");
    auto *frame = new KestFrame(&window);
    auto *grid = new QGridLayout(frame);
    auto *ok = new QPushButton("OK");
    ok->setObjectName("ok");
    grid->addWidget(ok, 0, 0);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QCOMPARE(grid->contentsMargins(), QMargins(2, 1, 2, 3));
    QCOMPARE(grid->horizontalSpacing(), 6);
    QCOMPARE(grid->verticalSpacing(), 9);
    QCOMPARE(grid->itemAt(0)->alignment(), Qt::Alignment(Qt::AlignRight));
}

// Creates the application object that widgets need and runs the test slots. The moc output is
// included after it because the Q_OBJECT classes are defined in a source file and not in a header.
QTEST_MAIN(tst_KestFrame)
#include "tst_kestframe.moc"
