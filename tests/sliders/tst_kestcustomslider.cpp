/*
 * Checks a slider whose wheel handling can be gated by keyboard focus, and a slider derived from
 * it that scales the integer value by a multiplier. The table-driven tests build a fresh slider
 * for each row, so no widget state passes between rows. Wheel delivery is observed through a
 * counting subclass inside a scroll panel, installed filters through Qt's private object data, and
 * signal order through process-wide signal callbacks. Those callbacks write through two file-level
 * pointers, so a single emission log may be alive at a time.
 */
#include <KestCustomSlider.h>
#include <KestDoubleSlider.h>

#include "kestmetaproperties.h"
#include "kestscrollpanel.h"
#include "kesttest.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <QtCore/private/qobject_p.h>

#include <cmath>
#include <limits>

namespace {

// Counts the wheel events that get past the slider's event filters.
class CountingSlider : public KestCustomSlider
{
public:
    int wheelCalls = 0;

protected:
    void wheelEvent(QWheelEvent *event) override
    {
        // Counted before the base class runs, so an event that the base then ignores still counts
        // as one that arrived.
        ++wheelCalls;
        KestCustomSlider::wheelEvent(event);
    }
};

// Qt 5 clears a removed filter's slot rather than dropping it, so count live entries.
int eventFilterCount(QObject *object)
{
    // QObject has no public way to list its event filters, hence the private header; its layout
    // may change between Qt releases.
    const QObjectPrivate *d = QObjectPrivate::get(object);
    // Qt allocates this block on demand, so a null pointer means that no filter was ever
    // installed.
    if (!d->extraData)
        return 0;
    int live = 0;
    for (const QPointer<QObject> &filter : d->extraData->eventFilters)
        live += filter ? 1 : 0;
    return live;
}

// The signals that objectUnderWatch begins to emit, in order, as Qt's own signal
// dumper sees them: a slot connected later cannot tell the emission order.
QObject *objectUnderWatch = nullptr;
QStringList *emissions = nullptr;

// The callback gets a signal index, which counts signals only: in method order,
// since each class lists its signals before its other methods.
QString signalName(const QMetaObject *mo, int signalIndex)
{
    // The short-circuit lowers signalIndex for signals alone. With methods signal, slot, signal
    // and index 1, the first signal lowers it to 0, the slot leaves it, and the third method is
    // returned. The walk starts at method 0, so inherited signals are counted too.
    for (int i = 0; i < mo->methodCount(); ++i) {
        const QMetaMethod method = mo->method(i);
        if (method.methodType() == QMetaMethod::Signal && signalIndex-- == 0)
            return QString::fromLatin1(method.name());
    }
    // An index past the last signal gives an empty name, which the test's signal filter drops.
    return QString();
}

// Qt calls this for signals of whatever object emits while the set is registered, and before the
// connected slots run. A signal emitted from within a slot is therefore logged after the one that
// triggered the slot.
void signalBegin(QObject *caller, int signalIndex, void **)
{
    if (caller == objectUnderWatch)
        *emissions << signalName(caller->metaObject(), signalIndex);
}

// Records the signal names of one object from construction to destruction. A second log alive at
// the same time would take over the shared pointers, and whichever ended first would stop the
// recording for both.
class EmissionLog
{
public:
    explicit EmissionLog(QObject *object)
    {
        objectUnderWatch = object;
        emissions = &entries;
        // Registered last, when both pointers are already set, because the callback dereferences
        // emissions.
        qt_register_signal_spy_callbacks(&m_callbacks);
    }
    ~EmissionLog()
    {
        // Unregistered first, so that no callback can run once the pointers are null or
        // m_callbacks is gone.
        qt_register_signal_spy_callbacks(nullptr);
        objectUnderWatch = nullptr;
        emissions = nullptr;
    }
    QStringList entries;

private:
    // Qt keeps a pointer to the set while it is registered.
    QSignalSpyCallbackSet m_callbacks = {signalBegin, nullptr, nullptr, nullptr};
};

} // namespace

// QTest runs the private slots in the order declared. A slot ending in _data is not a test itself:
// it fills the table for the slot with the same stem, which then runs once per row.
class tst_KestCustomSlider : public QObject
{
    Q_OBJECT

private slots:
    void metaObject();
    void wheelGate_data();
    void wheelGate();
    void focusPolicy_data();
    void focusPolicy();
    void filterLifecycle();
    void multiplier_data();
    void multiplier();
    void setDoubleValue_data();
    void setDoubleValue();
    void doubleAfterIntSignal_data();
    void doubleAfterIntSignal();
};

void tst_KestCustomSlider::metaObject()
{
    const QMetaObject &custom = KestCustomSlider::staticMetaObject;
    QCOMPARE(custom.className(), "KestCustomSlider");
    // The whole list is compared, so an extra entry fails just as a missing one does.
    QCOMPARE(KestTest::ownProperties(custom), (QStringList{"editableInFocus"}));

    const QMetaObject &dbl = KestDoubleSlider::staticMetaObject;
    QCOMPARE(dbl.className(), "KestDoubleSlider");
    QCOMPARE(dbl.superClass(), &custom);
    QCOMPARE(KestTest::ownProperties(dbl), (QStringList{"multiplier"}));
    // The lookup goes by exact normalized signature, as string-based connections do; changing the
    // parameter type would make it return -1.
    QVERIFY(dbl.indexOfSignal("doubleValueChanged(double)") >= 0);
    QVERIFY(dbl.indexOfSlot("setDoubleValue(double)") >= 0);

    KestCustomSlider slider;
    QVERIFY(!slider.editableInFocus());
    // Compared with a plain QSlider, whose default is vertical; tests that need a horizontal
    // slider set it themselves.
    QCOMPARE(slider.orientation(), QSlider().orientation());
    KestDoubleSlider doubleSlider;
    QCOMPARE(doubleSlider.multiplier(), 1.0);
}

void tst_KestCustomSlider::wheelGate_data()
{
    // The first six columns are inputs. Of the expectations, changes means that the value left
    // start, handled that wheelEvent() ran once rather than being filtered away, and scrolls that
    // the surrounding panel moved.
    QTest::addColumn<bool>("on");
    QTest::addColumn<bool>("focused");
    QTest::addColumn<bool>("wheelFocusPolicy");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("angle");
    QTest::addColumn<int>("pixel");
    QTest::addColumn<bool>("changes");
    QTest::addColumn<bool>("handled");
    QTest::addColumn<bool>("scrolls");

    QTest::newRow("off, unfocused") << false << false << false << 50 << -120 << 0 << true << true << false;
    QTest::newRow("off, focused") << false << true << false << 50 << -120 << 0 << true << true << false;
    // With the gate on and no focus the event still reaches wheelEvent(), yet the value stays and
    // the panel scrolls instead.
    QTest::newRow("on, unfocused") << true << false << false << 50 << -120 << 0 << false << true << true;
    QTest::newRow("on, focused") << true << true << false << 50 << -120 << 0 << true << true << false;
    QTest::newRow("on, unfocused, wheel focus policy")
        << true << false << true << 50 << -120 << 0 << false << true << true;
    // At an end of the range, a pixel delta pushing further outward must be stopped before
    // wheelEvent(), with or without focus. The later rows drop one condition each: no pixel delta,
    // a push back into the range, or the gate off. In each of them wheelEvent() runs again.
    QTest::newRow("on, unfocused, at minimum, pushing pixels")
        << true << false << false << 0 << -120 << -8 << false << false << true;
    QTest::newRow("on, focused, at minimum, pushing pixels")
        << true << true << false << 0 << -120 << -8 << false << false << true;
    QTest::newRow("on, focused, at maximum, pushing pixels")
        << true << true << false << 100 << 120 << 8 << false << false << true;
    QTest::newRow("on, focused, at minimum, no pixel delta")
        << true << true << false << 0 << -120 << 0 << false << true << true;
    QTest::newRow("on, focused, at minimum, pixels away from it")
        << true << true << false << 0 << 120 << 8 << true << true << false;
    QTest::newRow("off, focused, at minimum, pushing pixels")
        << false << true << false << 0 << -120 << -8 << false << true << true;
}

void tst_KestCustomSlider::wheelGate()
{
    QFETCH(bool, on);
    QFETCH(bool, focused);
    QFETCH(bool, wheelFocusPolicy);
    QFETCH(int, start);
    QFETCH(int, angle);
    QFETCH(int, pixel);
    QFETCH(bool, changes);
    QFETCH(bool, handled);
    QFETCH(bool, scrolls);

    KestTest::ScrollPanel<CountingSlider> panel;
    CountingSlider *slider = panel.widget;
    slider->setOrientation(Qt::Horizontal);
    slider->setRange(0, 100);
    slider->setValue(start);
    // Set before the gate goes on, so the gate meets it as the initial policy and not as a change
    // made while on.
    if (wheelFocusPolicy)
        slider->setFocusPolicy(Qt::WheelFocus);
    slider->setEditableInFocus(on);
    // The window has to be active before focus is set, since hasFocus() is false for a widget in
    // an inactive window.
    QVERIFY(panel.showActive());
    if (focused)
        slider->setFocus();
    else
        slider->clearFocus();
    QTRY_COMPARE(slider->hasFocus(), focused);

    KestTest::wheel(slider, angle, pixel);

    QCOMPARE(slider->value() != start, changes);
    QCOMPARE(slider->wheelCalls, handled ? 1 : 0);
    QCOMPARE(panel.scrolled(), scrolls);
    // Qt gives focus on a wheel event to a widget with Qt::WheelFocus, so the row with that policy
    // would fail here if the gate let it through.
    QCOMPARE(slider->hasFocus(), focused);
}

void tst_KestCustomSlider::focusPolicy_data()
{
    QTest::addColumn<int>("initial");
    QTest::addColumn<int>("whileOn");
    QTest::addColumn<int>("changedWhileOn");
    QTest::addColumn<int>("afterOff");

    // Policies travel as int so that -1 can mean no change; Qt::NoFocus is 0 and still passes the
    // >= 0 check in the test.
    const int unchanged = -1;
    QTest::newRow("wheel focus held at strong focus")
        << int(Qt::WheelFocus) << int(Qt::StrongFocus) << unchanged << int(Qt::WheelFocus);
    QTest::newRow("strong focus untouched")
        << int(Qt::StrongFocus) << int(Qt::StrongFocus) << unchanged << int(Qt::StrongFocus);
    QTest::newRow("click focus untouched")
        << int(Qt::ClickFocus) << int(Qt::ClickFocus) << unchanged << int(Qt::ClickFocus);
    // Switching off must not bring back Qt::WheelFocus over a policy that was set in the meantime.
    QTest::newRow("policy changed while on is kept")
        << int(Qt::WheelFocus) << int(Qt::StrongFocus) << int(Qt::NoFocus) << int(Qt::NoFocus);
}

void tst_KestCustomSlider::focusPolicy()
{
    QFETCH(int, initial);
    QFETCH(int, whileOn);
    QFETCH(int, changedWhileOn);
    QFETCH(int, afterOff);

    KestCustomSlider slider;
    slider.setFocusPolicy(Qt::FocusPolicy(initial));
    slider.setEditableInFocus(true);
    // The repeated call must not save the policy again: it would store the lowered
    // Qt::StrongFocus, and switching off could no longer restore Qt::WheelFocus.
    slider.setEditableInFocus(true);
    QCOMPARE(int(slider.focusPolicy()), whileOn);
    if (changedWhileOn >= 0)
        slider.setFocusPolicy(Qt::FocusPolicy(changedWhileOn));
    slider.setEditableInFocus(false);
    QCOMPARE(int(slider.focusPolicy()), afterOff);
    slider.setEditableInFocus(false);
    QCOMPARE(int(slider.focusPolicy()), afterOff);
}

void tst_KestCustomSlider::filterLifecycle()
{
    KestCustomSlider slider;
    // Counts are taken relative to this base, so filters present from construction do not matter.
    const int base = eventFilterCount(&slider);

    slider.setEditableInFocus(true);
    QCOMPARE(eventFilterCount(&slider), base + 1);
    slider.setEditableInFocus(true);
    QCOMPARE(eventFilterCount(&slider), base + 1);
    slider.setEditableInFocus(false);
    QCOMPARE(eventFilterCount(&slider), base);
    slider.setEditableInFocus(false);
    QCOMPARE(eventFilterCount(&slider), base);
    slider.setEditableInFocus(true);
    QCOMPARE(eventFilterCount(&slider), base + 1);
    QVERIFY(slider.editableInFocus());
}

void tst_KestCustomSlider::multiplier_data()
{
    QTest::addColumn<double>("multiplier");
    QTest::addColumn<double>("expectedMultiplier");
    // Holds the values doubleValueChanged must carry, in order: 250 * 0.01 gives 2.5. Setting an
    // unchanged multiplier still emits, while an ignored one emits nothing.
    QTest::addColumn<QVariantList>("emitted");

    QTest::newRow("0.01 at 250") << 0.01 << 0.01 << QVariantList{2.5};
    QTest::newRow("same as before") << 1.0 << 1.0 << QVariantList{250.0};
    QTest::newRow("negative") << -0.5 << -0.5 << QVariantList{-125.0};
    // Multipliers this close to zero leave the default 1.0 in place. The 1e-10 row of
    // setDoubleValue_data() shows that a slightly larger one is accepted.
    QTest::newRow("zero ignored") << 0.0 << 1.0 << QVariantList{};
    QTest::newRow("1e-13 ignored") << 1e-13 << 1.0 << QVariantList{};
    QTest::newRow("-1e-12 ignored") << -1e-12 << 1.0 << QVariantList{};
}

void tst_KestCustomSlider::multiplier()
{
    QFETCH(double, multiplier);
    QFETCH(double, expectedMultiplier);
    QFETCH(QVariantList, emitted);

    KestDoubleSlider slider;
    slider.setRange(0, 1000);
    slider.setValue(250);
    // Created after setValue(), so the spies see the effect of setMultiplier() alone.
    QSignalSpy doubles(&slider, &KestDoubleSlider::doubleValueChanged);
    QSignalSpy ints(&slider, &QAbstractSlider::valueChanged);

    slider.setMultiplier(multiplier);

    QCOMPARE(slider.multiplier(), expectedMultiplier);
    QCOMPARE(doubles.count(), emitted.count());
    for (int i = 0; i < emitted.count(); ++i)
        QCOMPARE(doubles.at(i).at(0).toDouble(), emitted.at(i).toDouble());
    QCOMPARE(ints.count(), 0);
    QCOMPARE(slider.value(), 250);
}

void tst_KestCustomSlider::setDoubleValue_data()
{
    QTest::addColumn<double>("multiplier");
    QTest::addColumn<double>("input");
    QTest::addColumn<int>("expected");

    const double inf = std::numeric_limits<double>::infinity();
    // The expected values match adding 0.5 to input / multiplier and truncating toward zero. So
    // 1.236 / 0.01 = 123.6 gives 124, -2.3 becomes -1.8 and gives -1, and 10 / -0.5 = -20 becomes
    // -19.5 and gives -19.
    QTest::newRow("1.234 rounds down") << 0.01 << 1.234 << 123;
    QTest::newRow("1.236 rounds up") << 0.01 << 1.236 << 124;
    QTest::newRow("-2.7 truncates to -2") << 1.0 << -2.7 << -2;
    QTest::newRow("-2.3 truncates to -1") << 1.0 << -2.3 << -1;
    QTest::newRow("negative multiplier") << -0.5 << 10.0 << -19;
    QTest::newRow("clamped to maximum") << 1.0 << 5000.0 << 1000;
    QTest::newRow("clamped to minimum") << 1.0 << -5000.0 << -1000;
    // Converting a double outside the int range is undefined in C++, so these inputs must be
    // limited before the conversion. In the quotient row 1.0 / 1e-10 = 1e10 is what overflows, not
    // the input.
    QTest::newRow("1e300 beyond int") << 1.0 << 1e300 << 1000;
    QTest::newRow("-1e300 beyond int") << 1.0 << -1e300 << -1000;
    QTest::newRow("quotient beyond int") << 1e-10 << 1.0 << 1000;
    QTest::newRow("infinity") << 1.0 << inf << 1000;
    QTest::newRow("minus infinity") << 1.0 << -inf << -1000;
    QTest::newRow("NaN unchanged") << 1.0 << std::nan("") << 7;
}

void tst_KestCustomSlider::setDoubleValue()
{
    QFETCH(double, multiplier);
    QFETCH(double, input);
    QFETCH(int, expected);

    KestDoubleSlider slider;
    slider.setRange(-1000, 1000);
    // No row but the NaN one expects 7, so the test can take any other expected value as exactly
    // one change.
    slider.setValue(7);
    slider.setMultiplier(multiplier);
    // Spies come after setMultiplier(), which emits doubleValueChanged itself.
    QSignalSpy ints(&slider, &QAbstractSlider::valueChanged);
    QSignalSpy doubles(&slider, &KestDoubleSlider::doubleValueChanged);

    slider.setDoubleValue(input);

    QCOMPARE(slider.value(), expected);
    const int changes = expected != 7 ? 1 : 0;
    QCOMPARE(ints.count(), changes);
    QCOMPARE(doubles.count(), changes);
    // The double is derived from the stored integer, not from the input: 1.234 at 0.01 reads back
    // as 123 * 0.01 = 1.23.
    QCOMPARE(slider.doubleValue(), expected * multiplier);
}

void tst_KestCustomSlider::doubleAfterIntSignal_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("setValue") << "setValue";
    QTest::newRow("setDoubleValue") << "setDoubleValue";
    QTest::newRow("key") << "key";
    QTest::newRow("wheel") << "wheel";
    QTest::newRow("groove click") << "click";
}

void tst_KestCustomSlider::doubleAfterIntSignal()
{
    QFETCH(QString, action);

    KestDoubleSlider slider;
    slider.setOrientation(Qt::Horizontal);
    slider.setRange(0, 100);
    slider.setValue(50);
    slider.setMultiplier(0.5);
    slider.resize(200, 30);
    QVERIFY(KestTest::showAndWait(&slider));
    slider.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&slider));
    slider.setFocus();
    QTRY_VERIFY(slider.hasFocus());

    QSignalSpy doubles(&slider, &KestDoubleSlider::doubleValueChanged);
    // Started once setup is complete, so the emissions for 50 and 0.5 stay out of the log.
    EmissionLog log(&slider);

    // Each action moves the value off 50 by another route. 30.0 / 0.5 lands on 60, and the click
    // at x = 190 of 200 hits the groove beyond the handle; how far that moves depends on the
    // style, so no exact value is expected.
    if (action == "setValue")
        slider.setValue(60);
    else if (action == "setDoubleValue")
        slider.setDoubleValue(30.0);
    else if (action == "key")
        QTest::keyClick(&slider, Qt::Key_Right);
    else if (action == "wheel")
        KestTest::wheel(&slider, 120);
    else
        QTest::mouseClick(&slider, Qt::LeftButton, {}, QPoint(190, 15));

    const QRegularExpression valueSignals("^(valueChanged|doubleValueChanged)$");
    // Drops other signals such as actionTriggered. Comparing the full remaining list also catches
    // a signal emitted twice.
    const QStringList changes = log.entries.filter(valueSignals);
    QCOMPARE(changes, (QStringList{"valueChanged", "doubleValueChanged"}));
    QVERIFY(slider.value() != 50);
    QCOMPARE(doubles.count(), 1);
    QCOMPARE(doubles.first().first().toDouble(), slider.value() * 0.5);
}

// The class with Q_OBJECT is declared in a .cpp file, so its moc output has to be included here,
// after the class.
QTEST_MAIN(tst_KestCustomSlider)
#include "tst_kestcustomslider.moc"
