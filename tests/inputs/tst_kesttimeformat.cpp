// The display-format choice that the time editor and the timeline share: its loss
// must be what Qt's own formatting and parsing give back, for formats it reads
// itself and for those it leaves to Qt.
#include "kesttimeformat_p.h"

#include <QRandomGenerator>
#include <QTest>
#include <QVector>

namespace {

// The definition: format, read back with the same format, compare.
int readBackLoss(const QString &format, const QTime &time)
{
    return qAbs(time.msecsTo(QTime::fromString(time.toString(format), format)));
}

QVector<QTime> sampleTimes()
{
    QVector<QTime> times = {QTime(0, 0), QTime(0, 0, 0, 1), QTime(0, 0, 0, 128), QTime(0, 0, 1),
                            QTime(0, 1), QTime(1, 0), QTime(9, 59, 59, 999), QTime(10, 0),
                            QTime(12, 0), QTime(12, 0, 0, 5), QTime(13, 7, 8, 90), QTime(23, 59, 59, 999)};
    QRandomGenerator random(15);
    for (int i = 0; i < 3000; ++i)
        times.append(QTime::fromMSecsSinceStartOfDay(int(random.bounded(24 * 3600 * 1000))));
    return times;
}

} // namespace

class tst_KestTimeFormat : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lossIsReadBackLoss_data();
    void lossIsReadBackLoss();
    void choice_data();
    void choice();
};

void tst_KestTimeFormat::lossIsReadBackLoss_data()
{
    QTest::addColumn<QString>("format");

    // Formats read without Qt's parser.
    for (const char *format : {"hh:mm:ss.zzz", "h:m:s.zzz", "HH:mm", "H:mm:ss", "mm:ss", "m:ss.zzz", "ss.zzz", "s",
                               "zzz", "hh", "'at 'h:mm", "hh 'h' mm", "h:mm:ss.zzz 'x'", "mm' min 'ss", "h-mm",
                               "'▶ 'm:ss", "'t = 'hh:mm:ss", "'@'h:mm:ss.zzz", "mm:ss ⏱"})
        QTest::newRow(format) << QString::fromUtf8(format);
    // Formats left to Qt: the hour of 12, short milliseconds, sections side by side,
    // digits and quotes in the text, dates, no section.
    for (const char *format : {"hh:mm AP", "h:mm:ss ap", "h:mm:ss.z", "ss.zz", "hhmm", "h'1'mm", "h1mm",
                               "'it''s 'hh:mm", "dd hh:mm", "yyyy", "", "'only text'", "text", "hh:mm 'open",
                               "h:mm:ss t"})
        QTest::newRow(format) << QString::fromUtf8(format);
}

void tst_KestTimeFormat::lossIsReadBackLoss()
{
    QFETCH(QString, format);

    for (const QTime &time : sampleTimes()) {
        if (kestTimeFormatLoss(format, time) != readBackLoss(format, time))
            QFAIL(qPrintable(QStringLiteral("%1 at %2: %3, read back %4")
                                 .arg(format, time.toString(QStringLiteral("hh:mm:ss.zzz")))
                                 .arg(kestTimeFormatLoss(format, time))
                                 .arg(readBackLoss(format, time))));
    }
}

void tst_KestTimeFormat::choice_data()
{
    QTest::addColumn<QStringList>("formats");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("chosen");

    QTest::newRow("first lossless wins") << QStringList{"m:ss", "mm:ss", "h:mm:ss"} << QTime(0, 5, 30) << "m:ss";
    QTest::newRow("lossy ones passed") << QStringList{"m:ss", "h:mm:ss", "hh:mm:ss"} << QTime(1, 5, 30) << "h:mm:ss";
    QTest::newRow("least loss, first of equals") << QStringList{"hh", "h:mm", "hh:mm"} << QTime(1, 5, 30, 250)
                                                 << "h:mm";
    QTest::newRow("repeating never chosen") << QStringList{"h hzz", "h:mm:ss.zzz"} << QTime(0, 0, 0, 128)
                                            << "h:mm:ss.zzz";
    QTest::newRow("only repeating") << QStringList{"hhh", "zzzz"} << QTime(1, 0) << QString();
    QTest::newRow("none") << QStringList() << QTime(1, 0) << QString();
}

void tst_KestTimeFormat::choice()
{
    QFETCH(QStringList, formats);
    QFETCH(QTime, time);
    QFETCH(QString, chosen);

    QCOMPARE(kestBestTimeFormat(formats, time), chosen);
}

QTEST_MAIN(tst_KestTimeFormat)
#include "tst_kesttimeformat.moc"
