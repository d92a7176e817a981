/*
 * Checks that the slider's groove is painted in device pixels when each logical pixel covers two
 * of them. The scale is set before the application is created; each test then grabs a shown slider
 * and reads single pixels. One test pins the columns where the range colours change, the other
 * looks for colour changes inside a logical column.
 */
#include <KestSlider.h>

#include "kesttest.h"

#include <QApplication>
#include <QTest>

// The groove on a screen of device pixel ratio 2.
class tst_KestSliderHiDpi : public QObject
{
    Q_OBJECT

private slots:
    void rangeColumns();
    void grooveAtDeviceResolution();
};

namespace {

const QRgb EmptyColor = 0xff0000ff;
const QRgb SelectedColor = 0xff00ff00;
const QRgb BorderColor = 0xffff0000;

QString background(QRgb color)
{
    // name() leaves out the alpha byte, so 0xff0000ff becomes #0000ff.
    return QStringLiteral("background: %1;").arg(QColor(color).name());
}

QImage grabbed(KestSlider &slider)
{
    return slider.grab().toImage();
}

} // namespace

void tst_KestSliderHiDpi::rangeColumns()
{
    KestSlider slider;
    slider.setOrientation(Qt::Horizontal);
    slider.setRange(0, 100);
    slider.resize(212, 30);
    slider.setGrooveEmptyStyle(background(EmptyColor));
    slider.setGrooveSelectedStyle(background(SelectedColor));
    slider.setGrooveBorderStyle(background(BorderColor));
    // The groove is inset by 6 and 200 wide, two pixels per value: 20 falls at 6 + 40 = 46 and 40
    // at 6 + 80 = 86.
    slider.setRanges({{20, 40, true}});
    QVERIFY(KestTest::showAndWait(&slider));
    QCOMPARE(slider.devicePixelRatioF(), 2.0);

    // Logical columns 46 and 86 are the borders, as at scale 1: device columns 92-93 and 172-173.
    const QImage image = grabbed(slider);
    QCOMPARE(image.size(), QSize(424, 60));
    const int y = 40;
    QCOMPARE(image.pixel(11, y), qRgba(0, 0, 0, 0));
    QCOMPARE(image.pixel(12, y), EmptyColor);
    QCOMPARE(image.pixel(91, y), EmptyColor);
    for (int x : {92, 93, 172, 173})
        QCOMPARE(image.pixel(x, y), BorderColor);
    for (int x = 94; x < 172; ++x)
        QCOMPARE(image.pixel(x, y), SelectedColor);
    QCOMPARE(image.pixel(174, y), EmptyColor);
    QCOMPARE(image.pixel(411, y), EmptyColor);
    QCOMPARE(image.pixel(412, y), qRgba(0, 0, 0, 0));
}

void tst_KestSliderHiDpi::grooveAtDeviceResolution()
{
    KestSlider slider;
    slider.setOrientation(Qt::Horizontal);
    slider.resize(212, 30);
    // A gradient changes at every device pixel only when it is rendered at device resolution.
    slider.setGrooveEmptyStyle(QStringLiteral(
        "background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #000000, stop:1 #ffffff);"));
    QVERIFY(KestTest::showAndWait(&slider));

    const QImage image = grabbed(slider);
    int halfSteps = 0;
    // Columns x and x + 1 are the halves of one logical column, such as 12 and 13 for column 6.
    // Doubled logical pixels would make them equal and leave the count at 0. About 255 grey steps
    // over 400 device pixels put roughly 127 inside the 199 pairs.
    for (int x = 12; x < 410; x += 2)
        halfSteps += image.pixel(x, 40) != image.pixel(x + 1, 40) ? 1 : 0;
    QVERIFY2(halfSteps > 100, qPrintable(QString::number(halfSteps)));
}

int main(int argc, char **argv)
{
    // Before the application exists, so that its screens take the factor.
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    tst_KestSliderHiDpi test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_kestsliderhidpi.moc"
