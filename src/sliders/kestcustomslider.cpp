#include "KestCustomSlider.h"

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
{
}

KestCustomSlider::~KestCustomSlider() = default;

bool KestCustomSlider::editableInFocus() const
{
    return m_editableInFocus;
}

void KestCustomSlider::setEditableInFocus(bool on)
{
    m_editableInFocus = on;
    KestFocusGatedWheel::applyFocusPolicy(this, on, m_wheelFocusDropped);
    if (on)
        installFilter();
    else
        removeFilter();
}

void KestCustomSlider::wheelEvent(QWheelEvent *event)
{
    if (KestFocusGatedWheel::admits(this, m_editableInFocus, event))
        QSlider::wheelEvent(event);
}

void KestCustomSlider::installFilter()
{
    if (!m_filter)
        m_filter = new Filter(this);
    installEventFilter(m_filter);
}

void KestCustomSlider::removeFilter()
{
    if (!m_filter)
        return;
    removeEventFilter(m_filter);
    // The removed filter stays an inert child; a later install makes a fresh one.
    m_filter = nullptr;
}
