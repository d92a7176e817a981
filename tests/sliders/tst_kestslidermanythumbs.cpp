#include <KestSlider.h>
#include <KestSliderThumb.h>

#include "kesttest.h"

#include <QPointer>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <limits>

namespace {

// The most shown thumbs the slider's header promises: near 30,000, Qt's recursive
// painting of sibling widgets overflows the stack, for stock widgets too.
constexpr int ThumbCount = 10000;
constexpr int Maximum = 100000;

// Zero-padded, so that name order is the order of adding.
QString thumbName(int i)
{
    return QStringLiteral("t%1").arg(i, 5, 10, QLatin1Char('0'));
}

QList<KestSliderThumb *> thumbsOf(const KestSlider &slider)
{
    return slider.findChildren<KestSliderThumb *>(QString(), Qt::FindDirectChildrenOnly);
}

// The first broken invariant of the slider and its thumbs, or an empty text.
QString brokenInvariant(const KestSlider &slider)
{
    const int g = slider.grooveOffset();
    const double length = slider.width() - 2 * g;
    const double span = qMax(1.0, double(slider.maximum()) - slider.minimum());
    KestSliderThumb *checked = nullptr;
    for (KestSliderThumb *thumb : thumbsOf(slider)) {
        const int value = thumb->value();
        if (value < slider.minimum() || value > slider.maximum())
            return QStringLiteral("%1 at %2 is out of range").arg(thumb->name()).arg(value);
        const int at = g + int(length * (double(value) - slider.minimum()) / span + 0.5);
        if (thumb->x() + thumb->pointOffset() != at)
            return QStringLiteral("%1 marks %2, not %3").arg(thumb->name()).arg(thumb->x() + thumb->pointOffset()).arg(at);
        if (thumb->isChecked()) {
            if (checked)
                return QStringLiteral("%1 and %2 are both checked").arg(checked->name(), thumb->name());
            checked = thumb;
        }
    }
    if (checked && slider.selectedThumb() != checked)
        return QStringLiteral("%1 is checked but not selected").arg(checked->name());
    if (slider.defaultThumb() && slider.defaultThumb()->value() != slider.value())
        return QStringLiteral("default thumb at %1, slider at %2").arg(slider.defaultThumb()->value()).arg(slider.value());
    return QString();
}

// The thumbs in the order a restack leaves them: by zOrder, then by name.
QList<KestSliderThumb *> stackingOrder(const KestSlider &slider)
{
    QList<KestSliderThumb *> order = thumbsOf(slider);
    std::stable_sort(order.begin(), order.end(), [](const KestSliderThumb *a, const KestSliderThumb *b) {
        return a->zOrder() != b->zOrder() ? a->zOrder() < b->zOrder() : a->name() < b->name();
    });
    return order;
}

// The thumbs lie above every other child, in stacking order.
bool stackedInOrder(const KestSlider &slider)
{
    const QList<KestSliderThumb *> order = stackingOrder(slider);
    const QObjectList stack = slider.children();
    return std::equal(order.cbegin(), order.cend(), stack.cend() - order.size());
}

#define CHECK_INVARIANTS(slider)                                                                                       \
    do {                                                                                                               \
        const QString broken = brokenInvariant(slider);                                                                \
        QVERIFY2(broken.isEmpty(), qPrintable(broken));                                                                \
    } while (false)

// A wide horizontal slider with its default thumb and ThumbCount more, spread
// over the range in a scattered order.
struct ManyThumbs
{
    KestSlider slider;
    QVector<KestSliderThumb *> thumbs;

    ManyThumbs()
    {
        slider.setOrientation(Qt::Horizontal);
        slider.setRange(0, Maximum);
        slider.resize(1000, 40);
        thumbs.reserve(ThumbCount);
        for (int i = 0; i < ThumbCount; ++i) {
            thumbs << slider.addThumb(thumbName(i));
            thumbs.last()->setValue(int(qint64(i) * 7919 % (Maximum + 1)));
        }
    }

    bool show()
    {
        for (KestSliderThumb *thumb : qAsConst(thumbs))
            thumb->show();
        return KestTest::showAndWait(&slider);
    }
};

// Clicks whatever thumb is on top at x on the groove and returns it.
KestSliderThumb *clickThumbAt(KestSlider &slider, int x)
{
    const QPoint point(x, 7);
    auto *thumb = qobject_cast<KestSliderThumb *>(slider.childAt(point));
    if (thumb)
        QTest::mouseClick(thumb, Qt::LeftButton, Qt::NoModifier, thumb->mapFrom(&slider, point));
    return thumb;
}

// Counts the restacking of the widgets it watches.
class StackWatcher : public QObject
{
public:
    int moves = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        moves += event->type() == QEvent::ZOrderChange;
        return false;
    }
};

} // namespace

class tst_KestSliderManyThumbs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void addAndFind();
    void resizeAndRange();
    void restack();
    void restackAfterOtherMoves_data();
    void restackAfterOtherMoves();
    void restackAfterRemovals();
    void selectAndStep();
    void remove();
};

void tst_KestSliderManyThumbs::addAndFind()
{
    ManyThumbs f;
    QVERIFY(f.show());
    QCOMPARE(thumbsOf(f.slider).size(), ThumbCount + 1);
    for (int i = 0; i < ThumbCount; ++i)
        QCOMPARE(f.slider.thumbByName(thumbName(i)), f.thumbs.at(i));
    // Adding a second thumb to a fresh slider selects the default one, unchecked.
    QCOMPARE(f.slider.selectedThumb(), f.slider.defaultThumb());
    CHECK_INVARIANTS(f.slider);

    // A name added again replaces its thumb.
    const QPointer<KestSliderThumb> old = f.thumbs.at(ThumbCount / 2);
    KestSliderThumb *replacement = f.slider.addThumb(thumbName(ThumbCount / 2));
    QVERIFY(old.isNull());
    QCOMPARE(f.slider.thumbByName(thumbName(ThumbCount / 2)), replacement);
    QCOMPARE(thumbsOf(f.slider).size(), ThumbCount + 1);
    replacement->setValue(Maximum / 2);
    CHECK_INVARIANTS(f.slider);
}

void tst_KestSliderManyThumbs::resizeAndRange()
{
    ManyThumbs f;
    QVERIFY(f.show());
    int changes = 0;
    for (KestSliderThumb *thumb : thumbsOf(f.slider))
        connect(thumb, &KestSliderThumb::valueChanged, &f.slider, [&changes] { ++changes; });

    // Every thumb is re-placed, clamped ones included, and none reports it.
    const struct
    {
        const char *name;
        int width;
        int minimum;
        int maximum;
    } steps[] = {
        {"narrow", 300, 0, Maximum},
        {"narrower than both insets", 1, 0, Maximum},
        {"wide", 4000, 0, Maximum},
        {"range inside", 1000, Maximum / 5, Maximum / 5 * 2},
        {"range around zero", 1000, -5, 5},
        {"empty range", 1000, 3, 3},
        {"full range", 1000, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()},
    };
    for (const auto &step : steps) {
        f.slider.resize(step.width, 40);
        f.slider.setRange(step.minimum, step.maximum);
        const QString broken = brokenInvariant(f.slider);
        QVERIFY2(broken.isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(step.name), broken)));
        QCOMPARE(changes, 0);
    }
}

void tst_KestSliderManyThumbs::restack()
{
    ManyThumbs f;
    // Another child on top, which the thumbs must end above.
    new QWidget(&f.slider);
    QVERIFY(f.show());
    QRandomGenerator random(7);
    for (int i = 0; i < ThumbCount; i += 37)
        f.thumbs.at(i)->setZOrder(random.bounded(-2, 3));
    f.thumbs.at(1)->setZOrder(std::numeric_limits<int>::min());
    f.thumbs.at(2)->setZOrder(std::numeric_limits<int>::max());
    QVERIFY(stackedInOrder(f.slider));
    QCOMPARE(stackingOrder(f.slider).first(), f.thumbs.at(1));
    QCOMPARE(stackingOrder(f.slider).last(), f.thumbs.at(2));

    // Thumbs already in place stay there: a restack moves only what changed.
    StackWatcher watcher;
    for (KestSliderThumb *thumb : thumbsOf(f.slider))
        thumb->installEventFilter(&watcher);
    const QObjectList stack = f.slider.children();
    f.slider.updateThumbLayout();
    QCOMPARE(watcher.moves, 0);
    QCOMPARE(f.slider.children(), stack);
    f.thumbs.at(ThumbCount - 1)->setZOrder(-1);
    QCOMPARE(watcher.moves, 1);
    QVERIFY(stackedInOrder(f.slider));
}

void tst_KestSliderManyThumbs::restackAfterOtherMoves_data()
{
    QTest::addColumn<QString>("move");
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QString>("under");

    QTest::newRow("thumb raised") << "raise" << "t00001" << "";
    QTest::newRow("thumb lowered") << "lower" << "t00005" << "";
    QTest::newRow("thumb under another") << "under" << "t00006" << "t00002";
    QTest::newRow("thumb under its neighbour") << "under" << "t00004" << "t00003";
    QTest::newRow("other child raised") << "raise" << "other" << "";
    QTest::newRow("other child under the lowest thumb") << "under" << "other" << "t00000";
    QTest::newRow("other child among the thumbs") << "under" << "other" << "t00004";
    QTest::newRow("child added") << "add" << "" << "";
}

// However the children were moved since the last restack, a new level restacks them all.
void tst_KestSliderManyThumbs::restackAfterOtherMoves()
{
    QFETCH(QString, move);
    QFETCH(QString, widget);
    QFETCH(QString, under);

    KestSlider slider;
    auto *other = new QWidget(&slider);
    for (int i = 0; i < 8; ++i)
        slider.addThumb(thumbName(i))->setZOrder(i % 3);
    slider.updateThumbLayout();
    QVERIFY(stackedInOrder(slider));

    QWidget *moved = widget == QLatin1String("other") ? other : slider.thumbByName(widget);
    if (move == QLatin1String("raise"))
        moved->raise();
    else if (move == QLatin1String("lower"))
        moved->lower();
    else if (move == QLatin1String("under"))
        moved->stackUnder(slider.thumbByName(under));
    else
        new QWidget(&slider);
    QVERIFY(!stackedInOrder(slider));

    slider.thumbByName(thumbName(7))->setZOrder(-1);
    QVERIFY(stackedInOrder(slider));
}

// Thumbs removed from anywhere in the stack, and thumbs added in their place (often where
// a removed one lay in memory), leave the rest stacked so that one new level moves one thumb.
void tst_KestSliderManyThumbs::restackAfterRemovals()
{
    KestSlider slider;
    for (int i = 0; i < 12; ++i)
        slider.addThumb(thumbName(i))->setZOrder(i % 3);
    slider.updateThumbLayout();
    QVERIFY(stackedInOrder(slider));

    slider.removeThumb(thumbName(4));
    slider.addThumb(thumbName(12))->setZOrder(1);
    QVERIFY(stackedInOrder(slider));
    slider.removeThumb(thumbName(0));
    slider.addThumb(thumbName(14));
    slider.removeThumb(thumbName(14));
    // The topmost thumb, then one that is only just below it.
    slider.removeThumb(thumbName(11));
    slider.removeThumb(thumbName(8));
    slider.addThumb(thumbName(13))->setZOrder(1);
    QVERIFY(stackedInOrder(slider));

    StackWatcher watcher;
    for (KestSliderThumb *thumb : thumbsOf(slider))
        thumb->installEventFilter(&watcher);
    slider.removeThumb(thumbName(7));
    slider.removeThumb(thumbName(1));
    slider.thumbByName(thumbName(2))->setZOrder(-1);
    QCOMPARE(watcher.moves, 1);
    QVERIFY(stackedInOrder(slider));
    QCOMPARE(thumbsOf(slider).size(), 9);
}

void tst_KestSliderManyThumbs::selectAndStep()
{
    ManyThumbs f;
    QVERIFY(f.show());
    // A click checks the topmost thumb under the pointer and unchecks the one before.
    KestSliderThumb *selected = nullptr;
    int x = 10;
    for (; x < f.slider.width(); x += 97) {
        selected = clickThumbAt(f.slider, x);
        QVERIFY(selected);
        QVERIFY(selected->isChecked());
        QCOMPARE(f.slider.selectedThumb(), selected);
        CHECK_INVARIANTS(f.slider);
    }

    // Keys and wheel go to the selected thumb; the slider's value stays.
    QSignalSpy stepped(selected, &KestSliderThumb::stepped);
    const int value = f.slider.value();
    QTest::keyClick(&f.slider, Qt::Key_Right);
    KestTest::wheel(&f.slider, QPoint(500, 30), -120);
    QCOMPARE(stepped.count(), 2);
    QCOMPARE(stepped.at(0).at(0).toInt(), 120);
    QCOMPARE(stepped.at(1).at(0).toInt(), -120);
    QCOMPARE(f.slider.value(), value);

    // Unchecked, the selection falls back to the default thumb; stepping the
    // slider moves it in step.
    QCOMPARE(clickThumbAt(f.slider, x - 97), selected);
    QVERIFY(!selected->isChecked());
    QCOMPARE(f.slider.selectedThumb(), f.slider.defaultThumb());
    f.slider.setSingleStep(250);
    f.slider.triggerAction(QAbstractSlider::SliderSingleStepAdd);
    f.slider.triggerAction(QAbstractSlider::SliderPageStepAdd);
    QCOMPARE(f.slider.value(), value + 250 + f.slider.pageStep());
    CHECK_INVARIANTS(f.slider);
    f.slider.setValue(Maximum + 1);
    QCOMPARE(f.slider.value(), Maximum);
    CHECK_INVARIANTS(f.slider);
}

void tst_KestSliderManyThumbs::remove()
{
    ManyThumbs f;
    QVERIFY(f.show());
    const QString checkedName = thumbName(ThumbCount / 3);
    const QPointer<KestSliderThumb> checked = f.slider.thumbByName(checkedName);
    checked->setZOrder(1);
    QCOMPARE(clickThumbAt(f.slider, checked->x() + 7), checked.data());
    QVERIFY(checked->isChecked());

    // Every third name first, then the rest from the end; the checked thumb
    // and the default one go on the way.
    QStringList names;
    for (int i = 0; i < ThumbCount; i += 3)
        names << thumbName(i);
    for (int i = ThumbCount - 1; i >= 0; --i) {
        if (i % 3 != 0)
            names << thumbName(i);
        if (i == ThumbCount / 2)
            names << QStringLiteral("default");
    }
    for (int i = 0; i < names.size(); ++i) {
        f.slider.removeThumb(names.at(i));
        QVERIFY(!f.slider.thumbByName(names.at(i)));
        if (i % 1000 == 0)
            CHECK_INVARIANTS(f.slider);
        if (names.at(i) == checkedName) {
            QVERIFY(checked.isNull());
            QCOMPARE(f.slider.selectedThumb(), f.slider.defaultThumb());
            CHECK_INVARIANTS(f.slider);
        }
    }
    QVERIFY(thumbsOf(f.slider).isEmpty());
    QVERIFY(!f.slider.defaultThumb());
    QVERIFY(!f.slider.selectedThumb());
    f.slider.setValue(10);
    QCOMPARE(f.slider.value(), 10);
}

QTEST_MAIN(tst_KestSliderManyThumbs)
#include "tst_kestslidermanythumbs.moc"
