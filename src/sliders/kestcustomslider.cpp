#include "KestCustomSlider.h"

#include "kestcustomslider_p.h"
#include "kestfocusgatedwheel_p.h"

#include <QEvent>
#include <QWheelEvent>

namespace {

// Drops wheel events that push against the end of the slider's range, so that a
// touchpad's high-resolution scrolling does not reach the slider there.
class Filter : public QObject
{
public:
    explicit Filter(QSlider *slider)
        : QObject(slider)
        , m_slider(slider)
    {
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Wheel)
            return QObject::eventFilter(watched, event);
        const int position = m_slider->sliderPosition();
        const double delta = static_cast<QWheelEvent *>(event)->pixelDelta().y();
        // Pushing past an end: the slider never sees the event, and it is marked
        // ignored so that the surrounding page scrolls; Qt 6 delivers wheel events
        // accepted, where Qt 5 delivered them ignored.
        if ((position == m_slider->minimum() && delta < 0) || (position == m_slider->maximum() && delta > 0)) {
            event->ignore();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QSlider *m_slider;
};

} // namespace

KestCustomSlider::KestCustomSlider(QWidget *parent)
    : QSlider(parent)
    , d_ptr(new KestCustomSliderPrivate(this))
{
}

KestCustomSlider::~KestCustomSlider() = default;

bool KestCustomSlider::editableInFocus() const
{
    Q_D(const KestCustomSlider);
    return d->editableInFocus;
}

void KestCustomSlider::setEditableInFocus(bool on)
{
    Q_D(KestCustomSlider);
    d->editableInFocus = on;
    KestFocusGatedWheel::applyFocusPolicy(this, on, d->wheelFocusDropped);
    if (on)
        d->installFilter();
    else
        d->removeFilter();
}

void KestCustomSlider::wheelEvent(QWheelEvent *event)
{
    Q_D(KestCustomSlider);
    if (KestFocusGatedWheel::admits(this, d->editableInFocus, event))
        QSlider::wheelEvent(event);
}

void KestCustomSliderPrivate::installFilter()
{
    Q_Q(KestCustomSlider);
    if (!filter)
        filter = new Filter(q);
    q->installEventFilter(filter);
}

void KestCustomSliderPrivate::removeFilter()
{
    Q_Q(KestCustomSlider);
    if (!filter)
        return;
    q->removeEventFilter(filter);
    // The removed filter stays an inert child; a later install makes a fresh one.
    filter = nullptr;
}
