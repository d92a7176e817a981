/*
 * Places a stretch of time on the whole-number positions of a slider and reads it back as a time.
 * A set time becomes a position, the slider takes that as its value, and the value change converts
 * it back, so the kept time belongs to a position rather than being the exact number passed in.
 * Start, end and the optional bounds define the mapping. When one of their setters changes
 * something, it first moves the affected limits of the default thumb and then places the time
 * anew.
 */
#include "KestTimelineSlider.h"

#include "KestSliderThumb.h"
#include "kestslider_p.h"
#include "kesttimelineslider_p.h"
#include "kesttimeformat_p.h"

#include <QMouseEvent>
#include <QTime>
#include <QToolTip>

KestTimelineSlider::KestTimelineSlider(QWidget *parent)
    : KestSlider(parent)
    , d_ptr(new KestTimelineSliderPrivate(this))
{
    Q_D(KestTimelineSlider);
    // While a drag runs with tracking off, only sliderMoved() reports the new position. With
    // tracking on both signals arrive, and the second finds the time already stored and emits
    // nothing.
    connect(this, &QAbstractSlider::sliderMoved, this, [d](int value) { d->updateTime(value); });
    connect(this, &QAbstractSlider::valueChanged, this, [d](int value) { d->updateTime(value); });
    setMinimum(0);
    // The range sets the resolution: over a stretch of 10000 one position stands for 10 units of
    // time.
    setMaximum(1000);
    setAttribute(Qt::WA_MouseTracking, true);
}

KestTimelineSlider::~KestTimelineSlider() = default;

qint64 KestTimelineSliderPrivate::startTimeBounded() const
{
    // A negative bound means none, so 0 is a real bound. With ScaleToBounds the bound replaces the
    // start of the mapped stretch; otherwise it only limits the times within it.
    return leftBound >= 0 && boundingMode == KestTimelineSlider::ScaleToBounds ? leftBound : startTime;
}

qint64 KestTimelineSliderPrivate::endTimeBounded() const
{
    return rightBound >= 0 && boundingMode == KestTimelineSlider::ScaleToBounds ? rightBound : endTime;
}

// With a range of 0 to 1000, start 0, end 100 and bounds 20 and 60, time 30 lands on 250 under
// ScaleToBounds (10 of 40) and on 300 otherwise (30 of 100).
int KestTimelineSlider::time2position(qint64 time) const
{
    Q_D(const KestTimelineSlider);
    qint64 clamped = time;
    // The order of the clamps decides when limits cross: the start wins over the end, the bounds
    // win over both, and the right bound wins over the left.
    if (d->endTime < clamped)
        clamped = d->endTime;
    if (!(d->startTime < clamped))
        clamped = d->startTime;
    if (d->leftBound >= 0)
        clamped = qMax(clamped, d->leftBound);
    if (d->rightBound >= 0)
        clamped = qMin(clamped, d->rightBound);
    // In double: differences of far-apart times must not overflow.
    const double length = double(d->endTimeBounded()) - double(d->startTimeBounded());
    // An empty stretch, as before a start or end is set, would divide by zero below.
    if (length == 0)
        return 0;
    // The start of the mapped stretch sits at position 0, its end at the maximum.
    const double offset = double(clamped) - double(d->startTimeBounded());
    return kestTruncated<int>((double(maximum()) - double(minimum())) * (offset / length) + 0.5);
}

qint64 KestTimelineSlider::position2time(int position) const
{
    Q_D(const KestTimelineSlider);
    const int clamped = qMax(qMin(position, maximum()), minimum());
    // A bound rarely falls exactly on a position, so at the thumb's limit the bound itself is
    // returned. With 0 to 10000 on 1000 steps and no scaling to bounds, a left bound of 1234 sits
    // at position 123, which would read back as 1230.
    if (KestSliderThumb *thumb = defaultThumb()) {
        if (d->leftBound >= 0 && clamped == thumb->minimum())
            return d->leftBound;
        if (d->rightBound >= 0 && clamped == thumb->maximum())
            return d->rightBound;
    }
    // A slider without length has one position: the start of the mapped stretch.
    const double span = double(maximum()) - double(minimum());
    const double ratio = span == 0 ? 0.0 : clamped / span;
    const double length = double(d->endTimeBounded()) - double(d->startTimeBounded());
    return kestSaturatedSum(kestTruncated<qint64>(length * ratio + 0.5), d->startTimeBounded());
}

qint64 KestTimelineSliderPrivate::timeAt(const QPoint &point) const
{
    Q_Q(const KestTimelineSlider);
    // What a press there does: the positionable thumb goes to the value at the point,
    // held by its own limits (the bounds), and the value becomes the time.
    int value = q->pointToValue(point);
    if (const KestSliderThumb *thumb = q->positionableThumb())
        value = qMin(thumb->maximum(), qMax(value, thumb->minimum()));
    return q->position2time(value);
}

void KestTimelineSliderPrivate::updateTime(int value)
{
    Q_Q(KestTimelineSlider);
    const qint64 newTime = q->position2time(value);
    if (newTime == time)
        return;
    // Stored before the signal, so a slot that asks for time() gets the new one.
    time = newTime;
    emit q->timeChanged(time);
}

// The bound must already be stored in its field, because time2position() clamps to the fields and
// scales by them. The setter passed in selects the side.
void KestTimelineSliderPrivate::applyBound(qint64 bound, void (KestSliderThumb::*setLimit)(int))
{
    Q_Q(KestTimelineSlider);
    KestSliderThumb *thumb = q->defaultThumb();
    if (!thumb)
        return;
    // A side without a bound gives the thumb that end of the slider's range, as removeBoundRange() does.
    if (bound >= 0)
        (thumb->*setLimit)(q->time2position(bound));
    else
        (thumb->*setLimit)(setLimit == &KestSliderThumb::setMinimum ? q->minimum() : q->maximum());
}

// If the time is 100 at the end of 0 to 100 and the end drops to 50, the position stays at the
// maximum and no valueChanged() comes. The direct call at the end still brings the time to 50.
void KestTimelineSliderPrivate::remapTime()
{
    Q_Q(KestTimelineSlider);
    q->setValue(q->time2position(time));
    followValue();
    // The position may stay while the time it stands for moves: time() follows it.
    updateTime(q->value());
}

void KestTimelineSliderPrivate::followValue()
{
    Q_Q(KestTimelineSlider);
    // A thumb that its old limits held back from the value goes there once they allow it.
    if (KestSliderThumb *thumb = q->defaultThumb())
        thumb->setValue(q->value());
}

void KestTimelineSliderPrivate::remapRange()
{
    // Limits go before the time, since position2time() compares the position with them when
    // remapTime() reads the value back.
    if (leftBound >= 0)
        applyBound(leftBound, &KestSliderThumb::setMinimum);
    if (rightBound >= 0)
        applyBound(rightBound, &KestSliderThumb::setMaximum);
    remapTime();
}

qint64 KestTimelineSlider::startTime() const
{
    Q_D(const KestTimelineSlider);
    return d->startTime;
}

void KestTimelineSlider::setStartTime(qint64 time)
{
    Q_D(KestTimelineSlider);
    if (d->startTime == time)
        return;
    d->startTime = time;
    d->remapRange();
}

qint64 KestTimelineSlider::endTime() const
{
    Q_D(const KestTimelineSlider);
    return d->endTime;
}

void KestTimelineSlider::setEndTime(qint64 time)
{
    Q_D(KestTimelineSlider);
    if (d->endTime == time)
        return;
    d->endTime = time;
    d->remapRange();
}

void KestTimelineSlider::setTimeRange(qint64 start, qint64 end)
{
    // The new start is applied against the old end, and each step remaps the time, so
    // timeChanged() can come twice.
    setStartTime(start);
    setEndTime(end);
}

qint64 KestTimelineSlider::leftBound() const
{
    Q_D(const KestTimelineSlider);
    return d->leftBound;
}

void KestTimelineSlider::setLeftBound(qint64 bound)
{
    Q_D(KestTimelineSlider);
    // Every negative value becomes -1, so two different ones count as the same missing bound.
    bound = qMax(bound, qint64(-1));
    if (d->leftBound == bound)
        return;
    d->leftBound = bound;
    d->applyBound(bound, &KestSliderThumb::setMinimum);
    d->remapTime();
}

qint64 KestTimelineSlider::rightBound() const
{
    Q_D(const KestTimelineSlider);
    return d->rightBound;
}

void KestTimelineSlider::setRightBound(qint64 bound)
{
    Q_D(KestTimelineSlider);
    bound = qMax(bound, qint64(-1));
    if (d->rightBound == bound)
        return;
    d->rightBound = bound;
    d->applyBound(bound, &KestSliderThumb::setMaximum);
    d->remapTime();
}

void KestTimelineSlider::setBoundRange(qint64 left, qint64 right)
{
    setLeftBound(left);
    setRightBound(right);
}

void KestTimelineSlider::removeBoundRange()
{
    Q_D(KestTimelineSlider);
    d->leftBound = -1;
    d->rightBound = -1;
    if (KestSliderThumb *thumb = defaultThumb()) {
        thumb->setMinimum(minimum());
        thumb->setMaximum(maximum());
        d->followValue();
    }
}

qint64 KestTimelineSlider::time() const
{
    Q_D(const KestTimelineSlider);
    return d->time;
}

void KestTimelineSlider::setTime(qint64 time)
{
    // The time is rounded to a position: with 0 to 10000 on 1000 steps, 1234 goes to position 123
    // and time() then gives 1230.
    setValue(time2position(time));
}

void KestTimelineSlider::reset()
{
    Q_D(KestTimelineSlider);
    {
        // Blocked signals also keep the slider's own connection to updateTime() quiet. The time is
        // therefore written by hand below, and timeChanged() is not emitted.
        const QSignalBlocker blocker(this);
        setValue(0);
    }
    d->time = 0;
}

KestTimelineSlider::BoundingMode KestTimelineSlider::boundingMode() const
{
    Q_D(const KestTimelineSlider);
    return d->boundingMode;
}

void KestTimelineSlider::setBoundingMode(BoundingMode mode)
{
    Q_D(KestTimelineSlider);
    d->boundingMode = mode;
}

QString KestTimelineSlider::getStyleTag() const
{
    Q_D(const KestTimelineSlider);
    return d->styleTag;
}

void KestTimelineSlider::setStyleTag(const QString &tag)
{
    Q_D(KestTimelineSlider);
    d->styleTag = tag;
}

QStringList KestTimelineSlider::getDisplayFormatList() const
{
    Q_D(const KestTimelineSlider);
    return d->displayFormatList;
}

void KestTimelineSlider::setDisplayFormatList(const QStringList &formats)
{
    Q_D(KestTimelineSlider);
    d->displayFormatList = formats;
}

void KestTimelineSlider::mouseMoveEvent(QMouseEvent *event)
{
    Q_D(KestTimelineSlider);
    // Mouse tracking brings moves here without a pressed button, so the tip shows the time under
    // the pointer, not the current one. Passing rect() lets Qt hide the tip once the pointer
    // leaves the slider.
    QToolTip::showText(mapToGlobal(event->pos()), kestClockText(d->displayFormatList, d->timeAt(event->pos())), this,
                       rect());

    KestSlider::mouseMoveEvent(event);
}

#include "moc_KestTimelineSlider.cpp"
