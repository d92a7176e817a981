/*
 * Checks how a slider with positions 0 to 1000 turns positions into times and back, and how its
 * default thumb, bounds, signals and tooltips follow. The time range fixes the scale, and a time
 * that is set is rounded to the nearest position, whose time is then stored. Bounds work in two
 * ways: ScaleToBounds spreads the bounded part over the whole axis, while LimitToBounds keeps the
 * full range on the axis and holds the default thumb between the bounds' positions. Tests with a
 * _data function run once per row, on a slider of their own. Those that use the mouse show the
 * slider first and rely on a size that makes pixels easy to convert into positions.
 */
#include <KestSliderThumb.h>
#include <KestTimelineSlider.h>

#include "kestdrag.h"
#include "kesttest.h"

#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

#include <limits>

// Lets the bounding mode be a column type in the test data.
Q_DECLARE_METATYPE(KestTimelineSlider::BoundingMode)

class tst_KestTimelineSlider : public QObject
{
    Q_OBJECT

private slots:
    void freshSlider();
    void setTime_data();
    void setTime();
    void bounds_data();
    void bounds();
    void startTime_data();
    void startTime();
    void negativeBounds_data();
    void negativeBounds();
    void liftedBound_data();
    void liftedBound();
    void limitedDrag();
    void removeBoundRange();
    void resetIsSilent();
    void zeroSpan();
    void tooltip_data();
    void tooltip();
    void tooltipIsClickTime_data();
    void tooltipIsClickTime();
};

void tst_KestTimelineSlider::freshSlider()
{
    KestTimelineSlider slider;
    QCOMPARE(slider.minimum(), 0);
    QCOMPARE(slider.maximum(), 1000);
    QCOMPARE(slider.startTime(), 0);
    QCOMPARE(slider.endTime(), 0);
    // -1 stands for "no bound", on either side.
    QCOMPARE(slider.leftBound(), -1);
    QCOMPARE(slider.rightBound(), -1);
    QCOMPARE(slider.time(), 0);
    QCOMPARE(slider.boundingMode(), KestTimelineSlider::ScaleToBounds);
    QVERIFY(slider.hasMouseTracking());
    // Start and end are both 0, so there is no span to divide by; both conversions have to answer
    // 0.
    QCOMPARE(slider.time2position(5000), 0);
    QCOMPARE(slider.position2time(700), 0);

    // In order of declaration, because the loop below compares by index.
    const QStringList expected = {"startTime", "endTime", "leftBound", "rightBound", "time", "styleTag",
                                  "displayFormatList"};
    const QMetaObject &mo = KestTimelineSlider::staticMetaObject;
    QCOMPARE(QByteArray(mo.className()), QByteArray("KestTimelineSlider"));
    // propertyOffset() skips the inherited properties, so this counts those of the class itself. A
    // property added to or dropped from the class has to be changed in the list too.
    QCOMPARE(mo.propertyCount() - mo.propertyOffset(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        const QMetaProperty p = mo.property(mo.propertyOffset() + i);
        QCOMPARE(QString::fromLatin1(p.name()), expected.at(i));
        // Of these properties, time alone announces its changes.
        QCOMPARE(p.hasNotifySignal(), expected.at(i) == QLatin1String("time"));
    }
    slider.setProperty("styleTag", QStringLiteral("tag"));
    QCOMPARE(slider.getStyleTag(), QStringLiteral("tag"));
}

void tst_KestTimelineSlider::setTime_data()
{
    QTest::addColumn<qint64>("time");
    QTest::addColumn<int>("position");
    QTest::addColumn<qint64>("stored");

    // 60000 ms on 1000 positions make 60 ms per position.
    QTest::newRow("middle") << qint64(30000) << 500 << qint64(30000);
    // 12345 / 60 = 205.75 rounds to position 206, and 206 × 60 = 12360 is what gets stored.
    QTest::newRow("between positions") << qint64(12345) << 206 << qint64(12360);
    QTest::newRow("before the start") << qint64(-5) << 0 << qint64(0);
    QTest::newRow("past the end") << qint64(90000) << 1000 << qint64(60000);
}

void tst_KestTimelineSlider::setTime()
{
    QFETCH(qint64, time);
    QFETCH(int, position);
    QFETCH(qint64, stored);

    KestTimelineSlider slider;
    slider.setTimeRange(0, 60000);
    // Moves the slider off 0 first (100 / 60 rounds to position 2). Without this the "before the
    // start" row, which ends at 0, would change nothing and emit no signal.
    slider.setTime(100);
    QSignalSpy spy(&slider, &KestTimelineSlider::timeChanged);
    slider.setTime(time);
    QCOMPARE(slider.value(), position);
    QCOMPARE(slider.defaultThumb()->value(), position);
    QCOMPARE(slider.time(), stored);
    QCOMPARE(spy.count(), 1);
    // The signal carries the time of the position, such as 12360, not the 12345 that was asked
    // for.
    QCOMPARE(spy.at(0).at(0).toLongLong(), stored);

    // A time at the same position changes nothing.
    slider.setTime(stored + 1);
    QCOMPARE(slider.time(), stored);
    QCOMPARE(spy.count(), 1);
}

void tst_KestTimelineSlider::bounds_data()
{
    QTest::addColumn<KestTimelineSlider::BoundingMode>("mode");
    QTest::addColumn<int>("thumbMinimum");
    QTest::addColumn<int>("thumbMaximum");
    QTest::addColumn<QVector<int>>("positions");
    QTest::addColumn<QVector<qint64>>("times");
    QTest::addColumn<int>("positionOf10000");

    // The bounds span the axis, 20 ms per position: 500 is 20000 + 500 × 20 = 30000. 10000 lies
    // before the left bound and is held at position 0.
    QTest::newRow("scale to bounds") << KestTimelineSlider::ScaleToBounds << 0 << 1000 << QVector<int>{0, 1000, 500}
                                     << QVector<qint64>{20000, 40000, 30000} << 0;
    // 100 ms per position over the whole range, which puts the bounds at 200 and 400. Positions
    // outside them still convert (500 gives 50000), but a time does not get past them: 10000 would
    // be position 100 and is held at 200.
    QTest::newRow("limit to bounds") << KestTimelineSlider::LimitToBounds << 200 << 400
                                     << QVector<int>{200, 400, 500, 0} << QVector<qint64>{20000, 40000, 50000, 0}
                                     << 200;
}

void tst_KestTimelineSlider::bounds()
{
    QFETCH(KestTimelineSlider::BoundingMode, mode);
    QFETCH(int, thumbMinimum);
    QFETCH(int, thumbMaximum);
    QFETCH(QVector<int>, positions);
    QFETCH(QVector<qint64>, times);
    QFETCH(int, positionOf10000);

    KestTimelineSlider slider;
    slider.setBoundingMode(mode);
    slider.setTimeRange(0, 100000);
    slider.setBoundRange(20000, 40000);
    QCOMPARE(slider.leftBound(), 20000);
    QCOMPARE(slider.rightBound(), 40000);
    QCOMPARE(slider.defaultThumb()->minimum(), thumbMinimum);
    QCOMPARE(slider.defaultThumb()->maximum(), thumbMaximum);
    for (int i = 0; i < positions.size(); ++i)
        QCOMPARE(slider.position2time(positions.at(i)), times.at(i));
    QCOMPARE(slider.time2position(10000), positionOf10000);
}

void tst_KestTimelineSlider::startTime_data()
{
    QTest::addColumn<KestTimelineSlider::BoundingMode>("mode");
    QTest::addColumn<qint64>("start");
    QTest::addColumn<qint64>("end");
    QTest::addColumn<qint64>("left");
    QTest::addColumn<qint64>("right");
    // Times set and the positions they give, then positions and their times.
    QTest::addColumn<QVector<qint64>>("times");
    QTest::addColumn<QVector<int>>("positionsOfTimes");
    QTest::addColumn<QVector<int>>("positions");
    QTest::addColumn<QVector<qint64>>("timesOfPositions");

    // Without bounds the two modes must give the same results, so these rows are made for both.
    for (const auto mode : {KestTimelineSlider::ScaleToBounds, KestTimelineSlider::LimitToBounds}) {
        const QByteArray name = mode == KestTimelineSlider::ScaleToBounds ? "scale" : "limit";
        // 60 ms per position, counted from the start: (60000 − 30000) / 60 = 500. The times 0 and
        // 120000 lie outside the range and land on its ends.
        QTest::newRow(name + ", start 30000")
            << mode << qint64(30000) << qint64(90000) << qint64(-1) << qint64(-1)
            << QVector<qint64>{30000, 60000, 90000, 0, 120000} << QVector<int>{0, 500, 1000, 0, 1000}
            << QVector<int>{0, 500, 1000} << QVector<qint64>{30000, 60000, 90000};
        // 120 ms per position: 250 is −60000 + 250 × 120 = −30000. The bounds of −1 still mean
        // "none" here, although −1 is a time inside this range.
        QTest::newRow(name + ", negative start")
            << mode << qint64(-60000) << qint64(60000) << qint64(-1) << qint64(-1)
            << QVector<qint64>{-60000, 0, 60000} << QVector<int>{0, 500, 1000}
            << QVector<int>{250, 1000} << QVector<qint64>{-30000, 60000};
    }
    // The bounds replace start and end as the ends of the axis: 40 ms per position, so 60000 is
    // (60000 − 40000) / 40 = 500, and 30000 is held at 0.
    QTest::newRow("scale, start 30000, bounds")
        << KestTimelineSlider::ScaleToBounds << qint64(30000) << qint64(90000) << qint64(40000) << qint64(80000)
        << QVector<qint64>{40000, 60000, 80000, 30000} << QVector<int>{0, 500, 1000, 0}
        << QVector<int>{0, 500, 1000} << QVector<qint64>{40000, 60000, 80000};
    // The default thumb is held at the bounds' positions, 167 and 833.
    QTest::newRow("limit, start 30000, bounds")
        << KestTimelineSlider::LimitToBounds << qint64(30000) << qint64(90000) << qint64(40000) << qint64(80000)
        << QVector<qint64>{40000, 60000, 80000, 30000} << QVector<int>{167, 500, 833, 167}
        << QVector<int>{0, 167, 500, 833} << QVector<qint64>{30000, 40000, 60000, 80000};
}

void tst_KestTimelineSlider::startTime()
{
    QFETCH(KestTimelineSlider::BoundingMode, mode);
    QFETCH(qint64, start);
    QFETCH(qint64, end);
    QFETCH(qint64, left);
    QFETCH(qint64, right);
    QFETCH(QVector<qint64>, times);
    QFETCH(QVector<int>, positionsOfTimes);
    QFETCH(QVector<int>, positions);
    QFETCH(QVector<qint64>, timesOfPositions);

    KestTimelineSlider slider;
    slider.setBoundingMode(mode);
    slider.setTimeRange(start, end);
    // With −1 for both sides this leaves the slider without bounds.
    slider.setBoundRange(left, right);
    // The current time never lies outside what the slider shows.
    QCOMPARE(slider.time(), slider.position2time(slider.value()));
    for (int i = 0; i < times.size(); ++i) {
        slider.setTime(times.at(i));
        QCOMPARE(slider.value(), positionsOfTimes.at(i));
        // Compared through position2time() and not with the time that was set, since a time
        // outside the range or the bounds is stored as the nearest one allowed.
        QCOMPARE(slider.time(), slider.position2time(positionsOfTimes.at(i)));
    }
    // The bounds' positions must give the bounds themselves, not the rounded scale. In the limited
    // row position 167 would be 30000 + 167 × 60 = 40020, yet 40000 is expected; 833 gives 80000
    // and not 79980.
    for (int i = 0; i < positions.size(); ++i)
        QCOMPARE(slider.position2time(positions.at(i)), timesOfPositions.at(i));
}

void tst_KestTimelineSlider::negativeBounds_data()
{
    QTest::addColumn<KestTimelineSlider::BoundingMode>("mode");
    QTest::addColumn<qint64>("left");
    QTest::addColumn<qint64>("right");
    QTest::addColumn<qint64>("storedLeft");
    QTest::addColumn<qint64>("storedRight");
    QTest::addColumn<int>("thumbMinimum");
    QTest::addColumn<int>("thumbMaximum");
    QTest::addColumn<qint64>("timeAfter");

    // The slider starts at 50000 between the bounds 20000 and 80000 of 0..100000.
    for (const auto mode : {KestTimelineSlider::ScaleToBounds, KestTimelineSlider::LimitToBounds}) {
        const bool scale = mode == KestTimelineSlider::ScaleToBounds;
        const QByteArray name = scale ? "scale" : "limit";
        // Any negative bound is stored as −1. With the right one gone, the limited thumb may move
        // from the left bound's position 200 up to 1000, while the scaled thumb keeps the full
        // axis.
        QTest::newRow(name + ", right -786") << mode << qint64(20000) << qint64(-786) << qint64(20000) << qint64(-1)
                                             << (scale ? 0 : 200) << 1000 << qint64(50000);
        // The mirror case: the remaining right bound of 80000 is position 800 when limiting, and
        // the end of the axis when scaling.
        QTest::newRow(name + ", left -1") << mode << qint64(-1) << qint64(80000) << qint64(-1) << qint64(80000)
                                          << 0 << (scale ? 1000 : 800) << qint64(50000);
        QTest::newRow(name + ", both -1") << mode << qint64(-1) << qint64(-1) << qint64(-1) << qint64(-1) << 0 << 1000
                                          << qint64(50000);
        // The lowest value there is: subtracting it from a positive time would overflow. Like the
        // other negative values it counts as "no bound".
        QTest::newRow(name + ", int64 minimum") << mode << std::numeric_limits<qint64>::min()
                                                << std::numeric_limits<qint64>::min() << qint64(-1) << qint64(-1) << 0
                                                << 1000 << qint64(50000);
    }
}

void tst_KestTimelineSlider::negativeBounds()
{
    QFETCH(KestTimelineSlider::BoundingMode, mode);
    QFETCH(qint64, left);
    QFETCH(qint64, right);
    QFETCH(qint64, storedLeft);
    QFETCH(qint64, storedRight);
    QFETCH(int, thumbMinimum);
    QFETCH(int, thumbMaximum);
    QFETCH(qint64, timeAfter);

    KestTimelineSlider slider;
    slider.setBoundingMode(mode);
    slider.setTimeRange(0, 100000);
    slider.setBoundRange(20000, 80000);
    slider.setTime(50000);
    // Replaces bounds already in force, with the time in the middle of them. Changing the bounds
    // must not change the time, as 50000 is allowed in all the rows.
    slider.setBoundRange(left, right);
    QCOMPARE(slider.leftBound(), storedLeft);
    QCOMPARE(slider.rightBound(), storedRight);
    KestSliderThumb *thumb = slider.defaultThumb();
    QCOMPARE(thumb->minimum(), thumbMinimum);
    QCOMPARE(thumb->maximum(), thumbMaximum);
    QCOMPARE(slider.time(), timeAfter);
    QCOMPARE(thumb->value(), slider.value());

    // The default thumb keeps following the slider wherever the bounds let it.
    slider.setValue(950);
    // The maximum is below 950 just in the limited row with the right bound at 80000, where the
    // thumb stops at 800. In the other rows it reaches 950 with the slider.
    QCOMPARE(thumb->value(), qMin(950, thumbMaximum));
    if (thumbMaximum == 1000)
        QCOMPARE(thumb->value(), slider.value());
}

void tst_KestTimelineSlider::liftedBound_data()
{
    // Selects the call that loosens the bounds: 0, 1, or anything else for the widening.
    QTest::addColumn<int>("lift");
    QTest::addColumn<int>("thumbValue");

    // Bounds 20000..40000 hold the default thumb at 400 while the slider moves to 900.
    QTest::newRow("right bound cleared") << 0 << 900;
    QTest::newRow("bounds removed") << 1 << 900;
    // 60000 is position 600, so the thumb gets closer to the slider's 900 but is stopped again,
    // and the slider then comes back to the thumb.
    QTest::newRow("right bound widened") << 2 << 600;
}

void tst_KestTimelineSlider::liftedBound()
{
    QFETCH(int, lift);
    QFETCH(int, thumbValue);

    KestTimelineSlider slider;
    slider.setBoundingMode(KestTimelineSlider::LimitToBounds);
    slider.setTimeRange(0, 100000);
    slider.setBoundRange(20000, 40000);
    slider.setValue(900);
    KestSliderThumb *thumb = slider.defaultThumb();
    // The slider and its thumb disagree at this point, 900 against 400; loosening the bound has to
    // bring them together again.
    QCOMPARE(thumb->value(), 400);

    switch (lift) {
    case 0: slider.setRightBound(-1); break;
    case 1: slider.removeBoundRange(); break;
    default: slider.setRightBound(60000); break;
    }
    QCOMPARE(thumb->value(), thumbValue);
    // With the bound gone both stand at 900. With it widened both stand at 600, and the time
    // belongs to that shared position.
    QCOMPARE(slider.value(), thumbValue);
    QCOMPARE(slider.time(), slider.position2time(thumbValue));
}

void tst_KestTimelineSlider::limitedDrag()
{
    KestTimelineSlider slider;
    slider.setOrientation(Qt::Horizontal);
    // 1000 pixels of axis for 1000 positions, so position = x − 6.
    slider.resize(1012, 30);
    slider.setBoundingMode(KestTimelineSlider::LimitToBounds);
    slider.setTimeRange(0, 100000);
    slider.setBoundRange(20000, 40000);
    QVERIFY(KestTest::showAndWait(&slider));
    // Created after the range and the bounds are set, so that changes made by the setup are not
    // counted.
    QSignalSpy spy(&slider, &KestTimelineSlider::timeChanged);

    KestSliderThumb *thumb = slider.defaultThumb();
    // x = 306 asks for 300, inside the bounds; x = 1000 asks for 994 and is held at 400.
    KestTest::drag(thumb, QPoint(7, 7), {QPoint(306, 7), QPoint(1000, 7)});
    QCOMPARE(thumb->value(), 400);
    QCOMPARE(slider.time(), 40000);
    // x = 0 asks for −6 and is held at the left bound's position, 200.
    KestTest::drag(thumb, QPoint(7, 7), {QPoint(0, 7)});
    QCOMPARE(thumb->value(), 200);
    QCOMPARE(slider.time(), 20000);
    // One signal for each value reached: 300, 400 and 200.
    QCOMPARE(spy.count(), 3);
}

void tst_KestTimelineSlider::removeBoundRange()
{
    KestTimelineSlider slider;
    slider.setTimeRange(0, 100000);
    slider.setBoundRange(20000, 40000);
    // The bounds fill the axis at 20 ms per position, so 30000 is (30000 − 20000) / 20 = 500.
    slider.setTime(30000);
    QCOMPARE(slider.value(), 500);
    slider.removeBoundRange();
    QCOMPARE(slider.leftBound(), -1);
    QCOMPARE(slider.rightBound(), -1);
    QCOMPARE(slider.defaultThumb()->minimum(), 0);
    QCOMPARE(slider.defaultThumb()->maximum(), 1000);
    QCOMPARE(slider.value(), 500);
    // Removing the bounds keeps both the position and the time, although the scale has changed:
    // position 500 now converts to 50000, while time() still gives 30000 until something sets it
    // anew.
    QCOMPARE(slider.time(), 30000);
    QCOMPARE(slider.position2time(500), 50000);

    // Without a default thumb the ends are computed, not taken from its limits.
    slider.removeThumb(QStringLiteral("default"));
    slider.setBoundRange(10000, 90000);
    QCOMPARE(slider.position2time(0), 10000);
    // 80 ms per position between the new bounds: 10000 + 100 × 80 = 18000.
    QCOMPARE(slider.position2time(100), 18000);
}

void tst_KestTimelineSlider::resetIsSilent()
{
    KestTimelineSlider slider;
    slider.setTimeRange(0, 60000);
    slider.setTime(30000);
    // Both spies start after the time is set, so whatever they record comes from reset().
    QSignalSpy timeSpy(&slider, &KestTimelineSlider::timeChanged);
    QSignalSpy valueSpy(&slider, &QAbstractSlider::valueChanged);
    slider.reset();
    QCOMPARE(slider.value(), 0);
    QCOMPARE(slider.time(), 0);
    QCOMPARE(timeSpy.count(), 0);
    QCOMPARE(valueSpy.count(), 0);
    // The default thumb is not moved by the reset: it stays at 500 while the slider is at 0.
    QCOMPARE(slider.defaultThumb()->value(), 500);
}

void tst_KestTimelineSlider::zeroSpan()
{
    KestTimelineSlider slider;
    slider.setTimeRange(0, 60000);
    // One single position is left, so there are no steps to divide the time by. Every position
    // then gives the start time, and a time gives position 0.
    slider.setRange(0, 0);
    QCOMPARE(slider.position2time(0), 0);
    QCOMPARE(slider.position2time(500), 0);
    QCOMPARE(slider.time2position(30000), 0);

    // With a left bound the single position stands for that bound. The default thumb is removed so
    // that the answer cannot come from its limits.
    slider.setLeftBound(20000);
    slider.removeThumb(QStringLiteral("default"));
    QCOMPARE(slider.position2time(0), 20000);
}

void tst_KestTimelineSlider::tooltip_data()
{
    QTest::addColumn<QStringList>("formats");
    QTest::addColumn<qint64>("end");
    QTest::addColumn<int>("x");
    QTest::addColumn<QString>("text");

    // 212 pixels leave 200 of axis, so x = 106 is (106 − 6) / 200, half of the hour. An empty list
    // falls back to hours, minutes and seconds.
    QTest::newRow("default format") << QStringList() << qint64(3600000) << 106 << "00:30:00";
    // Formats are tried in list order. "mm:ss" already shows 30 minutes without loss, so the
    // longer one is not reached.
    QTest::newRow("first lossless format wins") << QStringList{"mm:ss", "hh:mm:ss"} << qint64(3600000) << 106
                                                << "30:00";
    // "hh" would show 00 and lose the 30 minutes, so it is passed over although it comes first.
    QTest::newRow("lossy format loses") << QStringList{"hh", "mm:ss"} << qint64(3600000) << 106 << "30:00";
    // The axis ends at x = 206; a pointer beyond it gets the end time.
    QTest::newRow("past the groove") << QStringList() << qint64(3600000) << 211 << "01:00:00";
    // The text is a time of day: 25 hours start again at midnight and show as 01:00:00.
    QTest::newRow("wraps at a day") << QStringList() << qint64(25 * 3600000LL) << 206 << "01:00:00";
}

void tst_KestTimelineSlider::tooltip()
{
    QFETCH(QStringList, formats);
    QFETCH(qint64, end);
    QFETCH(int, x);
    QFETCH(QString, text);

    KestTimelineSlider slider;
    slider.setOrientation(Qt::Horizontal);
    slider.resize(212, 30);
    slider.setTimeRange(0, end);
    slider.setDisplayFormatList(formats);
    QVERIFY(KestTest::showAndWait(&slider));

    // From elsewhere first: a move to where the pointer already is never arrives.
    QTest::mouseMove(&slider, QPoint(x / 2, 20));
    QTest::mouseMove(&slider, QPoint(x, 25));
    // Waits, since the tooltip may appear only after further events have been handled.
    QTRY_COMPARE(QToolTip::text(), text);
    // The tooltip belongs to the whole application, so its text must not linger for the next row
    // to read.
    QToolTip::hideText();
}

void tst_KestTimelineSlider::tooltipIsClickTime_data()
{
    QTest::addColumn<Qt::Orientation>("orientation");
    QTest::addColumn<KestTimelineSlider::BoundingMode>("mode");
    QTest::addColumn<qint64>("start");
    QTest::addColumn<qint64>("end");
    QTest::addColumn<qint64>("left");
    QTest::addColumn<qint64>("right");
    // The coordinate along the axis: x when horizontal, y when vertical.
    QTest::addColumn<int>("along");
    QTest::addColumn<qint64>("time");
    QTest::addColumn<QString>("text");

    // 1000 pixels of axis for positions 0 to 1000: the value at a point is along − 6.
    const auto h = Qt::Horizontal;
    const auto v = Qt::Vertical;
    const auto scale = KestTimelineSlider::ScaleToBounds;
    const auto limit = KestTimelineSlider::LimitToBounds;
    QTest::newRow("start, left end") << h << scale << qint64(30000) << qint64(90000) << qint64(-1) << qint64(-1)
                                     << 6 << qint64(30000) << "00:30";
    QTest::newRow("start, middle") << h << scale << qint64(30000) << qint64(90000) << qint64(-1) << qint64(-1) << 506
                                   << qint64(60000) << "01:00";
    // 1011 − 6 = 1005 is past the last position and is held at 1000. Without bounds the limiting
    // mode reaches the end time too.
    QTest::newRow("start, past the end") << h << limit << qint64(30000) << qint64(90000) << qint64(-1) << qint64(-1)
                                         << 1011 << qint64(90000) << "01:30";
    // Position 246 at 10 ms each is 2460. "mm:ss" would lose the 460 ms, so the format with
    // milliseconds is chosen.
    QTest::newRow("milliseconds") << h << scale << qint64(0) << qint64(10000) << qint64(-1) << qint64(-1) << 252
                                  << qint64(2460) << "00:02.460";
    // Position 750 at 20 ms each from the left bound: 60000 + 15000 = 75000.
    QTest::newRow("scaled to bounds") << h << scale << qint64(0) << qint64(100000) << qint64(60000) << qint64(80000)
                                      << 756 << qint64(75000) << "01:15";
    // Position 100 would be 10000, but a click cannot take the thumb past the left bound. The
    // tooltip has to show the 20000 the click ends at, not the time under the pointer.
    QTest::newRow("limited, outside the bounds") << h << limit << qint64(0) << qint64(100000) << qint64(20000)
                                                 << qint64(80000) << 106 << qint64(20000) << "00:20";
    QTest::newRow("limited, inside the bounds") << h << limit << qint64(0) << qint64(100000) << qint64(20000)
                                                << qint64(80000) << 406 << qint64(40000) << "00:40";
    // The vertical axis counts from the top: y = 256 is position 250, and 30000 + 250 × 60 =
    // 45000.
    QTest::newRow("vertical") << v << scale << qint64(30000) << qint64(90000) << qint64(-1) << qint64(-1) << 256
                              << qint64(45000) << "00:45";
    QTest::newRow("vertical, scaled to bounds") << v << scale << qint64(0) << qint64(100000) << qint64(60000)
                                                << qint64(80000) << 756 << qint64(75000) << "01:15";
}

void tst_KestTimelineSlider::tooltipIsClickTime()
{
    QFETCH(Qt::Orientation, orientation);
    QFETCH(KestTimelineSlider::BoundingMode, mode);
    QFETCH(qint64, start);
    QFETCH(qint64, end);
    QFETCH(qint64, left);
    QFETCH(qint64, right);
    QFETCH(int, along);
    QFETCH(qint64, time);
    QFETCH(QString, text);

    KestTimelineSlider slider;
    slider.setOrientation(orientation);
    const bool horizontal = orientation == Qt::Horizontal;
    slider.resize(horizontal ? QSize(1012, 30) : QSize(30, 1012));
    slider.setBoundingMode(mode);
    slider.setTimeRange(start, end);
    slider.setBoundRange(left, right);
    // From short to long, so that the shortest text that keeps the whole time is shown.
    slider.setDisplayFormatList({"mm:ss", "mm:ss.zzz", "hh:mm:ss.zzz"});
    QVERIFY(KestTest::showAndWait(&slider));

    // Across the groove, clear of the thumbs, so that the press lands on the body.
    const QPoint point = horizontal ? QPoint(along, 25) : QPoint(25, along);
    // A first move to another place, for the reason given in tooltip().
    QTest::mouseMove(&slider, horizontal ? QPoint(along / 2, 20) : QPoint(20, along / 2));
    QTest::mouseMove(&slider, point);
    // Read before the click, so the text comes from hovering alone.
    QTRY_COMPARE(QToolTip::text(), text);
    QToolTip::hideText();

    QTest::mouseClick(&slider, Qt::LeftButton, Qt::NoModifier, point);
    // The click must set the very time the tooltip announced, whatever the mode, the bounds or the
    // orientation.
    QCOMPARE(slider.time(), time);
}

// Provides the QApplication that the widgets need. The moc file is included below because the
// Q_OBJECT class is declared in this source file.
QTEST_MAIN(tst_KestTimelineSlider)
#include "tst_kesttimelineslider.moc"
