#include "KestSliderMagneticPoint.h"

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
    return !slider->invertedAppearance();
}

} // namespace

KestSliderMagneticPoint::KestSliderMagneticPoint(QAbstractSlider *slider, int value, int radius)
    : QObject(slider)
    , m_slider(slider)
    , m_value(value)
    , m_radius(radius)
    , m_lastPosition(slider ? valueToPos(value) : 0)
{
    if (!slider)
        return;
    slider->installEventFilter(this);
    connect(slider, &QObject::destroyed, this, [this] { m_slider = nullptr; });
}

KestSliderMagneticPoint::~KestSliderMagneticPoint()
{
    if (m_slider)
        m_slider->removeEventFilter(this);
}

int KestSliderMagneticPoint::valueToPos(int value) const
{
    return QStyle::sliderPositionFromValue(m_slider->minimum(), m_slider->maximum(), value,
                                           span(m_slider), upsideDown(m_slider));
}

int KestSliderMagneticPoint::posToValue(int pos) const
{
    return QStyle::sliderValueFromPosition(m_slider->minimum(), m_slider->maximum(), pos,
                                           span(m_slider), upsideDown(m_slider));
}

bool KestSliderMagneticPoint::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_slider || watched != m_slider || event->type() != QEvent::MouseMove || !m_slider->isSliderDown()
        || !m_slider->hasFocus())
        return QObject::eventFilter(watched, event);

    const QPoint pointer = static_cast<QMouseEvent *>(event)->pos();
    const int p = isHorizontal(m_slider) ? pointer.x() : pointer.y();
    if (p == m_lastPosition)
        return true;

    // 64-bit arithmetic: pointer positions of a grabbed mouse are unbounded.
    const qint64 point = valueToPos(m_value);
    const bool near = point - m_radius <= p && p <= point + m_radius;
    const qint64 towardsPoint = point - p;
    const qint64 step = qint64(p) - m_lastPosition;
    const bool approaching = (towardsPoint > 0 && step > 0) || (towardsPoint < 0 && step < 0);
    bool snap = false;
    if (approaching)
        snap = near && m_armed;
    else
        m_armed = !near;
    m_lastPosition = p;

    if (!near)
        return false;
    m_slider->setSliderPosition(snap ? m_value : posToValue(p));
    return true;
}
