/*
 * Checks a slider and its thumbs through their public interface: values, placement, dragging,
 * selection, style rules and the rendering of the groove. Most tests build a local slider, bring
 * it to a known geometry and compare values, pixel positions or signal counts, with a matching
 * _data() function supplying the rows where there is one. Groove tests give each look its own
 * colour, render the widget and compare one line of pixels as a string of letters. The order of
 * signals is read through Qt's signal spy hook, and paints are counted by an application event
 * filter. The application's style and sheet are shared state, so a test that changes one puts it
 * back before the next runs.
 */
#include <KestSlider.h>
#include <KestSliderThumb.h>

#include "kestdrag.h"
#include "kesttest.h"

#include <QHBoxLayout>
#include <QMetaMethod>
#include <QPointer>
#include <QProxyStyle>
#include <QSignalSpy>
#include <QStyleFactory>
#include <QStyleOptionComplex>
#include <QTest>

#include <limits>

#include <private/qmetaobject_p.h>
#include <private/qobject_p.h>

namespace {

// The two ends of int double as a thumb's default limits and as the widest slider range, whose
// span of 4294967295 no longer fits in an int.
constexpr int IntMin = std::numeric_limits<int>::min();
constexpr int IntMax = std::numeric_limits<int>::max();

// Plainly distinct looks, one letter each in the pixel rows below.
const QRgb EmptyColor = 0xff0000ff;
// The looks are opaque, and a pixel is matched on its whole ARGB value, so a blended or
// translucent pixel counts as none of them.
const QRgb NormalColor = 0xffffff00;
const QRgb SelectedColor = 0xff00ff00;
const QRgb BorderColor = 0xffff0000;
const QRgb SubPageColor = 0xff00ffff;
const QRgb AddPageColor = 0xffff00ff;

// name() gives #rrggbb without alpha, so the sheet paints an opaque colour, which is what the 0xff
// alpha of the constants matches later.
QString background(QRgb color)
{
    return QStringLiteral("background: %1;").arg(QColor(color).name());
}

// The default width leaves an axis of 212 - 2 * 6 = 200 pixels between the groove offsets. With
// the range 0 to 100 that is two pixels a value, so value v lies at x = 6 + 2 * v; the expected
// positions in the tests below follow from this.
void makeHorizontal(KestSlider &slider, int width = 212, int minimum = 0, int maximum = 100)
{
    slider.setOrientation(Qt::Horizontal);
    slider.setRange(minimum, maximum);
    slider.resize(width, 30);
}

// Sets the four groove looks but neither page style, so a groove without ranges shows the empty
// look along its whole length.
void styleGroove(KestSlider &slider)
{
    slider.setGrooveEmptyStyle(background(EmptyColor));
    slider.setGrooveNormalStyle(background(NormalColor));
    slider.setGrooveSelectedStyle(background(SelectedColor));
    slider.setGrooveBorderStyle(background(BorderColor));
}

// One letter per pixel along a row (or a column): which look shows there.
QString pixelsAlong(const QImage &image, Qt::Orientation orientation, int across)
{
    // The orientation picks the axis walked; across is the fixed coordinate on the other one, a y
    // for a horizontal slider and an x for a vertical one.
    const int length = orientation == Qt::Horizontal ? image.width() : image.height();
    QString letters;
    for (int i = 0; i < length; ++i) {
        const QRgb pixel = orientation == Qt::Horizontal ? image.pixel(i, across) : image.pixel(across, i);
        switch (pixel) {
        case EmptyColor: letters += QLatin1Char('e'); break;
        case NormalColor: letters += QLatin1Char('n'); break;
        case SelectedColor: letters += QLatin1Char('s'); break;
        case BorderColor: letters += QLatin1Char('b'); break;
        case SubPageColor: letters += QLatin1Char('<'); break;
        case AddPageColor: letters += QLatin1Char('>'); break;
        // A dot means nothing was painted there; a question mark means a colour outside the known
        // looks, such as a blended edge, and so makes a comparison with expectedRow() fail
        // visibly.
        default: letters += qAlpha(pixel) == 0 ? QLatin1Char('.') : QLatin1Char('?'); break;
        }
    }
    return letters;
}

// render() also works on a widget that was never shown, which is how the groove tests can compare
// pixels without opening a window.
QImage rendered(QWidget &widget)
{
    // The image needs an alpha channel and a transparent start, so that pixels the widget leaves
    // alone can be told from painted ones.
    QImage image(widget.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    widget.render(&image);
    return image;
}

// Letters for [from, to] inclusive stretches painted over an empty (transparent) row.
struct Stretch
{
    // Both ends are included, so a one pixel border is written with from equal to to. They must
    // lie inside the row that expectedRow() builds.
    int from;
    int to;
    char letter;
};

// Stretches are laid down in the order given and later ones overwrite earlier ones, like paint.
// {6, 205, 'e'} followed by {46, 46, 'b'} leaves a single border pixel inside the empty groove.
QString expectedRow(int length, const QVector<Stretch> &stretches)
{
    QString row(length, QLatin1Char('.'));
    for (const Stretch &s : stretches) {
        for (int i = s.from; i <= s.to; ++i)
            row[i] = QLatin1Char(s.letter);
    }
    return row;
}

// Counts renderings of the hidden groove sliders and paints of the slider itself.
class PaintCounter : public QObject
{
public:
    // Paint events of hidden QSlider widgets, which are the renderings made for the groove; a
    // visible stock slider is not counted.
    int groove = 0;
    // Paint events of any KestSlider in the application, so a test with several sliders gets their
    // sum.
    int slider = 0;

    // A filter on the application object sees events for widgets the test has no pointer to, which
    // the hidden groove sliders need. Counting starts here, so create the counter once earlier
    // paints are done.
    PaintCounter() { qApp->installEventFilter(this); }
    ~PaintCounter() override { qApp->removeEventFilter(this); }

protected:
    // The KestSlider test comes first, so a slider's own paint is never taken for a groove
    // rendering, even while it is hidden. Returning false lets the paint go on; the filter only
    // counts.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            if (qobject_cast<KestSlider *>(watched))
                ++slider;
            else if (qobject_cast<QSlider *>(watched) && !static_cast<QWidget *>(watched)->isVisible())
                ++groove;
        }
        return false;
    }
};

// Signals of a slider and its thumbs in the order their emission begins, which
// connection order cannot show: the slider's own reactions run first.
class EmissionLog
{
public:
    // Signal names in order of emission; one with a single int argument has its value appended, as
    // in "valueChanged 20".
    QStringList entries;

    EmissionLog(QObject *root, const QStringList &names)
        : m_root(root), m_names(names)
    {
        // The hook is a plain function without a user pointer, so begin() finds its log through
        // this static. One log can be active at a time, and it must be set before the callbacks
        // are registered.
        current = this;
        // Static, because Qt keeps the pointer to the set rather than a copy. Only the callback
        // for the beginning of a signal is filled in; the other three entries stay null.
        static QSignalSpyCallbackSet callbacks = {&EmissionLog::begin, nullptr, nullptr, nullptr};
        qt_register_signal_spy_callbacks(&callbacks);
    }
    // Unregister before clearing current, so that no emission is reported to a log that is going
    // away. The log also keeps a bare pointer to its root, so it has to be destroyed before the
    // slider, as a local declared after it is.
    ~EmissionLog()
    {
        qt_register_signal_spy_callbacks(nullptr);
        current = nullptr;
    }

private:
    // Called by Qt for signals of any object in the process, before connected slots run. It
    // therefore filters by caller first and by name second.
    static void begin(QObject *caller, int index, void **argv)
    {
        // Accepts the slider itself and its direct children, which is where the thumbs are; deeper
        // descendants are ignored.
        if (!current || (caller != current->m_root && caller->parent() != current->m_root))
            return;
        // The index counts signals only and is not a method index, so QMetaObject::method() would
        // look up the wrong entry; the private helper does the conversion.
        const QMetaMethod method = QMetaObjectPrivate::signal(caller->metaObject(), index);
        const QString name = QString::fromLatin1(method.name());
        if (!current->m_names.contains(name))
            return;
        if (method.parameterCount() == 1 && method.parameterType(0) == QMetaType::Int) {
            // Only the slider's value, not the thumbs' own.
            if (caller != current->m_root)
                return;
            // argv[0] is the place for a return value, so the first argument of the signal is
            // argv[1].
            current->entries << name + QLatin1Char(' ') + QString::number(*static_cast<int *>(argv[1]));
        } else {
            current->entries << name;
        }
    }

    // The active log, or null between tests; begin() returns at once when it is null.
    static EmissionLog *current;
    QObject *m_root;
    QStringList m_names;
};

EmissionLog *EmissionLog::current = nullptr;

// Fusion, with every slider's layout item inset and the palette of each handle it draws
// kept.
class RecordingStyle : public QProxyStyle
{
public:
    RecordingStyle()
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
    {
    }

    // Shrinking the layout item by 3 pixels a side makes a layout place the widget 3 pixels beyond
    // its cell on each side, a shift that layoutMarginsComeFromOwnSheet() can measure.
    QRect subElementRect(SubElement element, const QStyleOption *option, const QWidget *widget) const override
    {
        if (element == SE_SliderLayoutItem)
            return option->rect.adjusted(3, 3, -3, -3);
        return QProxyStyle::subElementRect(element, option, widget);
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget) const override
    {
        // An exact match on the handle alone skips groove drawings and combined ones. The stored
        // copy shares its data with the option's palette and so keeps the same cacheKey().
        if (control == CC_Slider && option->subControls == SC_SliderHandle)
            handlePalettes.append(option->palette);
        QProxyStyle::drawComplexControl(control, option, painter, widget);
    }

    // Mutable because the drawing function is const. It grows with each handle drawn until a test
    // clears it.
    mutable QList<QPalette> handlePalettes;
};

// The application's style for one test.
class ApplicationStyle
{
public:
    // The previous style is remembered by name and not by pointer, because setStyle() deletes the
    // style it replaces. The initializer reads the name while that style still exists.
    explicit ApplicationStyle(QStyle *style)
        : m_previous(QApplication::style()->objectName())
    {
        QApplication::setStyle(style);
    }
    // Builds a new style from the remembered name; setting it deletes the one under test, so
    // pointers to that one must not be used after this scope.
    ~ApplicationStyle() { QApplication::setStyle(QStyleFactory::create(m_previous)); }

private:
    QString m_previous;
};

} // namespace

// addColumn() and QFETCH carry these types through the meta type system, which needs them declared
// outside any function.
Q_DECLARE_METATYPE(Qt::Orientation)
Q_DECLARE_METATYPE(QVector<Stretch>)
Q_DECLARE_METATYPE(QList<KestSlider::Range>)

class tst_KestSlider : public QObject
{
    Q_OBJECT

private slots:
    void freshSlider();
    void metaObjects();
    void thumbSetValue_data();
    void thumbSetValue();
    void thumbLimitsClampAtOnce();
    void placement_data();
    void placement();
    void pointToValue_data();
    void pointToValue();
    void stickCorrection_data();
    void stickCorrection();
    void valueSync();
    void dragSignalOrder();
    void dragPull_data();
    void dragPull();
    void clickSelectsExclusively();
    void clickRules_data();
    void clickRules();
    void keysAndWheel();
    void bodyPress_data();
    void bodyPress();
    void addAndRemoveThumbs();
    void addedThumbsTakeTheirRules_data();
    void addedThumbsTakeTheirRules();
    void rangeChangeReplacesSilently();
    void restacking();
    void thumbPointFollowsThumb();
    void grooveRanges_data();
    void grooveRanges();
    void grooveFollowsValue();
    void grooveRebuilds_data();
    void grooveRebuilds();
    void alikeSlidersShareRenderings();
    void alikeThumbsShareOneHandlePalette();
    void layoutMarginsComeFromOwnSheet();
    void thumbsCentered_data();
    void thumbsCentered();
};

// Fixes the defaults that the other tests count on: a 14 pixel thumb with its point at 7, and a
// groove that starts 6 pixels in. A thumb for value v at position p along the axis thus starts at
// p - 7 + 6.
void tst_KestSlider::freshSlider()
{
    KestSlider slider;
    QCOMPARE(slider.orientation(), Qt::Vertical);
    // Nothing is selected yet, not even the default thumb; the fallback to it appears once a thumb
    // is added, as addAndRemoveThumbs() checks.
    QCOMPARE(slider.selectedThumb(), nullptr);
    KestSliderThumb *thumb = slider.defaultThumb();
    QVERIFY(thumb);
    QCOMPARE(slider.thumbByName(QStringLiteral("default")), thumb);
    QCOMPARE(slider.findChildren<KestSliderThumb *>().size(), 1);
    QCOMPARE(slider.positionableThumb(), thumb);
    QCOMPARE(thumb->name(), QStringLiteral("default"));
    QCOMPARE(thumb->styleTag(), QStringLiteral("default"));
    QCOMPARE(thumb->value(), slider.minimum());
    // The thumb's own limits start at the ends of int, so until they are narrowed only the
    // slider's range clamps.
    QCOMPARE(thumb->minimum(), IntMin);
    QCOMPARE(thumb->maximum(), IntMax);
    QCOMPARE(thumb->size(), QSize(14, 14));
    QVERIFY(thumb->isCheckable());
    QVERIFY(!thumb->isChecked());
    QCOMPARE(thumb->focusPolicy(), Qt::ClickFocus);
    QCOMPARE(thumb->pointOffset(), 7);
    QCOMPARE(slider.grooveOffset(), 6);
}

void tst_KestSlider::metaObjects()
{
    // Names must match in number and in order of declaration, so adding, removing or moving a
    // property in either class means changing this list as well.
    const QVector<QPair<const QMetaObject *, QStringList>> classes = {
        {&KestSlider::staticMetaObject,
         {"grooveOffset", "grooveEmptyStyle", "grooveNormalStyle", "grooveSelectedStyle", "grooveBorderStyle",
          "addPageStyle", "subPageStyle", "thumbsCentered"}},
        {&KestSliderThumb::staticMetaObject,
         {"name", "styleTag", "isSelectable", "isDraggable", "pointOffset", "parentMargin", "zOrder"}},
    };
    for (const auto &entry : classes) {
        const QMetaObject *mo = entry.first;
        // propertyOffset() skips inherited properties, leaving those the class itself declares.
        QCOMPARE(mo->propertyCount() - mo->propertyOffset(), entry.second.size());
        for (int i = 0; i < entry.second.size(); ++i) {
            const QMetaProperty p = mo->property(mo->propertyOffset() + i);
            QCOMPARE(QString::fromLatin1(p.name()), entry.second.at(i));
            QVERIFY(p.isReadable() && p.isWritable() && p.isStored() && p.isDesignable() && p.isScriptable());
            // None of the properties announces a change, so code that binds to one is not told
            // when it is set.
            QVERIFY(!p.hasNotifySignal());
        }
    }
    QCOMPARE(QByteArray(KestSlider::staticMetaObject.className()), QByteArray("KestSlider"));
    QCOMPARE(QByteArray(KestSliderThumb::staticMetaObject.className()), QByteArray("KestSliderThumb"));
}

// The slider's range is applied first and the thumb's own second, so the thumb's wins where they
// disagree. A request of 30 with a thumb minimum of 150 becomes 150, although the slider ends at
// 100.
void tst_KestSlider::thumbSetValue_data()
{
    QTest::addColumn<int>("thumbMinimum");
    QTest::addColumn<int>("thumbMaximum");
    QTest::addColumn<int>("request");
    QTest::addColumn<int>("expected");

    QTest::newRow("inside") << IntMin << IntMax << 40 << 40;
    QTest::newRow("below the slider") << IntMin << IntMax << -5 << 0;
    QTest::newRow("above the slider") << IntMin << IntMax << 500 << 100;
    QTest::newRow("above the thumb's own range") << 10 << 20 << 50 << 20;
    QTest::newRow("thumb range above the slider's") << 150 << IntMax << 30 << 150;
    QTest::newRow("thumb range below the slider's") << IntMin << -10 << 30 << -10;
}

void tst_KestSlider::thumbSetValue()
{
    QFETCH(int, thumbMinimum);
    QFETCH(int, thumbMaximum);
    QFETCH(int, request);
    QFETCH(int, expected);

    KestSlider slider;
    makeHorizontal(slider);
    KestSliderThumb *thumb = slider.addThumb(QStringLiteral("a"));
    thumb->setMinimum(thumbMinimum);
    thumb->setMaximum(thumbMaximum);
    thumb->setValue(1);
    const int before = thumb->value();
    QSignalSpy spy(thumb, &KestSliderThumb::valueChanged);
    thumb->setValue(request);
    QCOMPARE(thumb->value(), expected);
    // The first setValue(1) may already be clamped to the expected value: with a thumb minimum of
    // 150 it gives 150, and the request for 30 gives 150 again, so no signal is due.
    const int changes = expected == before ? 0 : 1;
    QCOMPARE(spy.count(), changes);

    // The current value again: no signal, but the thumb is placed anew.
    const QPoint place = thumb->pos();
    // Moves the widget behind the value's back, so the position can only come right again if
    // setValue() places the thumb even when the value stays the same.
    thumb->move(place + QPoint(3, 3));
    thumb->setValue(thumb->value());
    QCOMPARE(thumb->pos(), place);
    QCOMPARE(spy.count(), changes);
}

void tst_KestSlider::thumbLimitsClampAtOnce()
{
    KestSlider slider;
    makeHorizontal(slider);
    KestSliderThumb *thumb = slider.addThumb(QStringLiteral("a"));
    thumb->setValue(10);
    QSignalSpy spy(thumb, &KestSliderThumb::valueChanged);
    // 10 is now below the minimum, so the value is raised to 30 by the setter itself and announced
    // once, with no setValue() in between.
    thumb->setMinimum(30);
    QCOMPARE(thumb->value(), 30);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), 30);
    // Limits that cross: the maximum is applied last.
    thumb->setMaximum(25);
    QCOMPARE(thumb->value(), 25);
    // The current value is 25; with the limits 30 to 40 in order again it is raised to the
    // minimum, 30. The 25 is not restored from anywhere, only clamped anew.
    thumb->setMaximum(40);
    QCOMPARE(thumb->value(), 30);
}

// The column along is the thumb's position on the axis: the rounded distance from the start, less
// the point offset 7, plus the groove offset 6. For 201 of 400 that is 100.5, rounded to 101,
// giving 100.
void tst_KestSlider::placement_data()
{
    QTest::addColumn<Qt::Orientation>("orientation");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("along");

    QTest::newRow("middle") << Qt::Horizontal << 0 << 100 << 50 << 99;
    QTest::newRow("start") << Qt::Horizontal << 0 << 100 << 0 << -1;
    QTest::newRow("end") << Qt::Horizontal << 0 << 100 << 100 << 199;
    QTest::newRow("rounded") << Qt::Horizontal << 0 << 400 << 201 << 100;
    QTest::newRow("minimum 100 at the start") << Qt::Horizontal << 100 << 200 << 100 << -1;
    QTest::newRow("minimum 100, middle") << Qt::Horizontal << 100 << 200 << 150 << 99;
    QTest::newRow("vertical middle") << Qt::Vertical << 0 << 100 << 50 << 99;
    // The span of these rows overflows int, so the computation has to be done in a wider type.
    QTest::newRow("full int range, start") << Qt::Horizontal << IntMin << IntMax << IntMin << -1;
    QTest::newRow("full int range, middle") << Qt::Horizontal << IntMin << IntMax << 0 << 99;
    QTest::newRow("full int range, end") << Qt::Horizontal << IntMin << IntMax << IntMax << 199;
    // With equal ends there is no span to divide by; the thumb goes to the start, 0 - 7 + 6 = -1.
    QTest::newRow("zero span") << Qt::Horizontal << 5 << 5 << 5 << -1;
}

void tst_KestSlider::placement()
{
    QFETCH(Qt::Orientation, orientation);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, value);
    QFETCH(int, along);

    KestSlider slider;
    slider.setOrientation(orientation);
    slider.setRange(minimum, maximum);
    slider.resize(orientation == Qt::Horizontal ? QSize(212, 30) : QSize(30, 212));
    KestSliderThumb *thumb = slider.addThumb(QStringLiteral("a"));
    // The margin is the coordinate across the axis, so it appears as y for a horizontal slider and
    // as x for a vertical one.
    thumb->setParentMargin(3);
    thumb->setValue(value);
    QCOMPARE(thumb->pos(), orientation == Qt::Horizontal ? QPoint(along, 3) : QPoint(3, along));

    // The value's place on the axis stays put while the thumb shifts under it: 7 - 2 moves it 5
    // pixels along, from 99 to 104 in the middle row. It happens in the setter, without a new
    // setValue().
    thumb->setPointOffset(2);
    QCOMPARE(orientation == Qt::Horizontal ? thumb->x() : thumb->y(), along + 5);
}

// The reverse of placement: take off the groove offset, limit to the axis, scale to the range. 106
// - 6 = 100 of 200 pixels gives 50, while 107 gives 50.5, which is cut to 50 where placement()
// would round.
void tst_KestSlider::pointToValue_data()
{
    QTest::addColumn<Qt::Orientation>("orientation");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("expected");

    QTest::newRow("middle") << Qt::Horizontal << 0 << 100 << QPoint(106, 9) << 50;
    QTest::newRow("truncated, not rounded") << Qt::Horizontal << 0 << 100 << QPoint(107, 9) << 50;
    QTest::newRow("before the start") << Qt::Horizontal << 0 << 100 << QPoint(0, 9) << 0;
    QTest::newRow("past the end") << Qt::Horizontal << 0 << 100 << QPoint(500, 9) << 100;
    QTest::newRow("minimum 100") << Qt::Horizontal << 100 << 200 << QPoint(106, 9) << 150;
    // The x of 500 lies far outside the slider and must have no influence.
    QTest::newRow("vertical reads y") << Qt::Vertical << 0 << 100 << QPoint(500, 106) << 50;
    QTest::newRow("full int range, start") << Qt::Horizontal << IntMin << IntMax << QPoint(6, 0) << IntMin;
    QTest::newRow("full int range, end") << Qt::Horizontal << IntMin << IntMax << QPoint(206, 0) << IntMax;
    QTest::newRow("zero span") << Qt::Horizontal << 5 << 5 << QPoint(150, 0) << 5;
}

void tst_KestSlider::pointToValue()
{
    QFETCH(Qt::Orientation, orientation);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(QPoint, point);
    QFETCH(int, expected);

    KestSlider slider;
    slider.setOrientation(orientation);
    slider.setRange(minimum, maximum);
    slider.resize(orientation == Qt::Horizontal ? QSize(212, 30) : QSize(30, 212));
    QCOMPARE(slider.pointToValue(point), expected);
}

// The rows fit a reach of maximum * distance / 1000, cut to an integer, with the difference
// strictly below it. For 1000 and 20 the reach is 20: 481 is 19 away and sticks to 500, while 480
// is exactly 20 away and does not.
void tst_KestSlider::stickCorrection_data()
{
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("distance");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("defaultValue");
    QTest::addColumn<int>("request");
    QTest::addColumn<int>("expected");

    QTest::newRow("inside from below") << 1000 << 20 << true << 500 << 481 << 500;
    QTest::newRow("threshold is exclusive") << 1000 << 20 << true << 500 << 480 << 480;
    QTest::newRow("inside from above") << 1000 << 20 << true << 500 << 519 << 500;
    QTest::newRow("above, exclusive") << 1000 << 20 << true << 500 << 520 << 520;
    QTest::newRow("switched off") << 1000 << 20 << false << 500 << 499 << 499;
    // 2147483647 * 20 / 1000 is cut to 42949672, so 42949671 is the last value that sticks. The
    // product does not fit in an int, and dividing first would lose enough to fail this row.
    QTest::newRow("large maximum, inside") << IntMax << 20 << true << 0 << 42949671 << 0;
    QTest::newRow("large maximum, outside") << IntMax << 20 << true << 0 << 42949672 << 42949672;
    // Here the reach is the whole of the maximum, and the difference, from -1 to two below the
    // maximum, is one less than that, so the value still sticks.
    QTest::newRow("large distance") << IntMax << 1000 << true << -1 << IntMax - 2 << -1;
}

void tst_KestSlider::stickCorrection()
{
    QFETCH(int, maximum);
    QFETCH(int, distance);
    QFETCH(bool, enabled);
    QFETCH(int, defaultValue);
    QFETCH(int, request);
    QFETCH(int, expected);

    KestSlider slider;
    slider.setRange(-1000, maximum);
    slider.setStickEnable(enabled);
    slider.setStickDistance(distance);
    // The default thumb follows the slider's value, which makes this the value that the other
    // thumb sticks to.
    slider.setValue(defaultValue);
    KestSliderThumb *other = slider.addThumb(QStringLiteral("other"));
    QCOMPARE(slider.correctStickValue(other, request), expected);
    // The default thumb cannot stick to itself, so its request comes back unchanged whatever the
    // settings.
    QCOMPARE(slider.correctStickValue(slider.defaultThumb(), request), request);
}

// The slider's value and the default thumb's follow each other in both directions. Each change
// must come through once on either side, so an echo between the two would show up in the counts.
void tst_KestSlider::valueSync()
{
    KestSlider slider;
    makeHorizontal(slider);
    KestSliderThumb *thumb = slider.defaultThumb();
    QSignalSpy sliderSpy(&slider, &QAbstractSlider::valueChanged);
    QSignalSpy thumbSpy(thumb, &KestSliderThumb::valueChanged);

    slider.setValue(40);
    QCOMPARE(thumb->value(), 40);
    // 40 of 100 on a 200 pixel axis is 80, less the point offset, plus the groove offset.
    QCOMPARE(thumb->x(), 80 - 7 + 6);
    thumb->setValue(60);
    QCOMPARE(slider.value(), 60);
    QCOMPARE(sliderSpy.count(), 2);
    QCOMPARE(sliderSpy.last().at(0).toInt(), 60);
    QCOMPARE(thumbSpy.count(), 2);

    // The default thumb's own range clamps; the inherited value keeps the number.
    thumb->setMaximum(70);
    // Syncing may leave the two values apart: the thumb stops at its own maximum of 70, and that
    // clamped value is not written back to the slider.
    slider.setValue(90);
    QCOMPARE(thumb->value(), 70);
    QCOMPARE(slider.value(), 90);
}

void tst_KestSlider::dragSignalOrder()
{
    KestSlider slider;
    makeHorizontal(slider);
    QVERIFY(KestTest::showAndWait(&slider));
    KestSliderThumb *thumb = slider.defaultThumb();

    QSignalSpy toggled(thumb, &QAbstractButton::toggled);

    EmissionLog log(&slider, {"dragStarted", "dragFinished", "sliderPressed", "sliderReleased", "valueChanged"});
    // The thumb is grabbed at its point, 7 pixels in, and the targets read as slider positions:
    // (46 - 6) / 2 = 20 and (86 - 6) / 2 = 40.
    KestTest::drag(thumb, QPoint(7, 7), {QPoint(46, 7), QPoint(86, 7)});
    // Both values arrive between press and release, and on each end the thumb's drag signal comes
    // before the slider's own. The thumbs' valueChanged is left out by the log.
    QCOMPARE(log.entries, QStringList({"dragStarted", "sliderPressed", "valueChanged 20", "valueChanged 40",
                                       "dragFinished", "sliderReleased"}));
    QCOMPARE(thumb->value(), 40);
    // A drag is not a click, so checked must not change even for a moment; the final state alone
    // would not show a double toggle.
    QCOMPARE(toggled.count(), 0);
    QVERIFY(!thumb->isChecked());
    QVERIFY(!slider.isSliderDown());

    // A checked thumb stays checked through a drag.
    thumb->setChecked(true);
    KestTest::drag(thumb, QPoint(7, 7), {QPoint(106, 7)});
    QVERIFY(thumb->isChecked());
    QCOMPARE(slider.value(), 50);
}

// The magnet acts first and the stick second, on the value the magnet gave. With a magnet at 485,
// target 476 is 9 away and is pulled to 485, which lies 15 from the default thumb at 500 and so
// sticks there. On its own 476 would be 24 away, out of reach. A magnetPoint of -1 means none.
void tst_KestSlider::dragPull_data()
{
    QTest::addColumn<bool>("stick");
    QTest::addColumn<int>("magnetPoint");
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("expected");

    QTest::newRow("plain") << false << -1 << 481 << 481;
    QTest::newRow("stick inside") << true << -1 << 481 << 500;
    QTest::newRow("stick, just outside") << true << -1 << 480 << 480;
    QTest::newRow("magnet catches") << false << 300 << 295 << 300;
    QTest::newRow("magnet, out of reach") << false << 300 << 289 << 289;
    QTest::newRow("magnet, then stick") << true << 490 << 470 << 470;
    QTest::newRow("magnet pulls into stick") << true << 485 << 476 << 500;
}

void tst_KestSlider::dragPull()
{
    QFETCH(bool, stick);
    QFETCH(int, magnetPoint);
    QFETCH(int, target);
    QFETCH(int, expected);

    // 1000 pixels of axis for 1000 values: every value has its own pixel.
    KestSlider slider;
    makeHorizontal(slider, 1012, 0, 1000);
    slider.setStickEnable(stick);
    slider.setValue(500);
    KestSliderThumb *thumb = slider.addThumb(QStringLiteral("a"));
    // The default thumb at 500 covers rows 0 to 13, so this one starts at row 14 and can be
    // dragged close to it without overlapping.
    thumb->setParentMargin(14);
    thumb->setValue(100);
    KestMagnetFixedPoint point(magnetPoint);
    if (magnetPoint >= 0)
        thumb->magnet().attachPoint(&point, KestMagnet::Magnetism(10));
    QVERIFY(KestTest::showAndWait(&slider));

    // The target has the groove offset added to it; 21 is the margin of 14 plus the middle of the
    // thumb, which keeps the drag on the axis.
    KestTest::drag(thumb, QPoint(7, 7), {QPoint(target + 6, 21)});
    QCOMPARE(thumb->value(), expected);
    // The other thumb's drag, sticking included, must leave the slider's own value alone.
    QCOMPARE(slider.value(), 500);
}

void tst_KestSlider::clickSelectsExclusively()
{
    KestSlider slider;
    makeHorizontal(slider);
    KestSliderThumb *a = slider.addThumb(QStringLiteral("a"));
    KestSliderThumb *b = slider.addThumb(QStringLiteral("b"));
    a->setValue(20);
    b->setValue(80);
    QVERIFY(KestTest::showAndWait(&slider));
    a->show();
    b->show();
    QSignalSpy aToggled(a, &QAbstractButton::toggled);

    QTest::mouseClick(a, Qt::LeftButton, Qt::NoModifier, QPoint(7, 7));
    QVERIFY(a->isChecked());
    QCOMPARE(slider.selectedThumb(), a);
    QCOMPARE(aToggled.count(), 1);

    // Checking one thumb unchecks the other, which accounts for the second toggle of a.
    QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(7, 7));
    QVERIFY(!a->isChecked());
    QVERIFY(b->isChecked());
    QCOMPARE(slider.selectedThumb(), b);
    QCOMPARE(aToggled.count(), 2);

    // A click on the checked thumb unchecks it. Selection then falls back to the default thumb,
    // which stays unchecked, so selectedThumb() does not imply isChecked().
    QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(7, 7));
    QVERIFY(!b->isChecked());
    QCOMPARE(slider.selectedThumb(), slider.defaultThumb());
    QVERIFY(!slider.defaultThumb()->isChecked());
    QCOMPARE(a->value(), 20);
    QCOMPARE(b->value(), 80);
}

// The rows separate a click from a drag: a move counts as a drag only on a draggable thumb.
// Otherwise the same press and move leaves the value at 20 and toggles like a click.
void tst_KestSlider::clickRules_data()
{
    QTest::addColumn<bool>("selectable");
    QTest::addColumn<bool>("draggable");
    QTest::addColumn<bool>("moved");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<int>("value");

    QTest::newRow("click") << true << true << false << true << 20;
    QTest::newRow("not selectable") << false << true << false << false << 20;
    QTest::newRow("drag never toggles") << true << true << true << false << 40;
    QTest::newRow("not draggable: a press and move is a click") << true << false << true << true << 20;
}

void tst_KestSlider::clickRules()
{
    QFETCH(bool, selectable);
    QFETCH(bool, draggable);
    QFETCH(bool, moved);
    QFETCH(bool, checked);
    QFETCH(int, value);

    KestSlider slider;
    makeHorizontal(slider);
    KestSliderThumb *thumb = slider.addThumb(QStringLiteral("a"));
    thumb->setValue(20);
    thumb->setIsSelectable(selectable);
    thumb->setIsDraggable(draggable);
    QVERIFY(KestTest::showAndWait(&slider));
    thumb->show();
    QSignalSpy started(thumb, &KestSliderThumb::dragStarted);
    QSignalSpy clicked(thumb, &QAbstractButton::clicked);

    KestTest::drag(thumb, QPoint(7, 7), moved ? QVector<QPoint>{QPoint(86, 7)} : QVector<QPoint>{});
    QCOMPARE(thumb->isChecked(), checked);
    QCOMPARE(thumb->value(), value);
    // Only the row that really drags ends at 40, so the value also tells whether dragStarted is
    // due.
    QCOMPARE(started.count(), value == 40 ? 1 : 0);
    if (!moved)
        QCOMPARE(clicked.count(), 1);
}

void tst_KestSlider::keysAndWheel()
{
    KestSlider slider;
    makeHorizontal(slider);
    KestSliderThumb *a = slider.addThumb(QStringLiteral("a"));
    a->setValue(80);
    QVERIFY(KestTest::showAndWait(&slider));
    a->show();
    QSignalSpy steps(a, &KestSliderThumb::stepped);
    QSignalSpy defaultSteps(slider.defaultThumb(), &KestSliderThumb::stepped);
    // Below the thumbs, which take rows 0 to 13, so wheel events land on the slider and not on a
    // thumb.
    const QPoint body(150, 25);

    // The default thumb is the unchecked fallback selection after adding "a".
    slider.removeThumb(QStringLiteral("none"));
    slider.removeThumb(QStringLiteral("default"));
    QCOMPARE(slider.selectedThumb(), nullptr);
    slider.setValue(10);
    // With no thumb selected, an arrow key still steps the slider's own value, while the wheel
    // does nothing.
    QTest::keyClick(&slider, Qt::Key_Right);
    QCOMPARE(slider.value(), 11);
    KestTest::wheel(&slider, body, 120);
    QCOMPARE(slider.value(), 11);

    a->setChecked(true);
    QCOMPARE(slider.selectedThumb(), a);
    // With a checked thumb, keys and wheel only emit stepped() and leave it to the receiver to
    // move anything. An arrow key counts as one wheel notch, 120 or -120, and a key that is not an
    // arrow is ignored, hence three signals from four inputs.
    QTest::keyClick(&slider, Qt::Key_Up);
    QTest::keyClick(&slider, Qt::Key_Left);
    QTest::keyClick(&slider, Qt::Key_A);
    KestTest::wheel(&slider, body, -240);
    QCOMPARE(steps.count(), 3);
    QCOMPARE(steps.at(0).at(0).toInt(), 120);
    QCOMPARE(steps.at(1).at(0).toInt(), -120);
    QCOMPARE(steps.at(2).at(0).toInt(), -240);
    QCOMPARE(a->value(), 80);
    QCOMPARE(slider.value(), 11);

    a->setIsMovableByKeyboard(false);
    a->setIsMovableByMouseWheel(false);
    QTest::keyClick(&slider, Qt::Key_Up);
    KestTest::wheel(&slider, body, 120);
    a->setChecked(false);
    // Permission for the wheel is back but the thumb is no longer checked, so it still gets no
    // step.
    a->setIsMovableByMouseWheel(true);
    KestTest::wheel(&slider, body, 120);
    QCOMPARE(steps.count(), 3);
    QCOMPARE(defaultSteps.count(), 0);
}

// The press lands at (106 - 6) / 2 = 50. Without a positionable thumb the slider still reports
// press and release but keeps its value; the right button does neither.
void tst_KestSlider::bodyPress_data()
{
    QTest::addColumn<bool>("positionable");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("pressed");

    QTest::newRow("left press places the default thumb") << true << int(Qt::LeftButton) << 50 << 1;
    QTest::newRow("no positionable thumb") << false << int(Qt::LeftButton) << 0 << 1;
    QTest::newRow("right button") << true << int(Qt::RightButton) << 0 << 0;
}

void tst_KestSlider::bodyPress()
{
    QFETCH(bool, positionable);
    QFETCH(int, button);
    QFETCH(int, value);
    QFETCH(int, pressed);

    KestSlider slider;
    makeHorizontal(slider);
    // Sticking is on to show that it does not hold the default thumb back from following the
    // press.
    slider.setStickEnable(true);
    slider.defaultThumb()->setIsPositionable(positionable);
    QVERIFY(KestTest::showAndWait(&slider));
    QSignalSpy pressedSpy(&slider, &QAbstractSlider::sliderPressed);
    QSignalSpy releasedSpy(&slider, &QAbstractSlider::sliderReleased);

    QTest::mousePress(&slider, Qt::MouseButton(button), Qt::NoModifier, QPoint(106, 25));
    QCOMPARE(slider.value(), value);
    QCOMPARE(pressedSpy.count(), pressed);
    QTest::mouseMove(&slider, QPoint(126, 25));
    // While the button is down the thumb keeps following the pointer, here to (126 - 6) / 2 = 60.
    QCOMPARE(slider.value(), positionable && pressed ? 60 : value);
    QTest::mouseRelease(&slider, Qt::MouseButton(button), Qt::NoModifier, QPoint(126, 25));
    QCOMPARE(releasedSpy.count(), pressed);
    QVERIFY(!slider.isSliderDown());
}

void tst_KestSlider::addAndRemoveThumbs()
{
    KestSlider slider;
    makeHorizontal(slider);
    QPointer<KestSliderThumb> first = slider.addThumb(QStringLiteral("a"));
    // Adding to a fresh slider selects the default thumb, unchecked.
    QCOMPARE(slider.selectedThumb(), slider.defaultThumb());

    // Lookup goes by the name given to addThumb(); changing the property afterwards does not move
    // the thumb to another key.
    first->setName(QStringLiteral("renamed"));
    QCOMPARE(slider.thumbByName(QStringLiteral("a")), first.data());
    QCOMPARE(slider.thumbByName(QStringLiteral("renamed")), nullptr);

    // A name already in use replaces its thumb, and the old one is deleted at once, before any
    // event loop runs. Callers must not hold a plain pointer across such a call.
    KestSliderThumb *second = slider.addThumb(QStringLiteral("a"));
    QVERIFY(first.isNull());
    QCOMPARE(slider.thumbByName(QStringLiteral("a")), second);

    second->setChecked(true);
    QCOMPARE(slider.selectedThumb(), second);
    // Removing the selected thumb moves the selection to the default thumb, and to null once that
    // is gone as well.
    slider.removeThumb(QStringLiteral("a"));
    QCOMPARE(slider.thumbByName(QStringLiteral("a")), nullptr);
    QCOMPARE(slider.selectedThumb(), slider.defaultThumb());

    slider.removeThumb(QStringLiteral("default"));
    QCOMPARE(slider.defaultThumb(), nullptr);
    QCOMPARE(slider.selectedThumb(), nullptr);
    QCOMPARE(slider.positionableThumb(), nullptr);
    // Without a default thumb the slider still has to accept values.
    slider.setValue(30);
    QCOMPARE(slider.value(), 30);
    QVERIFY(slider.findChildren<KestSliderThumb *>().isEmpty());

    // A default thumb added again syncs once, not twice.
    KestSliderThumb *again = slider.addThumb(QStringLiteral("default"));
    QSignalSpy spy(again, &KestSliderThumb::valueChanged);
    slider.setValue(45);
    QCOMPARE(again->value(), 45);
    QCOMPARE(spy.count(), 1);
}

// Rows differ in where the sheet is set and whether the slider is already visible when the thumbs
// are added, since both affect when Qt applies the rules.
void tst_KestSlider::addedThumbsTakeTheirRules_data()
{
    QTest::addColumn<bool>("onApplication");
    QTest::addColumn<bool>("shownFirst");
    QTest::newRow("window sheet, hidden slider") << false << false;
    QTest::newRow("window sheet, shown slider") << false << true;
    QTest::newRow("application sheet, hidden slider") << true << false;
    QTest::newRow("application sheet, shown slider") << true << true;
}

// Rules that select on a thumb's name or tag hold from addThumb on, before and after the
// thumb is first shown.
void tst_KestSlider::addedThumbsTakeTheirRules()
{
    QFETCH(bool, onApplication);
    QFETCH(bool, shownFirst);
    // One rule matches on the name and the other on the tag, and each sets a different property,
    // so a rule that reaches the wrong thumb shows up as well.
    const QString sheet = QStringLiteral("KestSliderThumb[name=\"in\"] { qproperty-pointOffset: 3; }"
                                         " KestSliderThumb[styleTag=\"out\"] { qproperty-parentMargin: 5; }");
    struct SheetReset
    {
        // A destructor, because a failing QCOMPARE returns early and the application sheet would
        // otherwise leak into later tests. Declared before the window, it runs after the window is
        // gone.
        ~SheetReset() { qApp->setStyleSheet(QString()); }
    } reset;
    QWidget window;
    if (onApplication)
        qApp->setStyleSheet(sheet);
    else
        window.setStyleSheet(sheet);
    auto *slider = new KestSlider(&window);
    makeHorizontal(*slider);
    if (shownFirst)
        QVERIFY(KestTest::showAndWait(&window));

    KestSliderThumb *in = slider->addThumb(QStringLiteral("in"));
    KestSliderThumb *out = slider->addThumb(QStringLiteral("out"));
    // Checks the values set by the rules together with the defaults, 7 and 0, of the properties
    // that no rule should touch.
    const auto check = [&] {
        QCOMPARE(in->pointOffset(), 3);
        QCOMPARE(in->parentMargin(), 0);
        QCOMPARE(out->pointOffset(), 7);
        QCOMPARE(out->parentMargin(), 5);
        QCOMPARE(slider->defaultThumb()->pointOffset(), 7);
    };
    check();
    // A failing QCOMPARE inside the lambda returns from the lambda only, so the test itself has to
    // stop here.
    if (QTest::currentTestFailed())
        return;
    in->show();
    out->show();
    QVERIFY(KestTest::showAndWait(&window));
    check();
}

void tst_KestSlider::rangeChangeReplacesSilently()
{
    KestSlider slider;
    makeHorizontal(slider);
    slider.setValue(80);
    KestSliderThumb *a = slider.addThumb(QStringLiteral("a"));
    a->setValue(90);
    QVERIFY(KestTest::showAndWait(&slider));
    QSignalSpy aSpy(a, &KestSliderThumb::valueChanged);
    QSignalSpy defaultSpy(slider.defaultThumb(), &KestSliderThumb::valueChanged);

    // The thumbs at 80 and 90 are pulled to 50 and placed again, but neither emits valueChanged.
    // Code that mirrors a thumb's value has to watch the slider's range too.
    slider.setMaximum(50);
    QCOMPARE(a->value(), 50);
    QCOMPARE(slider.defaultThumb()->value(), 50);
    QCOMPARE(a->x(), 200 - 7 + 6);
    QCOMPARE(aSpy.count(), 0);
    QCOMPARE(defaultSpy.count(), 0);

    // The axis is now 112 - 12 = 100 pixels, so the end lies at 100 and the thumb at 99.
    slider.resize(112, 30);
    QCOMPARE(a->x(), 100 - 7 + 6);
}

void tst_KestSlider::restacking()
{
    KestSlider slider;
    // Levels are mixed up on purpose, with a negative one, a very large one and a tie at 0, where
    // b must come before e.
    const QVector<QPair<QString, int>> levels = {
        {"d", 2}, {"c", -1}, {"b", 0}, {"a", 2000000000}, {"e", 0}};
    for (const auto &level : levels)
        slider.addThumb(level.first)->setZOrder(level.second);
    slider.defaultThumb()->setZOrder(1);
    // The order is read only after this call, which brings the stacking into line with the levels.
    slider.updateThumbLayout();

    QStringList stack;
    // Qt keeps sibling widgets in children() in stacking order, lowest first, so reading the names
    // in turn gives the stack.
    for (QObject *child : slider.children()) {
        if (auto *thumb = qobject_cast<KestSliderThumb *>(child))
            stack << thumb->name();
    }
    QCOMPARE(stack, QStringList({"c", "b", "e", "default", "d", "a"}));
}

void tst_KestSlider::thumbPointFollowsThumb()
{
    KestSlider slider;
    makeHorizontal(slider);
    KestSliderThumb *a = slider.addThumb(QStringLiteral("a"));
    KestSliderThumb *b = slider.addThumb(QStringLiteral("b"));
    KestMagnetSliderThumbPoint onB(*b);
    // The copy refers to the same thumb and reads its value live, so it reports 30 although it was
    // made before b moved.
    const KestMagnetSliderThumbPoint copy(onB);
    a->magnet().attachPoint(&onB, KestMagnet::Magnetism(5));

    b->setValue(30);
    QCOMPARE(copy.position(), 30);
    // 27 is 3 away from the point at 30 and within the reach of 5, as 57 is from 60 later; 40 is
    // 20 away and passes unchanged.
    QCOMPARE(a->magnet().moveTo(27), 30);
    b->setValue(60);
    QCOMPARE(a->magnet().moveTo(57), 60);
    QCOMPARE(a->magnet().moveTo(40), 40);
}

// A range from 20 to 40 fills 6 + 2 * 20 = 46 to 86, both ends included, and its two end pixels
// carry the border. Stretches are listed in painting order: the groove, then the fills, then the
// borders.
void tst_KestSlider::grooveRanges_data()
{
    QTest::addColumn<Qt::Orientation>("orientation");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<QList<KestSlider::Range>>("ranges");
    QTest::addColumn<QVector<Stretch>>("stretches");

    const Stretch groove{6, 205, 'e'};
    QTest::newRow("selected range") << Qt::Horizontal << 100 << QList<KestSlider::Range>{{20, 40, true}}
                                    << QVector<Stretch>{groove, {46, 86, 's'}, {46, 46, 'b'}, {86, 86, 'b'}};
    QTest::newRow("normal range") << Qt::Horizontal << 100 << QList<KestSlider::Range>{{60, 80, false}}
                                  << QVector<Stretch>{groove, {126, 166, 'n'}, {126, 126, 'b'}, {166, 166, 'b'}};
    // The border at 126 ends the first range but lies inside the second, and shows only because
    // borders come after the fills of both ranges.
    QTest::newRow("later fill covers, borders on top")
        << Qt::Horizontal << 100 << QList<KestSlider::Range>{{20, 60, false}, {40, 80, true}}
        << QVector<Stretch>{groove, {46, 126, 'n'}, {86, 166, 's'}, {46, 46, 'b'}, {86, 86, 'b'}, {126, 126, 'b'},
                            {166, 166, 'b'}};
    // A range given backwards covers the same pixels as 20 to 40.
    QTest::newRow("end before start") << Qt::Horizontal << 100 << QList<KestSlider::Range>{{40, 20, true}}
                                      << QVector<Stretch>{groove, {46, 86, 's'}, {46, 46, 'b'}, {86, 86, 'b'}};
    QTest::newRow("zero span draws no ranges") << Qt::Horizontal << 0 << QList<KestSlider::Range>{{0, 0, true}}
                                               << QVector<Stretch>{groove};
    // The same pixels counted from the top, so the minimum of a vertical slider is at its upper
    // end.
    QTest::newRow("vertical") << Qt::Vertical << 100 << QList<KestSlider::Range>{{20, 40, true}}
                              << QVector<Stretch>{groove, {46, 86, 's'}, {46, 46, 'b'}, {86, 86, 'b'}};
}

void tst_KestSlider::grooveRanges()
{
    QFETCH(Qt::Orientation, orientation);
    QFETCH(int, maximum);
    QFETCH(QList<KestSlider::Range>, ranges);
    QFETCH(QVector<Stretch>, stretches);

    KestSlider slider;
    slider.setOrientation(orientation);
    slider.setRange(0, maximum);
    slider.resize(orientation == Qt::Horizontal ? QSize(212, 30) : QSize(30, 212));
    styleGroove(slider);
    slider.setRanges(ranges);
    QCOMPARE(slider.ranges().size(), ranges.size());

    // Across the groove at 20, clear of the default thumb (14 pixels at margin 0).
    const QImage image = rendered(slider);
    QCOMPARE(pixelsAlong(image, orientation, 20), expectedRow(212, stretches));
}

void tst_KestSlider::grooveFollowsValue()
{
    KestSlider slider;
    makeHorizontal(slider);
    styleGroove(slider);
    slider.setSubPageStyle(background(SubPageColor));
    slider.setAddPageStyle(background(AddPageColor));

    // Returns where the add-page begins, or -1 if the groove is not exactly one stretch of each
    // look; that is more than two pixels from any place tested below, so a mismatch fails.
    const auto split = [&](int value) {
        slider.setValue(value);
        const QString row = pixelsAlong(rendered(slider), Qt::Horizontal, 20);
        const int at = row.indexOf(QLatin1Char('>'));
        // Sub-page from the groove's start up to the split, add-page from there to its end.
        const QString expected = expectedRow(212, {{6, at - 1, '<'}, {at, 205, '>'}});
        return row == expected ? at : -1;
    };
    // The hidden slider's own handle geometry puts the split within two pixels of the value's place.
    for (int value : {30, 50, 70, 30}) {
        // Ends on 30 again, so returning to an earlier value has to give the right groove too. The
        // place of a value is 6 + 2 * value, 66 for 30.
        const int at = split(value);
        QVERIFY2(qAbs(at - (6 + 2 * value)) <= 2, qPrintable(QString::number(at)));
    }
}

// The column renders counts paints of the hidden sliders, 4 being a full rebuild and 1 a single
// layer. The column repaints tells whether the change itself schedules a paint of the slider.
void tst_KestSlider::grooveRebuilds_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("renders");
    QTest::addColumn<bool>("repaints");

    // Renders counted at the paint that follows the change; "at once" ones before any paint.
    QTest::newRow("nothing") << "nothing" << 0 << false;
    QTest::newRow("normal style") << "normal style" << 1 << false;
    // Renderings are kept only where their layer shows: the normal layer renders its own
    // stretch once, though the selected layer has the same look.
    QTest::newRow("normal style like the selected one") << "normal style like selected" << 1 << false;
    QTest::newRow("page style") << "page style" << 4 << false;
    // From 0 to 50: the normal range at 60-80 lies clear of both splits of its plain pages.
    QTest::newRow("value") << "value" << 3 << true;
    QTest::newRow("size") << "size" << 4 << true;
    QTest::newRow("range") << "range" << 4 << true;
    // The normal and border layers now show where they were not kept: each renders once,
    // and is kept whole from then on; the selected one shows within what it kept.
    QTest::newRow("ranges over the same looks") << "ranges" << 2 << false;
    QTest::newRow("disabling, at once") << "disable" << 4 << true;
    QTest::newRow("explicit rebuild, at once") << "rebuild" << 4 << true;
}

void tst_KestSlider::grooveRebuilds()
{
    QFETCH(QString, change);
    QFETCH(int, renders);
    QFETCH(bool, repaints);

    KestSlider slider;
    makeHorizontal(slider);
    styleGroove(slider);
    // A selected range at pixels 46 to 86 and a normal one at 126 to 166, so both of those layers
    // are in use before the change.
    slider.setRanges({{20, 40, true}, {60, 80, false}});
    QVERIFY(KestTest::showAndWait(&slider));
    QTRY_VERIFY(!rendered(slider).isNull());
    // Flushes paints still pending from showing the slider, so that the counter below starts from
    // a settled state with the renderings already made.
    QCoreApplication::processEvents();

    PaintCounter counter;
    // These two changes render inside the call itself, so their count is checked before anything
    // can be painted; the rest wait for the next paint.
    const bool atOnce = change == "disable" || change == "rebuild";
    if (change == "normal style")
        slider.setGrooveNormalStyle(background(SubPageColor));
    else if (change == "normal style like selected")
        slider.setGrooveNormalStyle(background(SelectedColor));
    else if (change == "page style")
        slider.setSubPageStyle(background(SubPageColor));
    else if (change == "value")
        slider.setValue(50);
    else if (change == "size")
        slider.resize(250, 30);
    else if (change == "range")
        slider.setMaximum(200);
    else if (change == "ranges")
        slider.setRanges({{10, 90, false}, {30, 35, true}});
    else if (change == "disable")
        slider.setEnabled(false);
    else if (change == "rebuild")
        slider.updateBackground();
    if (atOnce)
        QCOMPARE(counter.groove, renders);

    // Style setters and setRanges schedule no repaint of their own.
    QCoreApplication::processEvents();
    // Has to be read before repaint() below, which adds a paint of its own.
    QCOMPARE(counter.slider > 0, repaints);
    // Forces a paint now, so that changes that only marked the groove as outdated build their
    // renderings and are counted. For changes that rendered at once it must add nothing.
    slider.repaint();
    QCOMPARE(counter.groove, renders);
    if (change.startsWith("normal style")) {
        const QString row = pixelsAlong(rendered(slider), Qt::Horizontal, 20);
        // Pixels 127 to 165 are the normal range without its borders at 126 and 166, 39 in number.
        // The new look has to appear there, not merely be rendered.
        QCOMPARE(row.mid(127, 39), QString(39, QLatin1Char(change == "normal style" ? '<' : 's')));
    }
}

// A slider styled and placed like one already shown renders nothing of its own, until
// the application's sheet, which reaches every rendering, changes.
void tst_KestSlider::alikeSlidersShareRenderings()
{
    QWidget window;
    const auto addSlider = [&](int x) {
        auto *slider = new KestSlider(&window);
        makeHorizontal(*slider);
        styleGroove(*slider);
        slider->setRanges({{20, 40, true}, {60, 80, false}});
        slider->move(x, 0);
        return slider;
    };
    KestSlider *first = addSlider(0);
    QVERIFY(KestTest::showAndWait(&window));
    const QImage image = rendered(*first);

    PaintCounter counter;
    KestSlider *second = addSlider(0);
    // A child added to a window that is already visible stays hidden until shown, and repaint()
    // does nothing on a hidden widget.
    second->show();
    second->repaint();
    QCOMPARE(counter.groove, 0);
    // Equal pixels show that the missing renderings come from sharing and not from a groove left
    // unpainted.
    QCOMPARE(rendered(*second), image);

    // A groove margin changes the geometry of each rendering, so a stale one would be seen in the
    // comparison with the earlier image.
    qApp->setStyleSheet(QStringLiteral("QSlider::groove { margin: 3px; }"));
    first->repaint();
    second->repaint();
    const int renders = counter.groove;
    QVERIFY(renders > 0);
    QVERIFY(rendered(*first) != image);
    QCOMPARE(rendered(*second), rendered(*first));
    // Puts the application's sheet back for later tests, and checks that the first look returns
    // with it.
    qApp->setStyleSheet(QString());
    first->repaint();
    QCOMPARE(rendered(*first), image);
}

// Styles keep each drawing under the palette's cacheKey(): thumbs that look alike pass
// one palette, whichever slider they are on, and a thumb that looks otherwise its own.
void tst_KestSlider::alikeThumbsShareOneHandlePalette()
{
    auto *style = new RecordingStyle;
    ApplicationStyle applied(style);
    QWidget window;
    QList<KestSliderThumb *> thumbs;
    for (int i = 0; i < 3; ++i) {
        auto *slider = new KestSlider(&window);
        makeHorizontal(*slider);
        slider->move(0, 40 * i);
        // Each slider adds its default thumb and then its own "in", so thumbs 0 and 1 are on the
        // first slider, 2 and 3 on the second, 4 and 5 on the third. The value 60 keeps the second
        // thumb clear of the default one at 0.
        thumbs << slider->defaultThumb() << slider->addThumb(QStringLiteral("in"));
        thumbs.last()->setValue(60);
    }
    KestSlider *disabled = qobject_cast<KestSlider *>(thumbs.last()->parentWidget());
    disabled->setEnabled(false);
    KestSliderThumb *own = thumbs.at(2);
    // Thumb 2 alone gets a different highlight, while its neighbour 3 on the same slider must go
    // on sharing with the first slider.
    QPalette highlighted = own->palette();
    highlighted.setColor(QPalette::Highlight, Qt::red);
    own->setPalette(highlighted);
    QVERIFY(KestTest::showAndWait(&window));

    // repaint() draws before it returns, so after the clear the first entry belongs to this thumb.
    // If nothing was drawn, value(0) gives a default palette instead of failing on an empty list.
    const auto drawnWith = [style](KestSliderThumb *thumb) {
        style->handlePalettes.clear();
        thumb->repaint();
        return style->handlePalettes.value(0);
    };
    const QPalette shared = drawnWith(thumbs.at(0));
    for (KestSliderThumb *thumb : {thumbs.at(1), thumbs.at(3)})
        QCOMPARE(drawnWith(thumb).cacheKey(), shared.cacheKey());
    const QPalette ownPalette = drawnWith(own);
    QVERIFY(ownPalette.cacheKey() != shared.cacheKey());
    QCOMPARE(ownPalette.color(QPalette::Highlight), QColor(Qt::red));
    QVERIFY(shared.color(QPalette::Highlight) != QColor(Qt::red));
    // The third slider was disabled as a whole, so its thumbs draw with another colour group. They
    // share one palette between them, separate from the enabled one.
    const QPalette disabledPalette = drawnWith(thumbs.at(4));
    QCOMPARE(disabledPalette.currentColorGroup(), QPalette::Disabled);
    QCOMPARE(drawnWith(thumbs.at(5)).cacheKey(), disabledPalette.cacheKey());
    QVERIFY(shared.currentColorGroup() != QPalette::Disabled);
}

// A slider's own sheet, not the style beneath it, decides its layout margins, as it
// does for a stock slider given the same rules.
void tst_KestSlider::layoutMarginsComeFromOwnSheet()
{
    ApplicationStyle applied(new RecordingStyle);
    QWidget window;
    auto *layout = new QHBoxLayout(&window);
    // Made in place: moving a slider into the window would restyle it again.
    auto *ours = new KestSlider(&window);
    auto *stock = new QSlider(Qt::Vertical, &window);
    // The same rules with the class name swapped, so that the selectors match a stock slider.
    stock->setStyleSheet(ours->styleSheet().replace(QLatin1String("KestSlider"), QLatin1String("QSlider")));
    // Has no sheet, so the style's 3 pixel inset reaches it. That proves the inset is in effect,
    // without which the comparison of the other two would say nothing.
    auto *plain = new QSlider(Qt::Vertical, &window);
    for (QWidget *slider : {static_cast<QWidget *>(ours), static_cast<QWidget *>(stock), static_cast<QWidget *>(plain)})
        layout->addWidget(slider);
    window.resize(150, 200);
    QVERIFY(KestTest::showAndWait(&window));
    QCOMPARE(plain->y(), layout->contentsRect().top() - 3);
    QCOMPARE(ours->y(), stock->y());
    QCOMPARE(ours->height(), stock->height());
}

// Sizes across are one even and one odd: (40 - 14) / 2 = 13, and (31 - 14) / 2 = 8 after cutting.
// The resize by 9 swaps them, so each orientation meets both cases.
void tst_KestSlider::thumbsCentered_data()
{
    QTest::addColumn<Qt::Orientation>("orientation");
    QTest::addColumn<QSize>("size");
    QTest::newRow("horizontal") << Qt::Horizontal << QSize(212, 40);
    QTest::newRow("vertical") << Qt::Vertical << QSize(31, 212);
}

// Off, the thumbs lie parentMargin() from the edge; on, centred across whatever the size.
void tst_KestSlider::thumbsCentered()
{
    QFETCH(Qt::Orientation, orientation);
    QFETCH(QSize, size);
    // The coordinate that centring changes: y for a horizontal slider, x for a vertical one.
    const auto across = [orientation](const QWidget *widget) {
        return orientation == Qt::Horizontal ? widget->y() : widget->x();
    };
    const auto centred = [orientation](const QSize &outer, const QWidget *thumb) {
        return orientation == Qt::Horizontal ? (outer.height() - thumb->height()) / 2
                                             : (outer.width() - thumb->width()) / 2;
    };

    KestSlider slider;
    slider.setOrientation(orientation);
    slider.setRange(0, 100);
    slider.resize(size);
    // Shown, so that a resize reaches the slider at once.
    slider.show();
    QVERIFY(QTest::qWaitForWindowExposed(&slider));
    QVERIFY(!slider.thumbsCentered());
    KestSliderThumb *thumb = slider.defaultThumb();
    thumb->setParentMargin(3);
    slider.setValue(50);
    QCOMPARE(across(thumb), 3);

    // Switched on: the thumbs there move at once, and keep their place along the axis.
    const QPoint before = thumb->pos();
    slider.setThumbsCentered(true);
    QCOMPARE(across(thumb), centred(size, thumb));
    QCOMPARE(orientation == Qt::Horizontal ? thumb->x() : thumb->y(),
             orientation == Qt::Horizontal ? before.x() : before.y());
    // A thumb added later is centred before its value is set.
    KestSliderThumb *added = slider.addThumb(QStringLiteral("added"));
    QCOMPARE(across(added), centred(size, added));
    // And both follow a resize.
    const QSize bigger = size + QSize(9, 9);
    slider.resize(bigger);
    QCOMPARE(across(thumb), centred(bigger, thumb));
    QCOMPARE(across(added), centred(bigger, added));

    // The margin of 3 is kept while centring is on and takes effect again at once when it is
    // switched off.
    slider.setThumbsCentered(false);
    QCOMPARE(across(thumb), 3);
}

// Supplies main() with the application object that widgets need. The generated moc source has to
// be included below because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(tst_KestSlider)
#include "tst_kestslider.moc"
