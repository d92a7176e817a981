/*
 * Makes a dragged slider stick at one chosen value when the pointer comes within a radius of it.
 * An event filter on the slider compares each mouse move with the previous one along the slider's
 * axis, in widget pixels. Inside the zone it sets the slider position itself and consumes the
 * move; outside, the slider handles the move.
 */
#include "KestSliderMagneticPoint.h"

#include "kestslidermagneticpoint_p.h"

#include <QAbstractSlider>
#include <QMouseEvent>
#include <QStyle>

namespace {

bool isHorizontal(const QAbstractSlider *slider)
{
    return slider->orientation() == Qt::Horizontal;
}

int span(const QAbstractSlider *slider)
{
    return isHorizontal(slider) ? slider->width() : slider->height();
}

// The direction in which QSlider draws the range, so that the capture zone and
// the followed position line up with the drawn handle.
bool upsideDown(const QAbstractSlider *slider)
{
    if (isHorizontal(slider))
        return slider->invertedAppearance() != (slider->layoutDirection() == Qt::RightToLeft);
    // Vertical positions grow downwards, so the minimum normally lies at the bottom: with range 0
    // to 100 and height 200, value 25 is at 150.
    return !slider->invertedAppearance();
}

} // namespace

// valueToPos() reads the slider member, so that member must be declared before lastPosition.
KestSliderMagneticPointPrivate::KestSliderMagneticPointPrivate(QAbstractSlider *slider, int value, int radius)
    : slider(slider)
    , value(value)
    , radius(radius)
    , lastPosition(slider ? valueToPos(value) : 0)
{
}

int KestSliderMagneticPointPrivate::valueToPos(int value) const
{
    return QStyle::sliderPositionFromValue(slider->minimum(), slider->maximum(), value, span(slider),
                                           upsideDown(slider));
}

int KestSliderMagneticPointPrivate::posToValue(int pos) const
{
    return QStyle::sliderValueFromPosition(slider->minimum(), slider->maximum(), pos, span(slider),
                                           upsideDown(slider));
}

KestSliderMagneticPoint::KestSliderMagneticPoint(QAbstractSlider *slider, int value, int radius)
    : QObject(slider)
    , d_ptr(new KestSliderMagneticPointPrivate(slider, value, radius))
{
    if (!slider)
        return;
    slider->installEventFilter(this);
    // The slider is also the parent, and destroyed() comes before children are deleted, so the
    // destructor then finds null and leaves the dying slider alone.
    connect(slider, &QObject::destroyed, this, [this] { d_func()->slider = nullptr; });
}

KestSliderMagneticPoint::~KestSliderMagneticPoint()
{
    Q_D(KestSliderMagneticPoint);
    if (d->slider)
        d->slider->removeEventFilter(this);
}

bool KestSliderMagneticPoint::eventFilter(QObject *watched, QEvent *event)
{
    Q_D(KestSliderMagneticPoint);
    if (!d->slider || watched != d->slider || event->type() != QEvent::MouseMove || !d->slider->isSliderDown()
        || !d->slider->hasFocus())
        return QObject::eventFilter(watched, event);

    const QPoint pointer = static_cast<QMouseEvent *>(event)->pos();
    const int p = isHorizontal(d->slider) ? pointer.x() : pointer.y();
    if (p == d->lastPosition)
        return true;

    // 64-bit arithmetic: pointer positions of a grabbed mouse are unbounded.
    const qint64 point = d->valueToPos(d->value);
    const bool near = point - d->radius <= p && p <= point + d->radius;
    const qint64 towardsPoint = point - p;
    const qint64 step = qint64(p) - d->lastPosition;
    const bool approaching = (towardsPoint > 0 && step > 0) || (towardsPoint < 0 && step < 0);
    bool snap = false;
    if (approaching)
        snap = near && d->armed;
    else
        d->armed = !near;
    d->lastPosition = p;

    if (!near)
        return false;
    d->slider->setSliderPosition(snap ? d->value : d->posToValue(p));
    return true;
}
