#include <KestTimelineSlider.h>
#include <KestSliderThumb.h>

#include <QTest>

class tst_KestTimelineSlider : public QObject
{
    Q_OBJECT
private slots:
    void placeholder() {}
};

QTEST_MAIN(tst_KestTimelineSlider)
#include "tst_kesttimelineslider.moc"
