/*
 * Tests what a screen reader and a keyboard user get from the sliders: role, name, value, range,
 * states, children, actions and events, then key handling and the focus frame. Tests build a
 * ThumbWindow or ButtonWindow, or a bare timeline or double slider, and act on it through its
 * QAccessibleInterface or through typed keys. They then compare widget values, the focused
 * widget's object name, recorded event lines or grabbed images with the expected ones. Most of
 * these runs are table driven: QFETCH reads a row's inputs, and QTEST compares a result with the
 * row's expected column. Key and focus checks need an active window, so show() has to succeed
 * before keys are typed.
 */
#include <KestDoubleSlider.h>
#include <KestSlider.h>
#include <KestSliderButton.h>
#include <KestSliderThumb.h>
#include <KestTimelineSlider.h>

#include "kestaccessibility.h"
#include "kestkeys.h"

#include <QApplication>
#include <QColor>
#include <QFrame>
#include <QImage>
#include <QSignalSpy>
#include <QSlider>
#include <QStackedWidget>
#include <QStyleFactory>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using KestTest::accessible;

namespace {

// A shown, active window with a horizontal 0..100 slider 212 pixels wide and the thumbs
// "low" at 20 and "high" at 80 beside the default one at 50. Every thumb's object name
// is its name, so that events name it.
struct ThumbWindow
{
    // Sets up everything before the window is shown, so that tests can still change limits, names
    // or magnets first. Object names serve the helpers that report focus and events, while thumb
    // names serve the lookup and the reader's text.
    ThumbWindow()
    {
        auto *layout = new QVBoxLayout(&window);
        slider = new KestSlider;
        slider->setObjectName(QStringLiteral("slider"));
        slider->setOrientation(Qt::Horizontal);
        slider->setRange(0, 100);
        slider->setFixedSize(212, 24);
        layout->addWidget(slider);
        slider->defaultThumb()->setObjectName(QStringLiteral("default"));
        for (const auto &named : {std::make_pair("low", 20), std::make_pair("high", 80)}) {
            KestSliderThumb *thumb = slider->addThumb(QString::fromLatin1(named.first));
            thumb->setObjectName(thumb->name());
            thumb->setParentMargin(5);
            thumb->setValue(named.second);
        }
        slider->setValue(50);
    }

    // Returns false if the window does not become active in time. Callers wrap it in QVERIFY,
    // because without an active window no widget holds the keyboard focus and later focus checks
    // would mislead.
    bool show()
    {
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }

    // Finds a thumb by its thumb name, not by its object name. The default thumb answers to
    // "default" as well, which the event rows rely on.
    KestSliderThumb *thumb(const char *name) const { return slider->thumbByName(QString::fromLatin1(name)); }

    // The window owns the slider through its layout, so the raw pointer below is valid as long as
    // this struct lives and must not be deleted.
    QWidget window;
    KestSlider *slider;
};

// A shown, active window with a slider button at level 60, room above it for the pop-up.
struct ButtonWindow
{
    ButtonWindow()
        : button(new KestSliderButton(&window))
    {
        button->setObjectName(QStringLiteral("button"));
        button->setGeometry(20, 200, 40, 30);
        button->setValue(60);
        window.setGeometry(100, 100, 200, 260);
    }

    // Waits for activation as ThumbWindow does, and the result has to be checked for the same
    // reason.
    bool show()
    {
        window.show();
        return QTest::qWaitForWindowActive(&window);
    }

    // Must stay declared before the button: members are initialised in declaration order, and the
    // button's initialiser takes this window as parent.
    QWidget window;
    KestSliderButton *button;
};

// Gives an empty string both when nothing has the focus and when the focused widget has no object
// name, so each widget a test expects here needs one.
QString focusName()
{
    QWidget *focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QString();
}

// Joins the names of all checked thumbs with commas. An empty result means that none is checked,
// and two checked at once would give something like "low,high", which fails a comparison with a
// single name.
QString checkedThumbName(const KestSlider *slider)
{
    QStringList checked;
    for (KestSliderThumb *thumb : slider->findChildren<KestSliderThumb *>()) {
        if (thumb->isChecked())
            checked << thumb->name();
    }
    return checked.join(QLatin1Char(','));
}

// Reads the children in the order in which the reader meets them, so comparing the list checks
// order and count along with the names.
QStringList childNames(QAccessibleInterface *iface)
{
    QStringList names;
    for (int i = 0; i < iface->childCount(); ++i)
        names << iface->child(i)->text(QAccessible::Name);
    return names;
}

// Each differing pixel adds 1, as the comparison's bool turns into a number. Only the area common
// to both images is compared, so a difference in size alone is not counted; the callers pass grabs
// of the same widget.
int differingPixels(const QImage &a, const QImage &b)
{
    int count = 0;
    for (int y = 0; y < qMin(a.height(), b.height()); ++y) {
        for (int x = 0; x < qMin(a.width(), b.width()); ++x)
            count += a.pixel(x, y) != b.pixel(x, y);
    }
    return count;
}

} // namespace

// Qt Test runs the private slots in order and calls a slot once for each row of the matching _data
// slot. Each test builds its own widgets, so no value, focus or selection carries over from one
// row to the next.
class tst_KestSliderAccessibility : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the tests; if it fails, Qt Test skips all of them.
    void initTestCase();

    void thumbInterface_data();
    void thumbInterface();
    void sliderListsThumbsByValue();
    void setCurrentValueDrags_data();
    void setCurrentValueDrags();
    void thumbActions_data();
    void thumbActions();
    void timeline_data();
    void timeline();
    void doubleSlider_data();
    void doubleSlider();
    void sliderButton();
    void sliderButtonActions();

    void events_data();
    void events();

    void thumbKeys_data();
    void thumbKeys();
    void sliderButtonKeys_data();
    void sliderButtonKeys();
    void focusFrame_data();
    void focusFrame();
};

void tst_KestSliderAccessibility::initTestCase()
{
    // A fixed style keeps the drawn focus frames and the keyboard behaviour that depends on the
    // style the same on each platform.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QVERIFY(KestTest::activateAccessibility());
}

// The first columns are inputs, and from "name" on they are expected results. INT_MIN and INT_MAX
// stand for a thumb without limits of its own, which then reports the slider's 0..100.
void tst_KestSliderAccessibility::thumbInterface_data()
{
    QTest::addColumn<QString>("accessibleName");
    QTest::addColumn<int>("thumbMinimum");
    QTest::addColumn<int>("thumbMaximum");
    QTest::addColumn<bool>("selectable");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<QStringList>("states");

    const QStringList plain = {"focusable", "checkable", "selectable"};
    QTest::newRow("named by its name") << QString() << INT_MIN << INT_MAX << true << false << "low" << 0 << 100 << plain;
    QTest::newRow("accessible name wins") << "Loop start" << INT_MIN << INT_MAX << true << false << "Loop start" << 0
                                          << 100 << plain;
    QTest::newRow("own range narrows") << QString() << 10 << 60 << true << false << "low" << 10 << 60 << plain;
    // The thumb's minimum of 150 lies above the slider's maximum of 100. The reader must not get a
    // range that ends below its start, so both ends are expected at 150.
    QTest::newRow("own range beyond the slider's wins")
        << QString() << 150 << INT_MAX << true << false << "low" << 150 << 150 << plain;
    QTest::newRow("selected") << QString() << INT_MIN << INT_MAX << true << true << "low" << 0 << 100
                              << QStringList{"focusable", "checkable", "checked", "selectable", "selected"};
    // A thumb that can't be selected loses "checkable" together with "selectable" but remains
    // focusable.
    QTest::newRow("not selectable") << QString() << INT_MIN << INT_MAX << false << false << "low" << 0 << 100
                                    << QStringList{"focusable"};
}

void tst_KestSliderAccessibility::thumbInterface()
{
    QFETCH(QString, accessibleName);
    QFETCH(int, thumbMinimum);
    QFETCH(int, thumbMaximum);
    QFETCH(bool, selectable);
    QFETCH(bool, checked);

    ThumbWindow w;
    KestSliderThumb *low = w.thumb("low");
    // In most rows this is a null string, which leaves the accessible name empty, so the reader is
    // expected to fall back on the thumb's own name, "low".
    low->setAccessibleName(accessibleName);
    low->setMinimum(thumbMinimum);
    low->setMaximum(thumbMaximum);
    low->setIsSelectable(selectable);
    low->setChecked(checked);
    // Set after the limits, so that they apply to it. The checks below compare with low->value()
    // rather than with 30, since the row from 150 up does not admit 30.
    low->setValue(30);
    QVERIFY(w.show());

    QAccessibleInterface *iface = accessible(low);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::Slider);
    QTEST(iface->text(QAccessible::Name), "name");
    QTEST(KestTest::stateNames(iface->state()), "states");
    QCOMPARE(iface->parent()->object(), w.slider);
    QAccessibleValueInterface *value = iface->valueInterface();
    QVERIFY(value);
    QCOMPARE(value->currentValue().toInt(), low->value());
    QCOMPARE(iface->text(QAccessible::Value), QString::number(low->value()));
    QTEST(value->minimumValue().toInt(), "minimum");
    QTEST(value->maximumValue().toInt(), "maximum");
    QCOMPARE(value->minimumStepSize().toInt(), w.slider->singleStep());
    // The whole list is compared, so the order of the actions counts, and a press or toggle action
    // on a thumb would fail here.
    QCOMPARE(iface->actionInterface()->actionNames(),
             (QStringList{QAccessibleActionInterface::increaseAction(), QAccessibleActionInterface::decreaseAction(),
                          QAccessibleActionInterface::setFocusAction()}));
}

// Follows the order of the slider's children while values change. The interface is fetched once
// and asked again after each change, so its list has to be up to date at each call.
void tst_KestSliderAccessibility::sliderListsThumbsByValue()
{
    ThumbWindow w;
    QVERIFY(w.show());
    QAccessibleInterface *iface = accessible(w.slider);
    QCOMPARE(iface->role(), QAccessible::Slider);
    QCOMPARE(iface->valueInterface()->currentValue().toInt(), 50);
    // The hidden groove slider is no child of the reader's tree.
    QCOMPARE(childNames(iface), (QStringList{"low", "default", "high"}));

    // Now high is at 10, low at 20 and default at 50, so high moves from last place to first.
    w.thumb("high")->setValue(10);
    QCOMPARE(childNames(iface), (QStringList{"high", "low", "default"}));
    // Equal values keep name order.
    w.thumb("low")->setValue(10);
    // With low and high both at 10, "high" sorts before "low" by name, so the order stays as it
    // was.
    QCOMPARE(childNames(iface), (QStringList{"high", "low", "default"}));
    // indexOfChild() has to be the inverse of child() even with equal values, where a search by
    // value alone could return the wrong thumb.
    for (int i = 0; i < iface->childCount(); ++i)
        QCOMPARE(iface->indexOfChild(iface->child(i)), i);

    w.slider->removeThumb(QStringLiteral("high"));
    QCOMPARE(childNames(iface), (QStringList{"low", "default"}));
    // Two children are left, so index 2 is just past the end and has to give null.
    QCOMPARE(iface->child(2), nullptr);
}

// A value requested by the reader is expected to pass through the same magnets, sticking and
// limits as a drag. A magnetPoint of -1 means that no magnet is attached.
void tst_KestSliderAccessibility::setCurrentValueDrags_data()
{
    QTest::addColumn<QString>("thumb");
    QTest::addColumn<int>("magnetPoint");
    QTest::addColumn<bool>("stick");
    QTest::addColumn<int>("thumbMaximum");
    QTest::addColumn<int>("requested");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("sliderValue");

    QTest::newRow("free") << "low" << -1 << false << INT_MAX << 33 << 33 << 50;
    // 33 is 2 away from the point at 35, within the magnetism of 3, so the thumb ends on 35.
    QTest::newRow("magnet pulls") << "low" << 35 << false << INT_MAX << 33 << 35 << 50;
    // The default thumb stands at 50, so a request for 49 sticks to it and gives 50.
    QTest::newRow("sticks to the default thumb") << "low" << -1 << true << INT_MAX << 49 << 50 << 50;
    // The thumb's own maximum of 40 cuts 70 down to 40; in the next row the slider's maximum cuts
    // 700 down to 100.
    QTest::newRow("own limit") << "low" << -1 << false << 40 << 70 << 40 << 50;
    QTest::newRow("slider's limit") << "low" << -1 << false << INT_MAX << 700 << 100 << 50;
    QTest::newRow("default thumb moves the slider") << "default" << -1 << false << INT_MAX << 30 << 30 << 30;
}

void tst_KestSliderAccessibility::setCurrentValueDrags()
{
    QFETCH(QString, thumb);
    QFETCH(int, magnetPoint);
    QFETCH(bool, stick);
    QFETCH(int, thumbMaximum);
    QFETCH(int, requested);

    ThumbWindow w;
    KestSliderThumb *target = w.slider->thumbByName(thumb);
    KestMagnetFixedPoint point(magnetPoint);
    if (magnetPoint >= 0)
        target->magnet().attachPoint(&point, KestMagnet::Magnetism(3));
    w.slider->setStickEnable(stick);
    // The distance is set in all rows, so the stick flag alone decides whether thumbs stick
    // together.
    w.slider->setStickDistance(20);
    target->setMaximum(thumbMaximum);
    QVERIFY(w.show());
    // Created after the setup, so that it counts only the signals that the request below causes.
    QSignalSpy sliderValues(w.slider, &QAbstractSlider::valueChanged);

    accessible(target)->valueInterface()->setCurrentValue(requested);
    QTEST(target->value(), "expected");
    QTEST(w.slider->value(), "sliderValue");
    // Moving a named thumb must leave the slider silent. In the row where the default thumb goes
    // to 30, the slider has to announce its new value exactly once, not once for the thumb and
    // again for itself.
    QCOMPARE(sliderValues.count(), w.slider->value() == 50 ? 0 : 1);
}

// "answered" means that the application has connected to the thumb's stepped signal. In those rows
// the value stays at 20 and the signal carries 120 for an increase and -120 for a decrease.
void tst_KestSliderAccessibility::thumbActions_data()
{
    QTest::addColumn<bool>("answered");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("value");
    QTest::addColumn<QVariantList>("steps");

    QTest::newRow("increase moves") << false << QAccessibleActionInterface::increaseAction() << 21 << QVariantList();
    QTest::newRow("decrease moves") << false << QAccessibleActionInterface::decreaseAction() << 19 << QVariantList();
    QTest::newRow("increase asks the application")
        << true << QAccessibleActionInterface::increaseAction() << 20 << QVariantList{120};
    QTest::newRow("decrease asks the application")
        << true << QAccessibleActionInterface::decreaseAction() << 20 << QVariantList{-120};
}

void tst_KestSliderAccessibility::thumbActions()
{
    QFETCH(bool, answered);
    QFETCH(QString, action);

    ThumbWindow w;
    QVERIFY(w.show());
    KestSliderThumb *low = w.thumb("low");
    QVariantList steps;
    // The connection itself is what changes the outcome: with a receiver the step is left to the
    // application, and this one only records the factor without moving the thumb.
    if (answered)
        connect(low, &KestSliderThumb::stepped, this, [&steps](int factor) { steps << factor; });

    accessible(low)->actionInterface()->doAction(action);
    QTEST(low->value(), "value");
    QTEST(steps, "steps");

    accessible(low)->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
    QVERIFY(low->hasFocus());
}

// Times are in milliseconds: the range of 205000 is 3:25, and 65600 is 1:05.6, which is shown as
// 1:05 because the fraction is dropped, not rounded. A leftBound of -1 sets no bound, so the
// minimum stays 0.
void tst_KestSliderAccessibility::timeline_data()
{
    QTest::addColumn<QStringList>("formats");
    QTest::addColumn<qint64>("leftBound");
    QTest::addColumn<qint64>("minimum");
    QTest::addColumn<QString>("valueText");

    QTest::newRow("default format") << QStringList() << qint64(-1) << qint64(0) << "00:01:05 of 00:03:25";
    // Of the two formats, "hh:mm" would lose the seconds of a range this short, and "m:ss" is the
    // expected choice.
    QTest::newRow("best of the list") << QStringList{"hh:mm", "m:ss"} << qint64(-1) << qint64(0) << "1:05 of 3:25";
    // The readout shows the times as the tooltip does, also where the slider starts at a bound.
    QTest::newRow("scaled to a bound") << QStringList{"m:ss"} << qint64(5000) << qint64(5000) << "1:05 of 3:25";
}

void tst_KestSliderAccessibility::timeline()
{
    QFETCH(QStringList, formats);
    QFETCH(qint64, leftBound);

    KestTimelineSlider slider;
    slider.setOrientation(Qt::Horizontal);
    slider.setDisplayFormatList(formats);
    slider.setTimeRange(0, 205000);
    slider.setLeftBound(leftBound);
    slider.setTime(65600); // a time that a position shows exactly

    QAccessibleInterface *iface = accessible(&slider);
    QCOMPARE(iface->role(), QAccessible::Slider);
    QAccessibleValueInterface *value = iface->valueInterface();
    QCOMPARE(value->currentValue().toLongLong(), slider.time());
    QTEST(value->minimumValue().toLongLong(), "minimum");
    QCOMPARE(value->maximumValue().toLongLong(), qint64(205000));
    QTEST(iface->text(QAccessible::Value), "valueText");

    value->setCurrentValue(qlonglong(30000));
    // The slider holds positions, not times, so 30000 is converted to a position and back and may
    // come out slightly different. The exact check therefore uses the same round trip, and the
    // next one limits the deviation to a single step.
    QCOMPARE(slider.time(), slider.position2time(slider.time2position(30000)));
    QVERIFY(qAbs(slider.time() - 30000) <= value->minimumStepSize().toLongLong());
}

// The reader gets the integer value times the multiplier, and a request is divided by it again.
// With 0.01, 250 reads as 2.5, the range of -1200..1200 as -12..12, and a request for 3.5 sets
// 350.
void tst_KestSliderAccessibility::doubleSlider_data()
{
    QTest::addColumn<double>("multiplier");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<double>("step");
    QTest::addColumn<QString>("valueText");
    QTest::addColumn<double>("request");
    QTest::addColumn<int>("intValue");

    QTest::newRow("hundredths") << 0.01 << 2.5 << -12.0 << 12.0 << 0.01 << "2.5" << 3.5 << 350;
    // 250 times -0.5 is -125. The ends swap, since 1200 times -0.5 is -600 and becomes the
    // minimum, and the step loses its sign and is 0.5. A request for -100 sets 200.
    QTest::newRow("negative multiplier turns round") << -0.5 << -125.0 << -600.0 << 600.0 << 0.5 << "-125" << -100.0
                                                     << 200;
}

void tst_KestSliderAccessibility::doubleSlider()
{
    QFETCH(double, multiplier);

    KestDoubleSlider slider;
    slider.setRange(-1200, 1200);
    slider.setValue(250);
    slider.setMultiplier(multiplier);
    QAccessibleInterface *iface = accessible(&slider);
    QCOMPARE(iface->role(), QAccessible::Slider);
    QAccessibleValueInterface *value = iface->valueInterface();
    // Qt Test compares doubles with a small tolerance, so a product such as 250 times 0.01 need
    // not be exact to the last bit.
    QTEST(value->currentValue().toDouble(), "value");
    QTEST(value->minimumValue().toDouble(), "minimum");
    QTEST(value->maximumValue().toDouble(), "maximum");
    QTEST(value->minimumStepSize().toDouble(), "step");
    QTEST(iface->text(QAccessible::Value), "valueText");

    QFETCH(double, request);
    value->setCurrentValue(request);
    QTEST(slider.value(), "intValue");
}

void tst_KestSliderAccessibility::sliderButton()
{
    ButtonWindow w;
    QVERIFY(w.show());
    KestSliderButton *button = w.button;

    QAccessibleInterface *iface = accessible(button);
    QCOMPARE(iface->role(), QAccessible::Slider);
    // "Level" is the name without any set by the application; an accessible name replaces it at
    // once, on the same interface.
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Level"));
    button->setAccessibleName(QStringLiteral("Volume"));
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Volume"));
    QCOMPARE(iface->text(QAccessible::Value), QStringLiteral("60"));
    QAccessibleValueInterface *value = iface->valueInterface();
    QCOMPARE(value->currentValue().toInt(), 60);
    QCOMPARE(value->minimumValue().toInt(), 0);
    QCOMPARE(value->maximumValue().toInt(), 100);
    // The five look buttons are one control to the reader.
    QCOMPARE(iface->childCount(), 0);
    // No line here sets the focus, so "focused" relies on the activated window giving it to the
    // button. "expanded" is missing because the pop-up is still closed.
    QCOMPARE(KestTest::stateNames(iface->state()), (QStringList{"focusable", "focused", "hasPopup", "expandable"}));

    // The relation leads the reader from the button to the slider inside the pop-up. It has to
    // exist while the pop-up is closed, as it is here.
    const auto controlled = iface->relations(QAccessible::Controlled);
    QCOMPARE(controlled.size(), 1);
    QCOMPARE(controlled.first().first->object()->objectName(), QStringLiteral("slider"));

    // A request beyond the range is limited to the maximum of 100 instead of being ignored.
    value->setCurrentValue(140);
    QCOMPARE(button->value(), 100);
}

void tst_KestSliderAccessibility::sliderButtonActions()
{
    ButtonWindow w;
    QVERIFY(w.show());
    KestSliderButton *button = w.button;
    QAccessibleInterface *iface = accessible(button);
    QAccessibleActionInterface *actions = iface->actionInterface();
    QCOMPARE(actions->actionNames(),
             (QStringList{QAccessibleActionInterface::pressAction(), QAccessibleActionInterface::toggleAction(),
                          QAccessibleActionInterface::increaseAction(), QAccessibleActionInterface::decreaseAction(),
                          QAccessibleActionInterface::setFocusAction()}));

    actions->doAction(QAccessibleActionInterface::increaseAction());
    QCOMPARE(button->value(), 61);
    actions->doAction(QAccessibleActionInterface::decreaseAction());
    QCOMPARE(button->value(), 60);
    // Toggling mutes and brings the level back.
    actions->doAction(QAccessibleActionInterface::toggleAction());
    QCOMPARE(button->value(), 0);
    actions->doAction(QAccessibleActionInterface::toggleAction());
    QCOMPARE(button->value(), 60);

    // Pressing has to do three things together: show the frame, report the expanded state and move
    // the focus to the slider inside.
    actions->doAction(QAccessibleActionInterface::pressAction());
    QFrame *popup = button->findChild<QFrame *>(QStringLiteral("sliderFrame"));
    QVERIFY(popup->isVisible());
    QVERIFY(iface->state().expanded);
    QCOMPARE(focusName(), QStringLiteral("slider"));
}

// An action is a verb with its arguments, or a thumb's name with its new value. Each expected line
// holds the event type, the object name of its source and, where there is one, the new value or
// the changed state.
void tst_KestSliderAccessibility::events_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("events");

    QTest::newRow("named thumb set") << "low 30" << QStringList{"ValueChanged low 30"};
    QTest::newRow("renamed") << "rename low" << QStringList{"NameChanged low"};
    QTest::newRow("same value, no event") << "low 20" << QStringList();
    // The default thumb and the slider share one value, so setting either reports both, the one
    // that was set first.
    QTest::newRow("default thumb set")
        << "default 40" << QStringList{"ValueChanged default 40", "ValueChanged slider 40"};
    QTest::newRow("slider set") << "slider 45" << QStringList{"ValueChanged slider 45", "ValueChanged default 45"};
    // Thumbs clamped by a new range emit no signal, but the reader hears of their values.
    QTest::newRow("clamped by the range change")
        << "range 0 10"
        << QStringList{"ValueChanged default 10", "ValueChanged high 10", "ValueChanged low 10", "ValueChanged slider 10"};
    QTest::newRow("click selects") << "click low" << QStringList{"Focus low", "StateChanged low checked"};
    // "checked" names the state that changed, not its new value. The second line for low therefore
    // reports that it lost its check, just before default gains one.
    QTest::newRow("keys move focus and selection")
        << "keys Ctrl+Left, Ctrl+Right"
        << QStringList{"Focus low", "StateChanged low checked", "Focus default", "StateChanged low checked",
                       "StateChanged default checked"};
    QTest::newRow("key steps the focused thumb")
        << "keys Ctrl+Left, Right" << QStringList{"Focus low", "StateChanged low checked", "ValueChanged low 21"};
    // The check goes on and then off again, which gives the same line twice. No Focus line
    // follows, as Esc leaves the focus on the thumb.
    QTest::newRow("escape deselects")
        << "keys Ctrl+Left, Esc" << QStringList{"Focus low", "StateChanged low checked", "StateChanged low checked"};
}

void tst_KestSliderAccessibility::events()
{
    QFETCH(QString, action);

    ThumbWindow w;
    QVERIFY(w.show());
    // Focused before recording starts, so that the slider's own Focus event does not appear in the
    // expected lists.
    w.slider->setFocus();
    KestTest::AccessibleEvents recorded(
        {QAccessible::ValueChanged, QAccessible::StateChanged, QAccessible::Focus, QAccessible::NameChanged});

    const QStringList words = action.split(QLatin1Char(' '));
    const QString verb = words.at(0);
    if (verb == QLatin1String("slider")) {
        w.slider->setValue(words.at(1).toInt());
    } else if (verb == QLatin1String("range")) {
        w.slider->setRange(words.at(1).toInt(), words.at(2).toInt());
    } else if (verb == QLatin1String("rename")) {
        // Only the thumb's name changes here. The object name stays "low", which is why the
        // expected event still says low.
        w.thumb(qPrintable(words.at(1)))->setName(QStringLiteral("Loop start"));
        // The lookup uses "low" again after the renaming, so the slider has to go on finding the
        // thumb under the name it was added with.
        QCOMPARE(accessible(w.thumb(qPrintable(words.at(1))))->text(QAccessible::Name), QStringLiteral("Loop start"));
    } else if (verb == QLatin1String("click")) {
        QTest::mouseClick(w.thumb(qPrintable(words.at(1))), Qt::LeftButton);
    } else if (verb == QLatin1String("keys")) {
        // The keys are taken from the whole action after the 5 characters of "keys ", because
        // splitting at spaces has cut the list "Ctrl+Left, Right" apart.
        QVERIFY(KestTest::typeKeys(action.mid(5)));
    } else {
        w.thumb(qPrintable(verb))->setValue(words.at(1).toInt());
    }
    QTEST(recorded.lines(), "events");
}

// Ctrl with an arrow moves focus and selection between the thumbs, while plain arrows and page
// keys change a value. "checked" is empty where no thumb is selected at the end.
void tst_KestSliderAccessibility::thumbKeys_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("answered");
    QTest::addColumn<int>("magnetPoint");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("checked");
    QTest::addColumn<QVector<int>>("values"); // low, default, high
    QTest::addColumn<int>("steps");

    // The slider hands its keys to its selected thumb: the unchecked default one here,
    // as a slider given a second thumb selects it.
    const QVector<int> start = {20, 50, 80};
    QTest::newRow("ctrl+right from the slider goes on from the selected thumb")
        << "Ctrl+Right" << false << -1 << "high" << "high" << start << 0;
    QTest::newRow("ctrl+left from the slider") << "Ctrl+Left" << false << -1 << "low" << "low" << start << 0;
    QTest::newRow("on by value") << "Ctrl+Left, Ctrl+Right" << false << -1 << "default" << "default" << start << 0;
    // The first Ctrl+Down reaches low, the second stays there as there is no wrapping round, and
    // Ctrl+Up goes on to default.
    QTest::newRow("up and down like right and left")
        << "Ctrl+Down, Ctrl+Down, Ctrl+Up" << false << -1 << "default" << "default" << start << 0;
    QTest::newRow("stops at the last")
        << "Ctrl+Right, Ctrl+Right, Ctrl+Right" << false << -1 << "high" << "high" << start << 0;
    QTest::newRow("arrow steps the focused thumb")
        << "Ctrl+Left, Right, Right, Left" << false << -1 << "low" << "low" << QVector<int>{21, 50, 80} << 0;
    // A page is 10: high goes from 80 to 70, to 60 and back to 70. In the next row it goes to 90
    // and 100 and then stays.
    QTest::newRow("page keys")
        << "Ctrl+Right, PgDown, PgDown, PgUp" << false << -1 << "high" << "high" << QVector<int>{20, 50, 70} << 0;
    QTest::newRow("stepping stops at the end")
        << "Ctrl+Right, PgUp, PgUp, PgUp" << false << -1 << "high" << "high" << QVector<int>{20, 50, 100} << 0;
    // A step of 1 from the point at 20 would be pulled straight back by the magnetism of 3, and
    // the key would never move the thumb. The expected 24 is the first value more than 3 away.
    QTest::newRow("a key pushes out of a magnet")
        << "Ctrl+Left, Right" << false << 20 << "low" << "low" << QVector<int>{24, 50, 80} << 0;
    // Two step keys are typed, but neither may move the thumb, and just one stepped signal is
    // expected.
    QTest::newRow("an application answering stepped keeps control")
        << "Ctrl+Left, Right, PgUp" << true << -1 << "low" << "low" << start << 1;
    QTest::newRow("space toggles") << "Ctrl+Left, Space" << false << -1 << "low" << "" << start << 0;
    QTest::newRow("space toggles back") << "Ctrl+Left, Space, Return" << false << -1 << "low" << "low" << start << 0;
    QTest::newRow("escape deselects and keeps focus") << "Ctrl+Left, Esc" << false << -1 << "low" << "" << start << 0;
    // No thumb is checked and the focus stays on the slider, whose own keys move the default thumb
    // from 50 to 51 and then to 61.
    QTest::newRow("without a check the slider steps the default thumb")
        << "Right, PgUp" << false << -1 << "slider" << "" << QVector<int>{20, 61, 80} << 0;
}

void tst_KestSliderAccessibility::thumbKeys()
{
    QFETCH(QString, keys);
    QFETCH(bool, answered);
    QFETCH(int, magnetPoint);

    ThumbWindow w;
    KestMagnetFixedPoint point(magnetPoint);
    if (magnetPoint >= 0)
        w.thumb("low")->magnet().attachPoint(&point, KestMagnet::Magnetism(3));
    int steps = 0;
    if (answered) {
        // Connects the default thumb too, so a signal from the wrong thumb would show up in the
        // count.
        for (KestSliderThumb *thumb : w.slider->findChildren<KestSliderThumb *>())
            connect(thumb, &KestSliderThumb::stepped, this, [&steps] { ++steps; });
    }
    QVERIFY(w.show());
    // typeKeys() is given no widget, so the slider must really hold the focus before the keys are
    // sent.
    w.slider->setFocus(Qt::TabFocusReason);
    QVERIFY(w.slider->hasFocus());

    QVERIFY(KestTest::typeKeys(keys));
    QTEST(focusName(), "focus");
    QTEST(checkedThumbName(w.slider), "checked");
    const QVector<int> values = {w.thumb("low")->value(), w.slider->defaultThumb()->value(), w.thumb("high")->value()};
    QTEST(values, "values");
    QTEST(steps, "steps");
}

// Runs the same keys with the pop-up as a child of the button and as a window of its own, and
// expects the same results. Closed, Up, Up, Down gives 61, 62, 61, and the page keys give 50, 40,
// 50.
void tst_KestSliderAccessibility::sliderButtonKeys_data()
{
    QTest::addColumn<bool>("onTop");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("open");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("value");

    for (bool onTop : {false, true}) {
        const char *mode = onTop ? "on top: " : "popup: ";
        QTest::addRow("%sspace opens", mode) << onTop << "Space" << true << "slider" << 60;
        QTest::addRow("%salt+down opens", mode) << onTop << "Alt+Down" << true << "slider" << 60;
        QTest::addRow("%sup and down step closed", mode) << onTop << "Up, Up, Down" << false << "button" << 61;
        QTest::addRow("%spage keys", mode) << onTop << "PgDown, PgDown, PgUp" << false << "button" << 50;
        QTest::addRow("%sup steps in the pop-up", mode) << onTop << "Space, Up, Up" << true << "slider" << 62;
        // Esc closes the pop-up but does not undo the change: the 59 set by Down stays.
        QTest::addRow("%sescape closes", mode) << onTop << "Space, Down, Esc" << false << "button" << 59;
        QTest::addRow("%sreturn closes", mode) << onTop << "Space, Return" << false << "button" << 60;
    }
}

void tst_KestSliderAccessibility::sliderButtonKeys()
{
    QFETCH(bool, onTop);
    QFETCH(QString, keys);

    ButtonWindow w;
    KestSliderButton *button = w.button;
    button->setOnTop(onTop);
    QCOMPARE(button->focusPolicy(), Qt::StrongFocus);
    QVERIFY(w.show());
    button->setFocus(Qt::TabFocusReason);

    QVERIFY(KestTest::typeKeys(keys));
    // On top, the frame is looked for among the application's top-level windows instead of below
    // the button. It stays null if none has the name, and the QVERIFY further down then stops the
    // test before it is used.
    QFrame *popup = onTop ? nullptr : button->findChild<QFrame *>(QStringLiteral("sliderFrame"));
    if (onTop) {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (top->objectName() == QLatin1String("sliderFrame"))
                popup = qobject_cast<QFrame *>(top);
        }
    }
    QVERIFY(popup);
    QTEST(popup->isVisible(), "open");
    // An independent window gets and gives back the keyboard through the window system.
    if (onTop)
        QVERIFY(QTest::qWaitFor([] { return QApplication::focusWidget(); }));
    QTEST(focusName(), "focus");
    QTEST(button->value(), "value");
    // Uses the same column as the visibility check, so the state told to the reader can't differ
    // from what is on screen.
    QTEST(bool(accessible(button)->state().expanded), "open");
}

// Each case runs without and with a style sheet, as a sheet changes how widgets and their
// backgrounds are drawn.
void tst_KestSliderAccessibility::focusFrame_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("styleSheet");

    // The style draws focus frames once the keyboard moved the focus, as for QSlider.
    const QString theme = QStringLiteral("QWidget { background: #2b2b2b; color: #e0e0e0; }"
                                         "KestSliderThumb, QToolButton { background: #5a9; border: 1px solid #333; }");
    for (const QString &sheet : {QString(), theme}) {
        const char *suffix = sheet.isEmpty() ? "" : ", theme sheet";
        QTest::addRow("slider%s", suffix) << "Shift+Tab" << "slider" << sheet;
        // Ctrl+Left focuses and checks the thumb, and Esc takes the check off again. The two
        // images then differ in the focus alone and not in the look of a checked thumb.
        QTest::addRow("thumb%s", suffix) << "Shift+Tab, Ctrl+Left, Esc" << "low" << sheet;
        QTest::addRow("slider button%s", suffix) << "Tab" << "button" << sheet;
    }
}

void tst_KestSliderAccessibility::focusFrame()
{
    QFETCH(QString, keys);
    QFETCH(QString, focus);
    QFETCH(QString, styleSheet);

    ThumbWindow w;
    w.window.setStyleSheet(styleSheet);
    // Stands between the slider and the button in the tab order, so that Shift+Tab reaches the
    // slider and Tab the button. It also holds the focus while the first image is taken.
    auto *other = new QSlider(Qt::Horizontal);
    other->setObjectName(QStringLiteral("other"));
    w.window.layout()->addWidget(other);
    auto *button = new KestSliderButton;
    button->setObjectName(QStringLiteral("button"));
    button->setFixedSize(40, 30);
    w.window.layout()->addWidget(button);
    QVERIFY(w.show());
    other->setFocus();

    // For a thumb the whole slider is grabbed, because the frame lies around the thumb and a grab
    // of the thumb alone could miss it.
    QWidget *target = focus == QLatin1String("button") ? static_cast<QWidget *>(button) : w.slider;
    const QImage before = target->grab().toImage();
    QVERIFY(KestTest::typeKeys(keys));
    QCOMPARE(focusName(), focus);
    const QImage focused = target->grab().toImage();
    // The limit of 20 pixels asks for a visible frame, not just a few changed dots.
    QVERIFY2(differingPixels(before, focused) > 20, "focus shows no frame");
    // The frame's layer never covers the control, whatever background a sheet gives widgets.
    if (!styleSheet.isEmpty() && focus == QLatin1String("button")) {
        // The middle of the look shown at the moment must have the sheet's colour for tool
        // buttons. A layer painted over it would show the background given to QWidget instead.
        QWidget *look = button->findChild<QStackedWidget *>()->currentWidget();
        QCOMPARE(QColor(before.pixel(look->mapTo(button, look->rect().center()))), QColor(QStringLiteral("#5a9")));
    }

    if (focus == QLatin1String("low")) {
        // Around the thumb, not the whole slider.
        const QRect ring = w.thumb("low")->geometry().adjusted(-2, -2, 2, 2);
        // Counts changed pixels outside the thumb's rectangle widened by 2 on each side; the &&
        // makes pixels inside the ring add 0.
        int outside = 0;
        for (int y = 0; y < before.height(); ++y) {
            for (int x = 0; x < before.width(); ++x)
                outside += !ring.contains(x, y) && before.pixel(x, y) != focused.pixel(x, y);
        }
        QCOMPARE(outside, 0);
    }
    // Once the focus is gone the image must match the first one exactly, so that no trace of the
    // frame stays behind.
    other->setFocus();
    QCOMPARE(differingPixels(before, target->grab().toImage()), 0);
}

// Provides main() with a QApplication, which the widgets need. The moc file is included after it
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(tst_KestSliderAccessibility)
#include "tst_kestslideraccessibility.moc"
