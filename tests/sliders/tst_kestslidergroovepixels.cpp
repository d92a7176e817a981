#include <KestSlider.h>
#include <KestSliderThumb.h>
#include <KestTimelineSlider.h>

#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <limits>

// The cached groove against the straightforward procedure: every layer rendered
// afresh through a freshly styled hidden slider, then copied as the paint copies.
// Frame after frame, whatever changed, the two must agree to the pixel.
namespace {

struct Step
{
    enum Kind { Value, Size, Style, Range, Ranges, Enabled, Orientation, Application };
    Kind kind = Value;
    int a = 0;
    int b = 0;
    QString text;
    QList<KestSlider::Range> ranges;
};

Step make(Step::Kind kind, int a, int b = 0)
{
    Step step;
    step.kind = kind;
    step.a = a;
    step.b = b;
    return step;
}

Step value(int v) { return make(Step::Value, v); }
Step size(int width, int height) { return make(Step::Size, width, height); }
Step range(int minimum, int maximum) { return make(Step::Range, minimum, maximum); }
Step enabled(bool on) { return make(Step::Enabled, on); }
Step vertical() { return make(Step::Orientation, Qt::Vertical); }

Step application(const QString &sheet)
{
    Step step = make(Step::Application, 0);
    step.text = sheet;
    return step;
}

// 0 to 5: empty, normal, selected, border, add-page, sub-page.
Step style(int which, const QString &text)
{
    Step step = make(Step::Style, which);
    step.text = text;
    return step;
}

Step ranges(const QList<KestSlider::Range> &list)
{
    Step step = make(Step::Ranges, 0);
    step.ranges = list;
    return step;
}

// Themed looks: borders with rounded corners, gradients that stretch with the page,
// a margin that moves the groove and with it the handle.
const QString EmptyStyle = QStringLiteral("background: #3a3f44; border: 1px solid #202326; border-radius: 3px;");
const QString NormalStyle = QStringLiteral("background: #5a8fd0; border: 2px solid #2c5a94; border-radius: 4px;");
const QString SelectedStyle = QStringLiteral(
    "background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 #e0a030, stop:1 #603000); border: 1px solid #9a6a10;");
const QString BorderStyle = QStringLiteral("background: #f0f0f0; margin: 3px 0;");
const QString AddPageStyle = QStringLiteral(
    "background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #4a5058, stop:1 #a0b0c0); border-radius: 2px;");
const QString SubPageStyle = QStringLiteral("background: #70a8e8; border: 1px solid #3a70b0; border-radius: 5px;");

// Solid looks whose pages change only near the split, borders and corners of several widths.
const QString SolidEmptyStyle = QStringLiteral("background: #3a3f44; border: 1px solid #202326; border-radius: 3px;");
const QString SolidNormalStyle = QStringLiteral("background: #5a8fd0; border: 2px solid #2c5a94; border-radius: 4px;");
const QString SolidSelectedStyle = QStringLiteral("background-color: rgba(224, 160, 48, 200); border: 1px solid #9a6a10;");
const QString SolidBorderStyle = QStringLiteral("background: #f0f0f0; border: 1px solid white;");
const QString SolidAddPageStyle = QStringLiteral("background: #4a5058; border: 1px solid #30343a; border-radius: 2px;");
const QString SolidSubPageStyle = QStringLiteral("background: #70a8e8; border: 2px solid #3a70b0; border-radius: 5px;");

QString sheetFor(Qt::Orientation orientation, int length, const QString &groove, const KestSlider &slider)
{
    const QString horizontal = QStringLiteral(
        " QSlider                    { background:rgba(0,0,0,0); } "
        " QSlider::groove:horizontal { width:%1; %2 } "
        " QSlider::handle:horizontal { image:none; border:none; background:none; } "
        " QSlider::add-page:horizontal { %3 } "
        " QSlider::sub-page:horizontal { %4 } ");
    const QString vertical = QStringLiteral(
        " QSlider                  { background:rgba(0,0,0,0); } "
        " QSlider::groove:vertical { height:%1; %2 } "
        " QSlider::handle:vertical { image:none; border:none; background:none; } "
        " QSlider::add-page:vertical { %3 } "
        " QSlider::sub-page:vertical { %4 } ");
    return (orientation == Qt::Horizontal ? horizontal : vertical)
        .arg(length, 0, 10, QLatin1Char(' '))
        .arg(groove, slider.addPageStyle(), slider.subPageStyle());
}

// One layer rendered afresh: a new hidden slider, styled once, rendered whole.
QPixmap freshLayer(const KestSlider &slider, const QString &groove)
{
    const bool horizontal = slider.orientation() == Qt::Horizontal;
    const int length = (horizontal ? slider.width() : slider.height()) - 2 * slider.grooveOffset();
    QSlider fresh;
    fresh.hide();
    fresh.setOrientation(slider.orientation());
    fresh.setMinimumSize(slider.size());
    fresh.setMaximumSize(slider.size());
    fresh.setRange(slider.minimum(), slider.maximum());
    fresh.setValue(slider.value());
    fresh.setStyleSheet(sheetFor(slider.orientation(), length, groove, slider));
    const qreal ratio = slider.devicePixelRatioF();
    QPixmap pixmap(slider.size() * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(QColor(0, 0, 0, 0));
    fresh.render(&pixmap, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    return pixmap;
}

// The groove as the plain procedure paints it: the empty layer, then each range's
// stretch of its look, then both border columns of every range.
QImage expectedFrame(const KestSlider &slider)
{
    const QPixmap empty = freshLayer(slider, slider.grooveEmptyStyle());
    const QPixmap normal = freshLayer(slider, slider.grooveNormalStyle());
    const QPixmap selected = freshLayer(slider, slider.grooveSelectedStyle());
    const QPixmap border = freshLayer(slider, slider.grooveBorderStyle());

    const qreal ratio = slider.devicePixelRatioF();
    QImage image(slider.size() * ratio, QImage::Format_ARGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.drawPixmap(0, 0, empty);
    // The sources are in device pixels.
    const auto copy = [&](const QRect &target, const QPixmap &layer) {
        painter.drawPixmap(QRectF(target), layer, QRectF(QPointF(target.topLeft()) * ratio, QSizeF(target.size()) * ratio));
    };
    const double span = double(slider.maximum()) - slider.minimum();
    if (span != 0) {
        const bool horizontal = slider.orientation() == Qt::Horizontal;
        const int g = slider.grooveOffset();
        const int length = (horizontal ? slider.width() : slider.height()) - 2 * g;
        const auto place = [&](int value) { return int((value - double(slider.minimum())) * length / span + g); };
        const auto across = [&](int from, int to) {
            return horizontal ? QRect(QPoint(from, 0), QPoint(to, slider.height()))
                              : QRect(QPoint(0, from), QPoint(slider.width(), to));
        };
        for (const KestSlider::Range &r : slider.ranges()) {
            const QRect stretch = across(qMin(place(r.start), place(r.end)), qMax(place(r.start), place(r.end)));
            copy(stretch, r.selected ? selected : normal);
        }
        for (const KestSlider::Range &r : slider.ranges()) {
            for (int end : {place(r.start), place(r.end)})
                copy(across(end, end), border);
        }
    }
    return image;
}

QImage renderedFrame(KestSlider &slider)
{
    QImage image(slider.size() * slider.devicePixelRatioF(), QImage::Format_ARGB32);
    image.setDevicePixelRatio(slider.devicePixelRatioF());
    image.fill(Qt::transparent);
    slider.render(&image);
    return image;
}

// Where two frames first differ, for the failure message.
QString difference(const QImage &rendered, const QImage &expected)
{
    if (rendered.size() != expected.size())
        return QStringLiteral("sizes differ");
    for (int y = 0; y < rendered.height(); ++y) {
        for (int x = 0; x < rendered.width(); ++x) {
            if (rendered.pixel(x, y) != expected.pixel(x, y))
                return QStringLiteral("(%1, %2): %3 expected %4")
                    .arg(x).arg(y).arg(rendered.pixel(x, y), 8, 16).arg(expected.pixel(x, y), 8, 16);
        }
    }
    return QString();
}

void apply(KestSlider &slider, const Step &step)
{
    switch (step.kind) {
    case Step::Value: slider.setValue(step.a); break;
    case Step::Size: slider.resize(step.a, step.b); break;
    case Step::Range: slider.setRange(step.a, step.b); break;
    case Step::Ranges: slider.setRanges(step.ranges); break;
    case Step::Enabled: slider.setEnabled(step.a != 0); break;
    case Step::Application: qApp->setStyleSheet(step.text); break;
    case Step::Orientation:
        slider.setOrientation(Qt::Orientation(step.a));
        slider.resize(slider.height(), slider.width());
        break;
    case Step::Style:
        switch (step.a) {
        case 0: slider.setGrooveEmptyStyle(step.text); break;
        case 1: slider.setGrooveNormalStyle(step.text); break;
        case 2: slider.setGrooveSelectedStyle(step.text); break;
        case 3: slider.setGrooveBorderStyle(step.text); break;
        case 4: slider.setAddPageStyle(step.text); break;
        default: slider.setSubPageStyle(step.text); break;
        }
        break;
    }
}

QString describe(const Step &step)
{
    static const char *const kinds[] = {"value", "size", "style", "range", "ranges", "enabled", "orientation",
                                        "application sheet"};
    return QStringLiteral("%1 %2 %3").arg(QLatin1String(kinds[step.kind])).arg(step.a).arg(step.b);
}

// A drag: the value moves by one step per frame, most steps below a pixel.
QVector<Step> drag(int from, int to)
{
    QVector<Step> steps;
    const int direction = to >= from ? 1 : -1;
    for (int value = from; value != to + direction; value += direction)
        steps.append(make(Step::Value, value));
    return steps;
}

// An image of stripes across the axis, made once.
QString stripes()
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("stripes.png"));
    if (!QFile::exists(path)) {
        QImage image(7, 5, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        for (int y = 0; y < image.height(); ++y)
            image.setPixel(0, y, qRgb(255, 0, 0));
        image.save(path);
    }
    return path;
}

// The slider of every frame test: six looks, three ranges, no thumb in the way.
void setUp(KestSlider &slider, bool solid)
{
    slider.setOrientation(Qt::Horizontal);
    slider.setRange(0, 1000);
    slider.resize(600, 40);
    slider.setGrooveEmptyStyle(solid ? SolidEmptyStyle : EmptyStyle);
    slider.setGrooveNormalStyle(solid ? SolidNormalStyle : NormalStyle);
    slider.setGrooveSelectedStyle(solid ? SolidSelectedStyle : SelectedStyle);
    slider.setGrooveBorderStyle(solid ? SolidBorderStyle : BorderStyle);
    slider.setAddPageStyle(solid ? SolidAddPageStyle : AddPageStyle);
    slider.setSubPageStyle(solid ? SolidSubPageStyle : SubPageStyle);
    slider.setRanges({{100, 300, false}, {250, 500, true}, {700, 900, false}});
    // The thumbs are not the groove's business.
    slider.defaultThumb()->hide();
}

// Counts the renderings and the re-stylings of hidden sliders, through which every
// groove layer renders.
class RenderCounter : public QObject
{
public:
    int renders = 0;
    int restyles = 0;

    RenderCounter() { qApp->installEventFilter(this); }
    ~RenderCounter() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!qobject_cast<QSlider *>(watched) || qobject_cast<KestSlider *>(watched)
            || static_cast<QWidget *>(watched)->isVisible())
            return false;
        if (event->type() == QEvent::Paint)
            ++renders;
        else if (event->type() == QEvent::StyleChange)
            ++restyles;
        return false;
    }
};

} // namespace

Q_DECLARE_METATYPE(QVector<Step>)

class tst_KestSliderGroovePixels : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { qApp->setStyleSheet(QString()); }
    void framesMatchFreshRenderings_data();
    void framesMatchFreshRenderings();
    void dragsReuseWhatTheyRendered_data();
    void dragsReuseWhatTheyRendered();
    void movingRangesRenderOnce();
    void repaintFromTheListOfAllWidgets();
    void restackingMatchesFullRestack();
    void farOffValuesSaturate();
    void farOffRangesAndEmptyGroove();
};

void tst_KestSliderGroovePixels::framesMatchFreshRenderings_data()
{
    QTest::addColumn<QVector<Step>>("steps");
    // Solid looks, whose pages change only near the split, or themed ones with gradients.
    QTest::addColumn<bool>("solid");

    QTest::newRow("drag forth and back") << drag(495, 512) + drag(511, 490) << false;
    QTest::newRow("jumps") << QVector<Step>{value(0), value(1000), value(333), value(334), value(0)} << false;
    QTest::newRow("resizes") << drag(500, 503)
                                    + QVector<Step>{size(450, 40), value(504), size(451, 32), value(505), size(600, 40)}
                                    + drag(506, 508) << false;
    QVector<Step> styles = drag(500, 502);
    for (int which = 0; which < 6; ++which) {
        styles.append(style(which, QStringLiteral("background: #%1; border: 1px solid #102030;")
                                       .arg(0x203040 + 0x111111 * which, 6, 16, QLatin1Char('0'))));
        styles += drag(503 + 2 * which, 504 + 2 * which);
    }
    QTest::newRow("style changes") << styles << false;
    QTest::newRow("equal looks") << QVector<Step>{style(1, SelectedStyle), value(400), value(401),
                                                  style(3, SelectedStyle), value(402), style(1, NormalStyle),
                                                  value(403)} << false;
    QTest::newRow("range changes") << drag(500, 502)
                                          + QVector<Step>{range(0, 500), value(250), value(251), range(-1000, 1000),
                                                          value(-3), range(7, 7), value(7), range(0, 1000),
                                                          value(600)} << false;
    QTest::newRow("new ranges after a drag")
        << drag(500, 503)
               + QVector<Step>{ranges({{50, 950, true}, {600, 640, false}}), value(504), ranges({{20, 30, false}}),
                               ranges({}), value(505), ranges({{900, 100, true}, {0, 1000, false}})}
               + drag(506, 508) << false;
    QTest::newRow("enabled changes") << drag(500, 501)
                                            + QVector<Step>{enabled(false), value(502), value(503), enabled(true),
                                                            value(504)} << false;
    QTest::newRow("vertical") << QVector<Step>{vertical()} + drag(500, 506) + QVector<Step>{size(40, 420), value(100)}
                              << false;

    // Solid pages let layers away from the split keep their renderings through a drag; the
    // frames must still match wherever the split passes, every range end included.
    QVector<Step> sweep;
    for (int v = 0; v <= 1000; v += 2)
        sweep.append(value(v));
    for (int v = 999; v >= 0; v -= 3)
        sweep.append(value(v));
    QTest::newRow("solid sweep") << sweep << true;
    QTest::newRow("solid vertical sweep") << QVector<Step>{vertical()} + sweep << true;
    // Layers kept from another value while new ranges come to lie where that value split them.
    QTest::newRow("ranges onto kept layers")
        << QVector<Step>{value(100), value(600), ranges({{90, 120, false}, {580, 620, true}}), value(601),
                         ranges({{95, 105, true}, {100, 110, false}}), value(130), ranges({{120, 140, false}})} << true;
    // One value at a time over every range end and into both ends of the groove, where
    // the layers that the split passes are pieced together or rendered afresh.
    QVector<Step> ends;
    for (int end : {0, 100, 250, 300, 500, 700, 900, 1000})
        ends += drag(qMax(0, end - 40), qMin(1000, end + 40));
    QTest::newRow("solid steps over every end") << ends << true;
    QTest::newRow("solid vertical steps over every end") << QVector<Step>{vertical()} + ends << true;
    QTest::newRow("solid pages on a gradient groove") << QVector<Step>{style(0, SelectedStyle)} + ends << true;
    // A pattern along the axis that the application's sheet gives every widget, seen beside
    // a thin groove.
    QTest::newRow("solid over an application border image")
        << QVector<Step>{application(QStringLiteral("QWidget { border-image: url(%1) 0 0 0 0 stretch; }").arg(stripes())),
                         style(0, SolidEmptyStyle + QStringLiteral(" height: 12px;"))}
               + ends << true;
    QTest::newRow("page styles no longer solid")
        << QVector<Step>{value(100), value(200), style(4, AddPageStyle), value(700), value(150),
                         style(4, SolidAddPageStyle), value(800), value(120)} << true;
}

void tst_KestSliderGroovePixels::framesMatchFreshRenderings()
{
    QFETCH(QVector<Step>, steps);
    QFETCH(bool, solid);

    KestSlider slider;
    setUp(slider, solid);

    QCOMPARE(difference(renderedFrame(slider), expectedFrame(slider)), QString());
    for (int i = 0; i < steps.size(); ++i) {
        apply(slider, steps.at(i));
        const QString found = difference(renderedFrame(slider), expectedFrame(slider));
        QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("frame %1 after %2: %3").arg(i).arg(describe(steps.at(i)), found)));
    }
}

void tst_KestSliderGroovePixels::dragsReuseWhatTheyRendered_data()
{
    QTest::addColumn<bool>("solid");
    QTest::addColumn<bool>("vertical");
    QTest::newRow("solid") << true << false;
    QTest::newRow("solid, vertical") << true << true;
    QTest::newRow("gradients") << false << false;
}

// Once a drag has begun, its frames restyle no hidden slider; those of solid looks away
// from the ends of the groove are pieced together from what was rendered and render
// nothing. Every frame still matches fresh renderings.
void tst_KestSliderGroovePixels::dragsReuseWhatTheyRendered()
{
    QFETCH(bool, solid);
    QFETCH(bool, vertical);
    KestSlider slider;
    setUp(slider, solid);
    if (vertical)
        apply(slider, ::vertical());
    // The drag begins: shown, then moved twice.
    for (int value : {500, 502, 504}) {
        slider.setValue(value);
        renderedFrame(slider);
    }

    int renders = 0;
    int restyles = 0;
    for (int value = 100; value <= 900; ++value) {
        slider.setValue(value);
        RenderCounter counter;
        const QImage frame = renderedFrame(slider);
        renders += counter.renders;
        restyles += counter.restyles;
        const QString found = difference(frame, expectedFrame(slider));
        QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("at %1: %2").arg(value).arg(found)));
    }
    QCOMPARE(restyles, 0);
    if (solid)
        QCOMPARE(renders, 0);
}

// Ranges that move, as when one of their ends is dragged, render each of the layers they
// show at most once, then copy from what was rendered; every frame matches fresh renderings.
void tst_KestSliderGroovePixels::movingRangesRenderOnce()
{
    KestSlider slider;
    setUp(slider, true);
    renderedFrame(slider);

    int renders = 0;
    for (int end = 320; end <= 680; end += 3) {
        slider.setRanges({{100, 300, false}, {250, end, true}, {end + 40, 900, false}});
        RenderCounter counter;
        const QImage frame = renderedFrame(slider);
        renders += counter.renders;
        const QString found = difference(frame, expectedFrame(slider));
        QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("at %1: %2").arg(end).arg(found)));
    }
    // The normal, selected and border layers.
    QVERIFY2(renders <= 3, qPrintable(QString::number(renders)));
}

// An application sheet applied as a sheet editor applies it, every window repainted
// from a list of all widgets taken before: the renderings the repaint makes leave every
// widget of the list alive.
void tst_KestSliderGroovePixels::repaintFromTheListOfAllWidgets()
{
    KestSlider slider;
    setUp(slider, true);
    slider.show();
    QVERIFY(QTest::qWaitForWindowExposed(&slider));
    for (int value : {500, 502, 504}) {
        slider.setValue(value);
        slider.repaint();
    }

    qApp->setStyleSheet(QStringLiteral("QWidget { color: #102030; }"));
    const QWidgetList widgets = QApplication::allWidgets();
    for (QWidget *widget : widgets) {
        if (widget->isWindow())
            widget->repaint();
    }
    QCOMPARE(difference(renderedFrame(slider), expectedFrame(slider)), QString());
}

// One thumb restacked at a time ends as raising every thumb in order would leave them.
void tst_KestSliderGroovePixels::restackingMatchesFullRestack()
{
    KestSlider slider;
    for (const char *name : {"a", "b", "c", "d", "e"})
        slider.addThumb(QLatin1String(name));
    const auto stack = [&slider] {
        QStringList names;
        for (QObject *child : slider.children()) {
            if (auto *thumb = qobject_cast<KestSliderThumb *>(child))
                names << thumb->name();
        }
        return names;
    };
    const auto thumb = [&slider](const char *name) { return slider.thumbByName(QLatin1String(name)); };

    thumb("c")->setZOrder(-1000000000);
    QCOMPARE(stack(), QStringList({"c", "a", "b", "d", "default", "e"}));
    thumb("a")->setZOrder(1000000000);
    QCOMPARE(stack(), QStringList({"c", "b", "d", "default", "e", "a"}));
    thumb("e")->setZOrder(-1000000000);
    QCOMPARE(stack(), QStringList({"c", "e", "b", "d", "default", "a"}));
    // Stacked by hand, or a thumb added on top: the next restack puts all in order again.
    thumb("c")->raise();
    thumb("b")->setZOrder(5);
    QCOMPARE(stack(), QStringList({"c", "e", "d", "default", "b", "a"}));
    slider.addThumb(QStringLiteral("f"));
    thumb("d")->setZOrder(1);
    QCOMPARE(stack(), QStringList({"c", "e", "default", "f", "d", "b", "a"}));
    slider.removeThumb(QStringLiteral("e"));
    thumb("default")->setZOrder(2000000000);
    QCOMPARE(stack(), QStringList({"c", "f", "d", "b", "a", "default"}));
    // Another child on top of the thumbs: they go above it again.
    auto *other = new QWidget(&slider);
    thumb("f")->setZOrder(3);
    QCOMPARE(slider.children().indexOf(other), slider.children().size() - 7);
    QCOMPARE(stack(), QStringList({"c", "d", "f", "b", "a", "default"}));
}

// Values far off the axis or the time range saturate instead of overflowing.
void tst_KestSliderGroovePixels::farOffValuesSaturate()
{
    KestSlider slider;
    slider.setOrientation(Qt::Horizontal);
    slider.setRange(0, 100);
    slider.resize(212, 30);
    KestSliderThumb *thumb = slider.addThumb(QStringLiteral("far"));
    // The thumb's own range wins: its value lies far beyond the slider's maximum.
    thumb->setMinimum(std::numeric_limits<int>::max());
    QCOMPARE(thumb->value(), std::numeric_limits<int>::max());
    QVERIFY(thumb->x() > slider.width());
    // Far off, but where the thumb's far edge still fits in an int: its geometry stays valid.
    QVERIFY(thumb->geometry().isValid());
    slider.setOrientation(Qt::Vertical);
    slider.resize(30, 212);
    slider.moveThumbTo(thumb, thumb->value());
    QVERIFY(thumb->y() > slider.height());
    QVERIFY(thumb->geometry().isValid());

    KestTimelineSlider timeline;
    timeline.setTimeRange(0, std::numeric_limits<qint64>::max());
    timeline.setLeftBound(qint64(1) << 62);
    QCOMPARE(timeline.position2time(timeline.maximum()), std::numeric_limits<qint64>::max());
}

void tst_KestSliderGroovePixels::farOffRangesAndEmptyGroove()
{
    // Ranges are not checked against the slider's range: one reaching far past the end
    // is drawn to the widget's edge.
    KestSlider slider;
    slider.setOrientation(Qt::Horizontal);
    slider.setRange(0, 10);
    slider.resize(212, 30);
    slider.setGrooveSelectedStyle(QStringLiteral("background: #ff0000;"));
    slider.setRanges({{5, 2000000000, true}, {-2000000000, -1000000000, false}});
    QImage image(slider.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    slider.render(&image);
    QCOMPARE(QColor(image.pixel(200, 15)), QColor(Qt::red));

    // A groove of no length: the pointer's time is the start, whatever the position.
    KestTimelineSlider timeline;
    timeline.setTimeRange(0, 60000);
    timeline.resize(2 * timeline.grooveOffset(), 20);
    timeline.show();
    QVERIFY(QTest::qWaitForWindowExposed(&timeline));
    QTest::mouseMove(&timeline, QPoint(timeline.grooveOffset(), 10));
    QTest::mouseMove(&timeline, QPoint(timeline.grooveOffset() + 1, 10));
}

QTEST_MAIN(tst_KestSliderGroovePixels)
#include "tst_kestslidergroovepixels.moc"
