#include <KestTimelineSlider.h>
#include <KestSliderThumb.h>

#include <QTest>

class tst_KestSliderHiDpi : public QObject
{
    Q_OBJECT
private slots:
    void placeholder() {}
};

QTEST_MAIN(tst_KestSliderHiDpi)
#include "tst_kestsliderhidpi.moc"
