#include "KestSliderThumb.h"

#include "KestSlider.h"
#include "kestlook_p.h"
#include "kestslidergroove_p.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QPointer>
#include <QSignalBlocker>
#include <QStyle>
#include <QWheelEvent>

#include <limits>
#include <utility>

namespace {

// A thumb looks like the slider handle of the style unless a sheet styles thumbs: then
// it is the tool button it is, as the sheet dresses it. A generic QToolButton rule of a
// theme does not count, or every theme would turn the thumbs into flat buttons.
bool styledAsButton(const QWidget *thumb)
{
    static const QRegularExpression thumbRules(QStringLiteral("\\bKestSliderThumb\\b"));
    return !thumb->styleSheet().isEmpty() || KestLook::reaches(thumb->parentWidget(), thumbRules);
}

} // namespace

KestSliderThumb::KestSliderThumb(KestSlider *parent)
    : QToolButton(parent)
    , m_slider(parent)
    , m_pressPosition(-1, -1)
    , m_pressed(false)
    , m_dragging(false)
    , m_value(parent ? parent->minimum() : 0)
    , m_maximum(std::numeric_limits<int>::max())
    , m_minimum(std::numeric_limits<int>::min())
    , m_zOrder(0)
    , m_pointOffset(7)
    , m_parentMargin(0)
    , m_isSelectable(true)
    , m_isDraggable(true)
    , m_isPositionable(true)
    , m_isMovableByMouseWheel(true)
    , m_isMovableByKeyboard(true)
{
    setAttribute(Qt::WA_MouseTracking, true);
    setFixedHeight(14);
    setFixedWidth(14);
    setCheckable(true);
    Q_ASSERT_X(parent, "KestSliderThumb::KestSliderThumb", "the slider must not be null");
}

KestSliderThumb::~KestSliderThumb()
{
    releaseFollowers();
}

void KestSliderThumb::releaseFollowers()
{
    const QVector<KestMagnetSliderThumbPoint *> followers = std::exchange(m_followers, {});
    for (KestMagnetSliderThumbPoint *point : followers)
        point->thumbGone();
}

bool KestSliderThumb::event(QEvent *event)
{
    // The one event that deletes the thumb: nothing may touch it afterwards.
    if (event->type() == QEvent::DeferredDelete)
        return QToolButton::event(event);
    ++m_delivering;
    const bool handled = QToolButton::event(event);
    --m_delivering;
    return handled;
}

QString KestSliderThumb::name() const
{
    return m_name;
}

void KestSliderThumb::setName(const QString &name)
{
    m_name = name;
    // Readers name the thumb by its name unless the application gave it an accessible one.
    if (accessibleName().isEmpty()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

QString KestSliderThumb::styleTag() const
{
    return m_styleTag;
}

void KestSliderThumb::setStyleTag(const QString &tag)
{
    if (m_styleTag == tag)
        return;
    m_styleTag = tag;
    repolish();
}

bool KestSliderThumb::isSelectable() const
{
    return m_isSelectable;
}

void KestSliderThumb::setIsSelectable(bool selectable)
{
    m_isSelectable = selectable;
}

bool KestSliderThumb::isDraggable() const
{
    return m_isDraggable;
}

void KestSliderThumb::setIsDraggable(bool draggable)
{
    m_isDraggable = draggable;
}

int KestSliderThumb::pointOffset() const
{
    return m_pointOffset;
}

void KestSliderThumb::setPointOffset(int offset)
{
    if (m_pointOffset == offset)
        return;
    m_pointOffset = offset;
    setValue(m_value);
}

int KestSliderThumb::parentMargin() const
{
    return m_parentMargin;
}

void KestSliderThumb::setParentMargin(int margin)
{
    if (m_parentMargin == margin)
        return;
    m_parentMargin = margin;
    setValue(m_value);
}

int KestSliderThumb::zOrder() const
{
    return m_zOrder;
}

void KestSliderThumb::setZOrder(int zOrder)
{
    if (m_zOrder == zOrder)
        return;
    m_zOrder = zOrder;
    relayout();
}

int KestSliderThumb::value() const
{
    return m_value;
}

int KestSliderThumb::boundedValue(int value) const
{
    if (m_slider)
        value = qBound(m_slider->minimum(), value, m_slider->maximum());
    // The thumb's own range wins where the two do not overlap.
    return qMin(m_maximum, qMax(value, m_minimum));
}

void KestSliderThumb::setValue(int value)
{
    const int old = m_value;
    m_value = boundedValue(value);
    if (m_slider)
        m_slider->moveThumbTo(this, m_value);
    if (m_value != old) {
        QAccessibleValueChangeEvent event(this, m_value);
        QAccessible::updateAccessibility(&event);
        emit valueChanged(m_value);
    }
}

int KestSliderThumb::minimum() const
{
    return m_minimum;
}

void KestSliderThumb::setMinimum(int minimum)
{
    if (m_minimum == minimum)
        return;
    m_minimum = minimum;
    setValue(m_value);
}

int KestSliderThumb::maximum() const
{
    return m_maximum;
}

void KestSliderThumb::setMaximum(int maximum)
{
    if (m_maximum == maximum)
        return;
    m_maximum = maximum;
    setValue(m_value);
}

bool KestSliderThumb::isPositionable() const
{
    return m_isPositionable;
}

void KestSliderThumb::setIsPositionable(bool positionable)
{
    m_isPositionable = positionable;
}

bool KestSliderThumb::isMovableByKeyboard() const
{
    return m_isMovableByKeyboard;
}

void KestSliderThumb::setIsMovableByKeyboard(bool movable)
{
    m_isMovableByKeyboard = movable;
}

bool KestSliderThumb::isMovableByMouseWheel() const
{
    return m_isMovableByMouseWheel;
}

void KestSliderThumb::setIsMovableByMouseWheel(bool movable)
{
    m_isMovableByMouseWheel = movable;
}

KestMagnet &KestSliderThumb::magnet()
{
    if (!m_magnet)
        m_magnet = std::make_unique<KestMagnet>(m_value);
    return *m_magnet;
}

QSize KestSliderThumb::minimalSizeHint() const
{
    return QSize(1, 1);
}

template<typename Handler>
void KestSliderThumb::withoutToggling(Handler handler)
{
    const bool checked = isChecked();
    {
        const QSignalBlocker blocker(this);
        setCheckable(false);
    }
    handler();
    const QSignalBlocker blocker(this);
    setCheckable(true);
    setChecked(checked);
}

void KestSliderThumb::mousePressEvent(QMouseEvent *event)
{
    setUpdatesEnabled(false);
    withoutToggling([this, event] {
        if (m_isDraggable) {
            m_pressed = true;
            m_pressPosition = event->pos();
        }
        QToolButton::mousePressEvent(event);
    });
    setUpdatesEnabled(true);
}

void KestSliderThumb::mouseReleaseEvent(QMouseEvent *event)
{
    setUpdatesEnabled(false);
    m_pressPosition = QPoint(-1, -1);
    withoutToggling([this, event] { QToolButton::mouseReleaseEvent(event); });
    if (!m_dragging && m_isSelectable)
        setChecked(!isChecked());
    if (m_dragging)
        emit dragFinished();
    m_pressed = m_dragging = false;
    setUpdatesEnabled(true);
}

void KestSliderThumb::mouseMoveEvent(QMouseEvent *event)
{
    // With mouse tracking on, moves without a press arrive here too.
    if (!m_pressed || !m_slider) {
        event->ignore();
        return;
    }
    if (!m_dragging)
        emit dragStarted();
    m_dragging = true;
    // A slot of dragStarted() may have removed the thumb from its slider.
    if (!m_slider) {
        event->accept();
        return;
    }

    // Where the marking point would lie, in slider coordinates, if the thumb followed the pointer.
    const QPoint point = mapToParent(event->pos()) + QPoint(m_pointOffset, m_pointOffset) - m_pressPosition;
    moveAsDragged(m_slider->pointToValue(point));

    QAbstractButton::mouseMoveEvent(event);
    event->accept();
}

void KestSliderThumb::wheelEvent(QWheelEvent *event)
{
    if (isChecked() && m_isMovableByMouseWheel) {
        emit stepped(event->angleDelta().y());
        event->accept();
    }
}

void KestSliderThumb::keyPressEvent(QKeyEvent *event)
{
    const bool control = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Left:
    case Qt::Key_Down:
        if (control && m_slider) {
            const bool forward = event->key() == Qt::Key_Right || event->key() == Qt::Key_Up;
            m_slider->selectNeighbourThumb(this, forward);
            event->accept();
            return;
        }
        break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Handled here rather than by the base button, whose press and release would
        // toggle a thumb that is not selectable, and stick down when the slider forwards the key.
        if (m_isSelectable)
            setChecked(!isChecked());
        event->accept();
        return;
    case Qt::Key_Escape:
        if (isChecked()) {
            setChecked(false);
            event->accept();
            return;
        }
        break;
    default:
        break;
    }

    if (m_isMovableByKeyboard) {
        // An application that answers stepped() keeps full control of the arrows.
        static const QMetaMethod steppedSignal = QMetaMethod::fromSignal(&KestSliderThumb::stepped);
        const bool answered = isSignalConnected(steppedSignal);
        // A thumb taken off its slider has no steps of its own.
        const int single = m_slider ? m_slider->singleStep() : 0;
        const int page = m_slider ? m_slider->pageStep() : 0;
        int delta = 0;
        switch (event->key()) {
        case Qt::Key_Up:
        case Qt::Key_Right:
            if (answered) {
                emit stepped(120);
                event->accept();
                return;
            }
            delta = single;
            break;
        case Qt::Key_Down:
        case Qt::Key_Left:
            if (answered) {
                emit stepped(-120);
                event->accept();
                return;
            }
            delta = -single;
            break;
        case Qt::Key_PageUp:
            delta = answered ? 0 : page;
            break;
        case Qt::Key_PageDown:
            delta = answered ? 0 : -page;
            break;
        default:
            break;
        }
        if (delta != 0) {
            stepAsDragged(delta);
            event->accept();
            return;
        }
    }
    event->ignore();
    QAbstractButton::keyPressEvent(event);
}

void KestSliderThumb::paintEvent(QPaintEvent *event)
{
    // A thumb made without a slider has no handle to look like.
    if (!m_slider || styledAsButton(this)) {
        QToolButton::paintEvent(event);
        return;
    }
    KestSliderGroove::HandleState state;
    state.orientation = m_slider->orientation();
    state.enabled = isEnabled();
    state.hovered = underMouse();
    state.down = isDown();
    state.checked = isChecked();
    state.focused = hasFocus();
    QPainter painter(this);
    KestSliderGroove &groove = *m_slider->m_groove;
    groove.drawHandle(painter, rect(), groove.lookPalette(this, m_slider), state);
}

void KestSliderThumb::focusInEvent(QFocusEvent *event)
{
    QToolButton::focusInEvent(event);
    // The slider draws the focus frame around its focused thumb.
    if (m_slider)
        m_slider->update();
}

void KestSliderThumb::focusOutEvent(QFocusEvent *event)
{
    QToolButton::focusOutEvent(event);
    if (m_slider)
        m_slider->update();
}

void KestSliderThumb::moveAsDragged(int value)
{
    if (m_magnet)
        value = m_magnet->moveTo(value);
    setValue(m_slider ? m_slider->correctStickValue(this, value) : value);
}

void KestSliderThumb::stepAsDragged(int delta)
{
    // A magnet or the stick holds the thumb while the target stays within its catch; a
    // pointer gets out by moving on, so a key pushes the target on as well. The catch
    // distances are small: a few hundred steps is far past any sensible one.
    constexpr int MaximumPushes = 256;
    // A slot of valueChanged() may take the thumb away.
    const QPointer<KestSliderThumb> alive(this);
    const int start = m_value;
    qint64 target = m_value;
    for (int push = 0; push < MaximumPushes && m_value == start; ++push) {
        target += delta;
        const int bounded = boundedValue(int(qBound(qint64(std::numeric_limits<int>::min()), target,
                                                    qint64(std::numeric_limits<int>::max()))));
        moveAsDragged(bounded);
        if (!alive || bounded != target)
            break;
    }
}

void KestSliderThumb::relayout()
{
    if (m_slider)
        m_slider->restackThumb(this);
}

void KestSliderThumb::repolish()
{
    style()->unpolish(this);
    style()->polish(this);
}

KestMagnetSliderThumbPoint::KestMagnetSliderThumbPoint(KestSliderThumb &thumb)
{
    follow(&thumb);
}

KestMagnetSliderThumbPoint::KestMagnetSliderThumbPoint(const KestMagnetSliderThumbPoint &other)
    : KestMagnetAbstractPoint(other)
    , m_lastValue(other.m_lastValue)
{
    follow(other.m_thumb);
}

KestMagnetSliderThumbPoint::KestMagnetSliderThumbPoint(KestMagnetSliderThumbPoint &&other)
    : KestMagnetSliderThumbPoint(static_cast<const KestMagnetSliderThumbPoint &>(other))
{
}

KestMagnetSliderThumbPoint::~KestMagnetSliderThumbPoint()
{
    if (m_thumb)
        m_thumb->m_followers.removeOne(this);
}

void KestMagnetSliderThumbPoint::follow(KestSliderThumb *thumb)
{
    m_thumb = thumb;
    if (m_thumb)
        m_thumb->m_followers.append(this);
}

void KestMagnetSliderThumbPoint::thumbGone()
{
    m_lastValue = m_thumb->m_value;
    m_thumb = nullptr;
    detachFromMagnets();
}

int KestMagnetSliderThumbPoint::position() const
{
    return m_thumb ? m_thumb->value() : m_lastValue;
}
