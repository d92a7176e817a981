/*
 * Checks a button that opens a pop-up slider, from its first state through levels, toggling,
 * pop-up placement, closing and window flags. The helpers reach the control's inner widgets
 * through the object tree, so the tests compare what is on show with what the public methods
 * report. Tests of levels and toggling record signals as text and compare the whole sequence;
 * tests of the pop-up put the control at a known screen position and send real clicks. Each test
 * builds its own control, so none depends on what another left behind.
 */
#include <KestSliderButton.h>

#include "kestmetaproperties.h"
#include "kesttest.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QSlider>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

namespace {

// The search follows parent links, so it finds nothing once setOnTop(true) has left the frame
// without a parent. Tests that switch modes fetch the frame, and the slider inside it, beforehand.
QFrame *frameOf(KestSliderButton &control)
{
    return control.findChild<QFrame *>(QStringLiteral("sliderFrame"));
}

QSlider *sliderOf(KestSliderButton &control)
{
    return control.findChild<QSlider *>(QStringLiteral("slider"));
}

// Matches by type alone, so it relies on the stack being the first QStackedWidget below the
// control.
QStackedWidget *stackOf(KestSliderButton &control)
{
    return control.findChild<QStackedWidget *>();
}

QString visibleTag(KestSliderButton &control)
{
    return stackOf(control)->currentWidget()->property("styleTag").toString();
}

// Returns the buttons of all pages, not just the one on show.
QList<QToolButton *> buttonsOf(KestSliderButton &control)
{
    return stackOf(control)->findChildren<QToolButton *>();
}

// Records the control's signals in the order they arrive.
struct SignalLog
{
    // The connections last as long as the control and write through this, so the log must stay in
    // place for as long as the control emits.
    explicit SignalLog(KestSliderButton &control)
    {
        QObject::connect(&control, &KestSliderButton::valueChanged,
                         [this](int v) { entries << QStringLiteral("value %1").arg(v); });
        // The bool is formatted as a number, so the expected entries read "toggled 0" and "toggled
        // 1".
        QObject::connect(&control, &KestSliderButton::toggled,
                         [this](bool on) { entries << QStringLiteral("toggled %1").arg(on); });
    }
    QStringList entries;
};

// A control 40 pixels wide at global (300, 500), near the bottom of an active window
// that leaves room for a click outside both the control and its pop-up.
struct Placed
{
    Placed()
        : control(new KestSliderButton(&window))
    {
        window.setGeometry(300, 300, 200, 300);
        control->setGeometry(0, 200, 40, 30);
    }

    // Also fails if the window landed elsewhere than asked, because the pop-up tests compare
    // absolute screen rectangles.
    bool show()
    {
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window) && control->mapToGlobal(QPoint()) == QPoint(300, 500);
    }

    // The click goes to the current page, since a simulated click is delivered to the widget it
    // names and the pages cover the control.
    void openPopup() { QTest::mouseClick(stackOf(*control)->currentWidget(), Qt::LeftButton); }

    // Must be declared before control: members are initialised in this order, and the window
    // becomes the control's parent, which also deletes it.
    QWidget window;
    KestSliderButton *control;
};

} // namespace

class tst_KestSliderButton : public QObject
{
    Q_OBJECT

private slots:
    void construction();
    void setValue_data();
    void setValue();
    void sliderDrivesLevel();
    void toggleCycle();
    void popupOpensAboveControl_data();
    void popupOpensAboveControl();
    void focusOutClosesPopup_data();
    void focusOutClosesPopup();
    void onTop();
    void shadow();
};

void tst_KestSliderButton::construction()
{
    const QMetaObject &mo = KestSliderButton::staticMetaObject;
    QCOMPARE(mo.className(), "KestSliderButton");
    QCOMPARE(KestTest::ownProperties(mo), (QStringList{"onTop", "shadow", "sliderHeight"}));
    // Signals come first among a class's own methods, in declaration order, so these two lines
    // also fix that order.
    QCOMPARE(mo.method(mo.methodOffset()).methodSignature(), QByteArray("valueChanged(int)"));
    QCOMPARE(mo.method(mo.methodOffset() + 1).methodSignature(), QByteArray("toggled(bool)"));
    const int showSlider = mo.indexOfSlot("showSlider()");
    QVERIFY(showSlider >= 0);
    QCOMPARE(mo.method(showSlider).access(), QMetaMethod::Protected);

    KestSliderButton control;
    QCOMPARE(control.value(), 0);
    QCOMPARE(control.minimum(), 0);
    QCOMPARE(control.maximum(), 100);
    // A new control shows page 4 although its level is 0; page 0 appears only once a level of 0
    // has been set.
    QCOMPARE(visibleTag(control), QStringLiteral("KestSliderButton4"));
    QCOMPARE(control.sliderHeight(), 120);
    QVERIFY(control.shadow());
    QVERIFY(!control.onTop());
    control.setSliderHeight(200);
    QCOMPARE(control.property("sliderHeight").toInt(), 200);

    QStackedWidget *stack = stackOf(control);
    QCOMPARE(stack->parentWidget(), &control);
    QCOMPARE(stack->property("styleTag").toString(), QStringLiteral("KestSliderButtonMain"));
    QCOMPARE(stack->count(), 5);
    for (int i = 0; i < 5; ++i) {
        auto *button = qobject_cast<QToolButton *>(stack->widget(i));
        QVERIFY(button);
        QCOMPARE(button->property("styleTag").toString(), QStringLiteral("KestSliderButton%1").arg(i));
        QVERIFY(button->isCheckable());
        QCOMPARE(button->focusPolicy(), Qt::NoFocus);
        QVERIFY(button->text().isEmpty() && button->icon().isNull());
    }

    QFrame *frame = frameOf(control);
    QVERIFY(frame);
    QCOMPARE(frame->windowType(), Qt::Popup);
    QCOMPARE(frame->parentWidget(), &control);
    QVERIFY(frame->isHidden());
    auto *layout = qobject_cast<QHBoxLayout *>(frame->layout());
    QVERIFY(layout);
    QCOMPARE(layout->contentsMargins(), QMargins(0, 5, 0, 5));
    QCOMPARE(layout->count(), 3);
    // Equal stretches on both sides keep the slider centred in the frame.
    QCOMPARE(layout->stretch(0), 1);
    QCOMPARE(layout->itemAt(1)->widget(), sliderOf(control));
    QCOMPARE(layout->stretch(2), 1);

    QSlider *slider = sliderOf(control);
    QCOMPARE(slider->orientation(), Qt::Vertical);
    QCOMPARE(slider->minimum(), 0);
    QCOMPARE(slider->maximum(), 100);
}

// The level is clamped to 0 to 100 first. Level 0 has page 0 to itself; above it the page is level
// / 25 + 1, at most 4. So 49 gives 1 + 1 = 2, and 100 would give 5 but stays at 4.
void tst_KestSliderButton::setValue_data()
{
    QTest::addColumn<int>("input");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("page");

    QTest::newRow("below range") << -5 << 0 << 0;
    QTest::newRow("zero") << 0 << 0 << 0;
    QTest::newRow("one") << 1 << 1 << 1;
    QTest::newRow("24") << 24 << 24 << 1;
    QTest::newRow("25") << 25 << 25 << 2;
    QTest::newRow("49") << 49 << 49 << 2;
    QTest::newRow("50") << 50 << 50 << 3;
    QTest::newRow("74") << 74 << 74 << 3;
    QTest::newRow("75") << 75 << 75 << 4;
    QTest::newRow("99") << 99 << 99 << 4;
    QTest::newRow("100") << 100 << 100 << 4;
    QTest::newRow("above range") << 250 << 100 << 4;
}

void tst_KestSliderButton::setValue()
{
    QFETCH(int, input);
    QFETCH(int, level);
    QFETCH(int, page);

    KestSliderButton control;
    SignalLog log(control);
    QSignalSpy sliderSpy(sliderOf(control), &QSlider::valueChanged);

    control.setValue(input);
    QCOMPARE(control.value(), level);
    QCOMPARE(stackOf(control)->currentIndex(), page);
    QCOMPARE(visibleTag(control), QStringLiteral("KestSliderButton%1").arg(page));
    // Setting a level from code must not make the slider signal, or the change would come back in
    // by the path that sliderDrivesLevel tests.
    QCOMPARE(sliderSpy.count(), 0);

    // An equal level is signalled again, and with the clamped number: -5 twice gives "value 0"
    // twice.
    control.setValue(input);
    const QString emitted = QStringLiteral("value %1").arg(level);
    QCOMPARE(log.entries, (QStringList{emitted, emitted}));
}

void tst_KestSliderButton::sliderDrivesLevel()
{
    KestSliderButton control;
    SignalLog log(control);
    sliderOf(control)->setValue(30);
    QCOMPARE(control.value(), 30);
    QCOMPARE(stackOf(control)->currentIndex(), 2);
    QCOMPARE(log.entries, QStringList{"value 30"});
}

void tst_KestSliderButton::toggleCycle()
{
    KestSliderButton control;
    SignalLog log(control);

    control.setValue(60);
    // Switching off sets the level to 0 but keeps 60 for the next switch on. The value signal
    // comes before the toggled one.
    control.toggle(false);
    QCOMPARE(control.value(), 0);
    QCOMPARE(stackOf(control)->currentIndex(), 0);
    control.toggle(true);
    QCOMPARE(control.value(), 60);
    QCOMPARE(stackOf(control)->currentIndex(), 3);
    QCOMPARE(log.entries,
             (QStringList{"value 60", "value 0", "toggled 0", "value 60", "toggled 1"}));

    // toggle() flips the state the last toggle left, signalling even without a change of level.
    log.entries.clear();
    control.toggle();
    control.toggle();
    QCOMPARE(log.entries, (QStringList{"value 0", "toggled 0", "value 60", "toggled 1"}));

    KestSliderButton fresh;
    SignalLog freshLog(fresh);
    // A new control counts as off with 0 as its kept level, so the first toggle switches it on and
    // still leaves it on page 0.
    fresh.toggle();
    QCOMPARE(fresh.value(), 0);
    QCOMPARE(stackOf(fresh)->currentIndex(), 0);
    QCOMPARE(freshLog.entries, (QStringList{"value 0", "toggled 1"}));
}

void tst_KestSliderButton::popupOpensAboveControl_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<QRect>("geometry");
    // The pop-up takes the control's width and ends at its top edge, y = 500: 500 - 120 = 380
    // here, 500 - 200 = 300 below.
    QTest::newRow("default height") << 120 << QRect(300, 380, 40, 120);
    QTest::newRow("200 pixels") << 200 << QRect(300, 300, 40, 200);
}

void tst_KestSliderButton::popupOpensAboveControl()
{
    QFETCH(int, height);
    QFETCH(QRect, geometry);

    Placed placed;
    KestSliderButton &control = *placed.control;
    control.setSliderHeight(height);
    QVERIFY(placed.show());

    placed.openPopup();

    QFrame *frame = frameOf(control);
    QVERIFY(frame->isVisible());
    QCOMPARE(frame->geometry(), geometry);
    QTRY_VERIFY(sliderOf(control)->hasFocus());
    // Every page is checked, so the pressed look stays if the slider moves the control to another
    // page.
    for (QToolButton *button : buttonsOf(control))
        QVERIFY(button->isChecked());
}

void tst_KestSliderButton::focusOutClosesPopup_data()
{
    QTest::addColumn<bool>("onTop");
    QTest::newRow("popup, click outside") << false;
    QTest::newRow("on top") << true;
}

void tst_KestSliderButton::focusOutClosesPopup()
{
    QFETCH(bool, onTop);

    Placed placed;
    KestSliderButton &control = *placed.control;
    auto *other = new QLineEdit(&placed.window);
    other->setGeometry(100, 10, 80, 20);
    QFrame *frame = frameOf(control);
    QSlider *slider = sliderOf(control);
    control.setOnTop(onTop);
    QVERIFY(placed.show());
    placed.openPopup();
    // Without this wait the later check that the slider has lost focus could pass before it ever
    // had it.
    QTRY_VERIFY(slider->hasFocus());

    if (!onTop) {
        // Qt closes a popup at a press outside it.
        QTest::mouseClick(placed.window.windowHandle(), Qt::LeftButton, {}, QPoint(150, 100));
        QVERIFY(!QApplication::activePopupWidget());
    }
    // The offscreen platform activates every window it shows, the pop-up too;
    // a desktop gives the focus back to the main window by itself.
    placed.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&placed.window));
    other->setFocus();

    QTRY_VERIFY(!slider->hasFocus());
    // Qt does not close a splash screen at an outside press as it does a pop-up, so in the on-top
    // row the loss of focus has to hide the frame.
    QVERIFY(frame->isHidden());
    for (QToolButton *button : buttonsOf(control))
        QVERIFY(!button->isChecked());
}

void tst_KestSliderButton::onTop()
{
    Placed placed;
    KestSliderButton &control = *placed.control;
    QFrame *frame = frameOf(control);
    // Set before the mode changes, to show that the hint survives the switch to a splash screen
    // and back.
    control.setShadow(false);

    control.setOnTop(true);
    QVERIFY(control.onTop());
    QCOMPARE(frame->parentWidget(), nullptr);
    QCOMPARE(frame->windowType(), Qt::SplashScreen);
    QVERIFY(frame->windowFlags() & Qt::NoDropShadowWindowHint);

    QVERIFY(placed.show());
    placed.openPopup();
    QVERIFY(frame->isVisible());
    QCOMPARE(frame->geometry(), QRect(300, 380, 40, 120));

    // The frame is still visible here; giving a widget a new parent hides it, hence the last check
    // of this group.
    control.setOnTop(false);
    QCOMPARE(frame->parentWidget(), &control);
    QCOMPARE(frame->windowType(), Qt::Popup);
    QVERIFY(frame->windowFlags() & Qt::NoDropShadowWindowHint);
    QVERIFY(frame->isHidden());

    // The control deletes the pop-up also while it has no parent.
    QPointer<QFrame> orphan;
    {
        KestSliderButton owner;
        orphan = frameOf(owner);
        owner.setOnTop(true);
        QVERIFY(!orphan->parent());
    }
    QVERIFY(orphan.isNull());
}

void tst_KestSliderButton::shadow()
{
    KestSliderButton control;
    QFrame *frame = frameOf(control);
    const Qt::WindowFlags initial = frame->windowFlags();
    QVERIFY(!(initial & Qt::NoDropShadowWindowHint));

    control.setShadow(true);
    QCOMPARE(frame->windowFlags(), initial);

    control.setShadow(false);
    QVERIFY(!control.shadow());
    // Comparing the full flags proves that only the shadow hint changed.
    QCOMPARE(frame->windowFlags(), initial | Qt::NoDropShadowWindowHint);
    QCOMPARE(frame->windowType(), Qt::Popup);

    control.setShadow(true);
    QVERIFY(control.shadow());
    QCOMPARE(frame->windowFlags(), initial);
}

// Widgets need the QApplication that this macro creates. The moc file is included below because
// the Q_OBJECT class is defined in a source file.
QTEST_MAIN(tst_KestSliderButton)
#include "tst_kestsliderbutton.moc"
