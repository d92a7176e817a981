#pragma once

#include "KestTimelineSlider.h"

class KestTimelineSliderPrivate
{
    Q_DECLARE_PUBLIC(KestTimelineSlider)

public:
    explicit KestTimelineSliderPrivate(KestTimelineSlider *q)
        : q_ptr(q)
    {
    }

    // Keeps the time in step with the value; emits timeChanged() when it moves.
    void updateTime(int value);
    qint64 startTimeBounded() const;
    qint64 endTimeBounded() const;
    // The time a press at the point sets: the tooltip shows it.
    qint64 timeAt(const QPoint &point) const;
    // Limits the default thumb to the positions of the bounds that are set.
    void applyBound(qint64 bound, void (KestSliderThumb::*setLimit)(int));
    // After a new start or end time: the bounds and the time land on new positions.
    void remapRange();
    // After a new mapping: the time lands on its new position and becomes that position's time.
    void remapTime();
    // Brings the default thumb to the slider's value as far as its limits let it.
    void followValue();

    KestTimelineSlider *const q_ptr;
    QString styleTag;
    QStringList displayFormatList;
    qint64 startTime = 0;
    qint64 endTime = 0;
    qint64 leftBound = -1;
    qint64 rightBound = -1;
    qint64 time = 0;
    KestTimelineSlider::BoundingMode boundingMode = KestTimelineSlider::ScaleToBounds;
};
