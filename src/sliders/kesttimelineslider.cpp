#include "KestTimelineSlider.h"

#include "KestSliderThumb.h"
#include "kestslider_p.h"
#include "kesttimeformat_p.h"

#include <QMouseEvent>
#include <QTime>
#include <QToolTip>

KestTimelineSlider::KestTimelineSlider(QWidget *parent)
    : KestSlider(parent)
{
    connect(this, &QAbstractSlider::sliderMoved, this, &KestTimelineSlider::updateTime);
    connect(this, &QAbstractSlider::valueChanged, this, &KestTimelineSlider::updateTime);
    setMinimum(0);
    setMaximum(1000);
    setAttribute(Qt::WA_MouseTracking, true);
}

KestTimelineSlider::~KestTimelineSlider() = default;

qint64 KestTimelineSlider::startTimeBounded() const
{
    return m_leftBound >= 0 && m_boundingMode == ScaleToBounds ? m_leftBound : m_startTime;
}

qint64 KestTimelineSlider::endTimeBounded() const
{
    return m_rightBound >= 0 && m_boundingMode == ScaleToBounds ? m_rightBound : m_endTime;
}

int KestTimelineSlider::time2position(qint64 time) const
{
    qint64 clamped = time;
    if (m_endTime < clamped)
        clamped = m_endTime;
    if (!(m_startTime < clamped))
        clamped = m_startTime;
    if (m_leftBound >= 0)
        clamped = qMax(clamped, m_leftBound);
    if (m_rightBound >= 0)
        clamped = qMin(clamped, m_rightBound);
    // In double: differences of far-apart times must not overflow.
    const double length = double(endTimeBounded()) - double(startTimeBounded());
    if (length == 0)
        return 0;
    // The start of the mapped stretch sits at position 0, its end at the maximum.
    const double offset = double(clamped) - double(startTimeBounded());
    return kestTruncated<int>((double(maximum()) - double(minimum())) * (offset / length) + 0.5);
}

qint64 KestTimelineSlider::position2time(int position) const
{
    const int clamped = qMax(qMin(position, maximum()), minimum());
    if (KestSliderThumb *thumb = defaultThumb()) {
        if (m_leftBound >= 0 && clamped == thumb->minimum())
            return m_leftBound;
        if (m_rightBound >= 0 && clamped == thumb->maximum())
            return m_rightBound;
    }
    // A slider without length has one position: the start of the mapped stretch.
    const double span = double(maximum()) - double(minimum());
    const double ratio = span == 0 ? 0.0 : clamped / span;
    const double length = double(endTimeBounded()) - double(startTimeBounded());
    return kestSaturatedSum(kestTruncated<qint64>(length * ratio + 0.5), startTimeBounded());
}

qint64 KestTimelineSlider::timeAt(const QPoint &point) const
{
    // What a press there does: the positionable thumb goes to the value at the point,
    // held by its own limits (the bounds), and the value becomes the time.
    int value = pointToValue(point);
    if (const KestSliderThumb *thumb = positionableThumb())
        value = qMin(thumb->maximum(), qMax(value, thumb->minimum()));
    return position2time(value);
}

void KestTimelineSlider::updateTime(int value)
{
    const qint64 time = position2time(value);
    if (time == m_time)
        return;
    m_time = time;
    emit timeChanged(m_time);
}

void KestTimelineSlider::applyBound(qint64 bound, void (KestSliderThumb::*setLimit)(int))
{
    KestSliderThumb *thumb = defaultThumb();
    if (!thumb)
        return;
    // A side without a bound gives the thumb that end of the slider's range, as removeBoundRange() does.
    if (bound >= 0)
        (thumb->*setLimit)(time2position(bound));
    else
        (thumb->*setLimit)(setLimit == &KestSliderThumb::setMinimum ? minimum() : maximum());
}

void KestTimelineSlider::remapTime()
{
    setValue(time2position(m_time));
    followValue();
    // The position may stay while the time it stands for moves: time() follows it.
    updateTime(value());
}

void KestTimelineSlider::followValue()
{
    // A thumb that its old limits held back from the value goes there once they allow it.
    if (KestSliderThumb *thumb = defaultThumb())
        thumb->setValue(value());
}

void KestTimelineSlider::remapRange()
{
    if (m_leftBound >= 0)
        applyBound(m_leftBound, &KestSliderThumb::setMinimum);
    if (m_rightBound >= 0)
        applyBound(m_rightBound, &KestSliderThumb::setMaximum);
    remapTime();
}

qint64 KestTimelineSlider::startTime() const
{
    return m_startTime;
}

void KestTimelineSlider::setStartTime(qint64 time)
{
    if (m_startTime == time)
        return;
    m_startTime = time;
    remapRange();
}

qint64 KestTimelineSlider::endTime() const
{
    return m_endTime;
}

void KestTimelineSlider::setEndTime(qint64 time)
{
    if (m_endTime == time)
        return;
    m_endTime = time;
    remapRange();
}

void KestTimelineSlider::setTimeRange(qint64 start, qint64 end)
{
    setStartTime(start);
    setEndTime(end);
}

qint64 KestTimelineSlider::leftBound() const
{
    return m_leftBound;
}

void KestTimelineSlider::setLeftBound(qint64 bound)
{
    bound = qMax(bound, qint64(-1));
    if (m_leftBound == bound)
        return;
    m_leftBound = bound;
    applyBound(bound, &KestSliderThumb::setMinimum);
    remapTime();
}

qint64 KestTimelineSlider::rightBound() const
{
    return m_rightBound;
}

void KestTimelineSlider::setRightBound(qint64 bound)
{
    bound = qMax(bound, qint64(-1));
    if (m_rightBound == bound)
        return;
    m_rightBound = bound;
    applyBound(bound, &KestSliderThumb::setMaximum);
    remapTime();
}

void KestTimelineSlider::setBoundRange(qint64 left, qint64 right)
{
    setLeftBound(left);
    setRightBound(right);
}

void KestTimelineSlider::removeBoundRange()
{
    m_leftBound = -1;
    m_rightBound = -1;
    if (KestSliderThumb *thumb = defaultThumb()) {
        thumb->setMinimum(minimum());
        thumb->setMaximum(maximum());
        followValue();
    }
}

qint64 KestTimelineSlider::time() const
{
    return m_time;
}

void KestTimelineSlider::setTime(qint64 time)
{
    setValue(time2position(time));
}

void KestTimelineSlider::reset()
{
    {
        const QSignalBlocker blocker(this);
        setValue(0);
    }
    m_time = 0;
}

KestTimelineSlider::BoundingMode KestTimelineSlider::boundingMode() const
{
    return m_boundingMode;
}

void KestTimelineSlider::setBoundingMode(BoundingMode mode)
{
    m_boundingMode = mode;
}

QString KestTimelineSlider::getStyleTag() const
{
    return m_styleTag;
}

void KestTimelineSlider::setStyleTag(const QString &tag)
{
    m_styleTag = tag;
}

QStringList KestTimelineSlider::getDisplayFormatList() const
{
    return m_displayFormatList;
}

void KestTimelineSlider::setDisplayFormatList(const QStringList &formats)
{
    m_displayFormatList = formats;
}

void KestTimelineSlider::mouseMoveEvent(QMouseEvent *event)
{
    QToolTip::showText(mapToGlobal(event->pos()), kestClockText(m_displayFormatList, timeAt(event->pos())), this,
                       rect());

    KestSlider::mouseMoveEvent(event);
}
