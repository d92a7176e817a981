/*
 * Drags a slider pixel by pixel past a magnetic point and checks the value after each move. A
 * plain drag is recorded first, then repeated with the point attached: far from the point both
 * must agree, on the way towards it the value must hold at the point, and once past it the value
 * must follow the pointer. Further tests send moves straight to the widget to see which ones the
 * point consumes, and delete the point or its slider to check ownership.
 */
#include <KestSliderMagneticPoint.h>

#include "kesttest.h"

#include <QMouseEvent>
#include <QPointer>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>

namespace {

// Two pixels per value, so value 50 lies at 100 and a distance of 10 pixels spans the positions 90
// to 110.
constexpr int Length = 200;
// Lies outside the slider's range of 0 to 100, so it can't be mistaken for an expected value.
constexpr int OwnDrag = -1;

// A top-level slider, 0 to 100 over 200 pixels, dragged through the window system.
class DragSlider : public QSlider
{
public:
    DragSlider(Qt::Orientation orientation, bool inverted, bool rightToLeft)
        : QSlider(orientation)
    {
        setRange(0, 100);
        setInvertedAppearance(inverted);
        if (rightToLeft)
            setLayoutDirection(Qt::RightToLeft);
        if (orientation == Qt::Horizontal)
            setFixedSize(Length, 30);
        else
            setFixedSize(30, Length);
    }

    // Widget coordinates double as window coordinates here because the slider is top-level; the
    // mouse helpers pass them to windowHandle() unmapped.
    QPoint point(int along) const
    {
        return orientation() == Qt::Horizontal ? QPoint(along, height() / 2) : QPoint(width() / 2, along);
    }

    // Presses the handle at the given position, choosing a value that puts it there.
    bool pressAt(int along)
    {
        const QPoint pos = point(along);
        // The scan takes the lowest value whose handle covers the position, so two presses at one
        // place start from the same value and grip the handle at the same spot. Without that, a
        // recorded drag could not be compared with a later one.
        for (int v = minimum(); v <= maximum(); ++v) {
            setValue(v);
            if (handleRect().contains(pos)) {
                QTest::mousePress(windowHandle(), Qt::LeftButton, {}, pos);
                // Both conditions matter: the magnetic point leaves the moves alone when the
                // slider is not held down or has no focus.
                return isSliderDown() && hasFocus();
            }
        }
        return false;
    }

    int moveTo(int along)
    {
        QTest::mouseMove(windowHandle(), point(along));
        return value();
    }

    void release(int along) { QTest::mouseRelease(windowHandle(), Qt::LeftButton, {}, point(along)); }

    // The values of a drag from start through positions, without any magnetic point.
    QVector<int> ownDrag(int start, const QVector<int> &positions)
    {
        QVector<int> values;
        // An empty result tells the caller that the press failed; callers compare the sizes before
        // they use the values. The positions must not be empty, since the release uses the last
        // one.
        if (!pressAt(start))
            return values;
        for (int along : positions)
            values << moveTo(along);
        release(positions.last());
        return values;
    }

private:
    QRect handleRect()
    {
        // Built anew on each call, because the handle's place depends on the value just set.
        QStyleOptionSlider option;
        initStyleOption(&option);
        return style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    }
};

// Builds the positions of a pointer walk with the value expected after each move.
class Walk
{
public:
    Walk(int start, bool upsideDown)
        : m_at(start)
        , m_upsideDown(upsideDown)
    {
    }

    Walk &drag(int to) { return go(to, [](int) { return OwnDrag; }); }
    Walk &snap(int to, int value)
    {
        // The value stays put over the whole stretch, however far the pointer moves within it.
        return go(to, [value](int) { return value; });
    }
    Walk &follow(int to)
    {
        const bool upsideDown = m_upsideDown;
        return go(to, [upsideDown](int along) {
            // Maps the pointer over the full length, ignoring where the handle was gripped: 110 of
            // 200 gives 55, or 45 when upside down. A plain drag keeps the grip offset and may
            // give another value.
            return QStyle::sliderValueFromPosition(0, 100, along, Length, upsideDown);
        });
    }

    QVector<int> positions;
    QVector<int> expected;

private:
    template<typename F>
    Walk &go(int to, F value)
    {
        const int step = to > m_at ? 1 : -1;
        // Steps before it records, so the start is left out and the target is included: from 20,
        // drag(89) lists 21 to 89. Chained calls therefore meet without a gap or a repeat.
        while (m_at != to) {
            m_at += step;
            positions << m_at;
            expected << value(m_at);
        }
        return *this;
    }

    int m_at;
    bool m_upsideDown;
};

// Counts the mouse moves that reach the slider past the magnetic point.
class MoveProbe : public QObject
{
public:
    int moves = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseMove)
            ++moves;
        // Counting must not consume the move, or the slider would never see it.
        return false;
    }
};

bool showActive(QWidget *widget)
{
    if (!KestTest::showAndWait(widget))
        return false;
    // A widget has focus only while its window is active, and the drags depend on focus.
    widget->activateWindow();
    return QTest::qWaitForWindowActive(widget);
}

void sendMove(QWidget *widget, const QPoint &pos)
{
    // A move event names no button of its own; the held left button goes into the set of pressed
    // buttons.
    QMouseEvent move(QEvent::MouseMove, pos, widget->mapToGlobal(pos), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &move);
}

} // namespace

class tst_KestSliderMagneticPoint : public QObject
{
    Q_OBJECT

private slots:
    void walk_data();
    void walk();
    void untouched_data();
    void untouched();
    void repeatedPositionConsumed();
    void lifetime();
};

void tst_KestSliderMagneticPoint::walk_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<bool>("inverted");
    QTest::addColumn<bool>("rightToLeft");
    QTest::addColumn<int>("pointValue");
    QTest::addColumn<int>("start");
    QTest::addColumn<QVector<int>>("positions");
    QTest::addColumn<QVector<int>>("expected");

    const int h = Qt::Horizontal;
    const int v = Qt::Vertical;

    Walk right(20, false);
    // Held at 50 from 90 to 99, then following from 50 at position 100 to 55 at 110, and a plain
    // drag again from 111.
    right.drag(89).snap(99, 50).follow(110).drag(120);
    QTest::newRow("right across the point") << h << false << false << 50 << 20 << right.positions
                                            << right.expected;

    Walk back(20, false);
    // The way back mirrors this: after leaving the zone, the point catches again from 110 down to
    // 101, then lets go at 100.
    back.drag(89).snap(99, 50).follow(110).drag(120).drag(111).snap(101, 50).follow(90).drag(80);
    QTest::newRow("right, then back") << h << false << false << 50 << 20 << back.positions << back.expected;

    Walk away(95, false);
    away.follow(90).drag(80);
    QTest::newRow("inside the zone, moving away") << h << false << false << 50 << 95 << away.positions
                                                  << away.expected;

    Walk towards(95, false);
    // A drag that begins inside the zone isn't held, even while it approaches 100: position 96
    // already gives 48.
    towards.follow(110).drag(115);
    QTest::newRow("inside the zone, moving across") << h << false << false << 50 << 95
                                                    << towards.positions << towards.expected;

    // Value 20 is drawn at 160 when the minimum is at the bottom or the right.
    Walk up(190, true);
    // The zone is 150 to 170 here. The value holds at 20 from 170 to 161 and reaches 25 at 150,
    // since values grow as positions fall.
    up.drag(171).snap(161, 20).follow(150).drag(140);
    QTest::newRow("vertical, minimum at the bottom") << v << false << false << 20 << 190 << up.positions
                                                     << up.expected;
    QTest::newRow("horizontal, right to left") << h << false << true << 20 << 190 << up.positions
                                               << up.expected;

    Walk down(10, false);
    // With the minimum at the top, value 20 is at 40, so the hold covers 30 to 39.
    down.drag(29).snap(39, 20).follow(50).drag(60);
    QTest::newRow("vertical, inverted") << v << true << false << 20 << 10 << down.positions << down.expected;
}

void tst_KestSliderMagneticPoint::walk()
{
    QFETCH(int, orientation);
    QFETCH(bool, inverted);
    QFETCH(bool, rightToLeft);
    QFETCH(int, pointValue);
    QFETCH(int, start);
    QFETCH(QVector<int>, positions);
    QFETCH(QVector<int>, expected);

    DragSlider slider(Qt::Orientation(orientation), inverted, rightToLeft);
    QVERIFY(showActive(&slider));
    // Must be recorded before the point is attached, or the reference would contain its effect.
    const QVector<int> own = slider.ownDrag(start, positions);
    QCOMPARE(own.size(), positions.size());

    // The slider owns the point and deletes it.
    new KestSliderMagneticPoint(&slider, pointValue, 10);
    QVERIFY(slider.pressAt(start));
    for (int i = 0; i < positions.size(); ++i) {
        const int want = expected.at(i) == OwnDrag ? own.at(i) : expected.at(i);
        const int got = slider.moveTo(positions.at(i));
        if (got != want)
            QFAIL(qPrintable(QStringLiteral("at %1: value %2, expected %3").arg(positions.at(i)).arg(got).arg(want)));
    }
    slider.release(positions.last());
}

void tst_KestSliderMagneticPoint::untouched_data()
{
    QTest::addColumn<bool>("down");
    QTest::addColumn<bool>("focused");
    // Each row takes away one of the two conditions and keeps the other.
    QTest::newRow("not held down") << false << true;
    QTest::newRow("without focus") << true << false;
}

void tst_KestSliderMagneticPoint::untouched()
{
    QFETCH(bool, down);
    QFETCH(bool, focused);

    DragSlider slider(Qt::Horizontal, false, false);
    QVERIFY(showActive(&slider));
    if (focused)
        slider.setFocus();
    else
        slider.clearFocus();
    QTRY_COMPARE(slider.hasFocus(), focused);
    // Marks the slider as held without pressing the handle, so QSlider itself has nothing to drag
    // and a changed position could come only from the point.
    slider.setSliderDown(down);
    MoveProbe probe;
    // Qt runs the filter installed last first. The probe has to go in before the point, so that it
    // sees just the moves the point lets through.
    slider.installEventFilter(&probe);
    new KestSliderMagneticPoint(&slider, 50, 10);

    for (int x = 80; x <= 100; ++x)
        sendMove(&slider, slider.point(x));

    QCOMPARE(probe.moves, 21);
    QCOMPARE(slider.sliderPosition(), 0);
}

void tst_KestSliderMagneticPoint::repeatedPositionConsumed()
{
    DragSlider slider(Qt::Horizontal, false, false);
    QVERIFY(showActive(&slider));
    slider.setFocus();
    QTRY_VERIFY(slider.hasFocus());
    slider.setSliderDown(true);
    MoveProbe probe;
    slider.installEventFilter(&probe);
    new KestSliderMagneticPoint(&slider, 50, 10);

    // Position 30 is far outside the zone of 90 to 110, so the repeat is dropped there too, and a
    // move of one pixel passes again.
    sendMove(&slider, slider.point(30));
    QCOMPARE(probe.moves, 1);
    sendMove(&slider, slider.point(30));
    QCOMPARE(probe.moves, 1);
    sendMove(&slider, slider.point(31));
    QCOMPARE(probe.moves, 2);
}

void tst_KestSliderMagneticPoint::lifetime()
{
    DragSlider slider(Qt::Horizontal, false, false);
    QVERIFY(showActive(&slider));
    Walk walk(20, false);
    walk.drag(99);
    const QVector<int> own = slider.ownDrag(20, walk.positions);
    QCOMPARE(own.size(), walk.positions.size());

    auto *point = new KestSliderMagneticPoint(&slider, 50, 10);
    QVERIFY(slider.pressAt(20));
    for (int i = 0; i < walk.positions.size(); ++i) {
        // Deleted in mid-drag, four pixels before the zone. From 87 on the slider must behave as
        // in the plain drag, also from 90 to 99, where the point would have held it at 50.
        if (walk.positions.at(i) == 86)
            delete point;
        const int got = slider.moveTo(walk.positions.at(i));
        if (walk.positions.at(i) > 86)
            QCOMPARE(got, own.at(i));
    }
    slider.release(99);

    auto *owned = new QSlider;
    QPointer<QObject> attached = new KestSliderMagneticPoint(owned, 10, 5);
    delete owned;
    QVERIFY(attached.isNull());
}

QTEST_MAIN(tst_KestSliderMagneticPoint)
#include "tst_kestslidermagneticpoint.moc"
