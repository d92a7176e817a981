#include <KestSliderThumb.h>
#include <KestTimelineSlider.h>

#include "kestdrag.h"
#include "kesttest.h"

#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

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
    void limitedDrag();
    void removeBoundRange();
    void resetIsSilent();
    void zeroSpan();
    void tooltip_data();
    void tooltip();
};

void tst_KestTimelineSlider::freshSlider()
{
    KestTimelineSlider slider;
    QCOMPARE(slider.minimum(), 0);
    QCOMPARE(slider.maximum(), 1000);
    QCOMPARE(slider.startTime(), 0);
    QCOMPARE(slider.endTime(), 0);
    QCOMPARE(slider.leftBound(), -1);
    QCOMPARE(slider.rightBound(), -1);
    QCOMPARE(slider.time(), 0);
    QCOMPARE(slider.boundingMode(), KestTimelineSlider::ScaleToBounds);
    QVERIFY(slider.hasMouseTracking());
    QCOMPARE(slider.time2position(5000), 0);
    QCOMPARE(slider.position2time(700), 0);

    const QStringList expected = {"startTime", "endTime", "leftBound", "rightBound", "time", "styleTag",
                                  "displayFormatList"};
    const QMetaObject &mo = KestTimelineSlider::staticMetaObject;
    QCOMPARE(QByteArray(mo.className()), QByteArray("KestTimelineSlider"));
    QCOMPARE(mo.propertyCount() - mo.propertyOffset(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        const QMetaProperty p = mo.property(mo.propertyOffset() + i);
        QCOMPARE(QString::fromLatin1(p.name()), expected.at(i));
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

    QTest::newRow("middle") << qint64(30000) << 500 << qint64(30000);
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
    slider.setTime(100);
    QSignalSpy spy(&slider, &KestTimelineSlider::timeChanged);
    slider.setTime(time);
    QCOMPARE(slider.value(), position);
    QCOMPARE(slider.defaultThumb()->value(), position);
    QCOMPARE(slider.time(), stored);
    QCOMPARE(spy.count(), 1);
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

    QTest::newRow("scale to bounds") << KestTimelineSlider::ScaleToBounds << 0 << 1000 << QVector<int>{0, 1000, 500}
                                     << QVector<qint64>{20000, 40000, 30000} << 0;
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

    // Without bounds time 0, not the start time, sits at position 0.
    KestTimelineSlider unbounded;
    unbounded.setTimeRange(10000, 20000);
    QCOMPARE(unbounded.time2position(10000), 1000);
    QCOMPARE(unbounded.time2position(0), 1000);
}

void tst_KestTimelineSlider::limitedDrag()
{
    KestTimelineSlider slider;
    slider.setOrientation(Qt::Horizontal);
    slider.resize(1012, 30);
    slider.setBoundingMode(KestTimelineSlider::LimitToBounds);
    slider.setTimeRange(0, 100000);
    slider.setBoundRange(20000, 40000);
    QVERIFY(KestTest::showAndWait(&slider));
    QSignalSpy spy(&slider, &KestTimelineSlider::timeChanged);

    KestSliderThumb *thumb = slider.defaultThumb();
    KestTest::drag(thumb, QPoint(7, 7), {QPoint(306, 7), QPoint(1000, 7)});
    QCOMPARE(thumb->value(), 400);
    QCOMPARE(slider.time(), 40000);
    KestTest::drag(thumb, QPoint(7, 7), {QPoint(0, 7)});
    QCOMPARE(thumb->value(), 200);
    QCOMPARE(slider.time(), 20000);
    QCOMPARE(spy.count(), 3);
}

void tst_KestTimelineSlider::removeBoundRange()
{
    KestTimelineSlider slider;
    slider.setTimeRange(0, 100000);
    slider.setBoundRange(20000, 40000);
    slider.setTime(30000);
    QCOMPARE(slider.value(), 500);
    slider.removeBoundRange();
    QCOMPARE(slider.leftBound(), -1);
    QCOMPARE(slider.rightBound(), -1);
    QCOMPARE(slider.defaultThumb()->minimum(), 0);
    QCOMPARE(slider.defaultThumb()->maximum(), 1000);
    QCOMPARE(slider.value(), 500);
    QCOMPARE(slider.time(), 30000);
    QCOMPARE(slider.position2time(500), 50000);

    // Without a default thumb the ends are computed, not taken from its limits.
    slider.removeThumb(QStringLiteral("default"));
    slider.setBoundRange(10000, 90000);
    QCOMPARE(slider.position2time(0), 10000);
    QCOMPARE(slider.position2time(100), 18000);
}

void tst_KestTimelineSlider::resetIsSilent()
{
    KestTimelineSlider slider;
    slider.setTimeRange(0, 60000);
    slider.setTime(30000);
    QSignalSpy timeSpy(&slider, &KestTimelineSlider::timeChanged);
    QSignalSpy valueSpy(&slider, &QAbstractSlider::valueChanged);
    slider.reset();
    QCOMPARE(slider.value(), 0);
    QCOMPARE(slider.time(), 0);
    QCOMPARE(timeSpy.count(), 0);
    QCOMPARE(valueSpy.count(), 0);
    QCOMPARE(slider.defaultThumb()->value(), 500);
}

void tst_KestTimelineSlider::zeroSpan()
{
    KestTimelineSlider slider;
    slider.setTimeRange(0, 60000);
    slider.setRange(0, 0);
    QCOMPARE(slider.position2time(0), 0);
    QCOMPARE(slider.position2time(500), 0);
    QCOMPARE(slider.time2position(30000), 0);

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

    QTest::newRow("default format") << QStringList() << qint64(3600000) << 106 << "00:30:00";
    QTest::newRow("first lossless format wins") << QStringList{"mm:ss", "hh:mm:ss"} << qint64(3600000) << 106
                                                << "30:00";
    QTest::newRow("lossy format loses") << QStringList{"hh", "mm:ss"} << qint64(3600000) << 106 << "30:00";
    QTest::newRow("past the groove") << QStringList() << qint64(3600000) << 211 << "01:00:00";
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
    QTRY_COMPARE(QToolTip::text(), text);
    QToolTip::hideText();
}

QTEST_MAIN(tst_KestTimelineSlider)
#include "tst_kesttimelineslider.moc"
