#include "KestSliderThumb.h"

#include "KestSlider.h"
#include "kestlook_p.h"
#include "kestmagnet_p.h"
#include "kestslider_p.h"
#include "kestslidergroove_p.h"
#include "kestsliderthumb_p.h"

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

KestSliderThumbPrivate::KestSliderThumbPrivate(KestSliderThumb *q, KestSlider *slider)
    : q_ptr(q)
    , slider(slider)
    , value(slider ? slider->minimum() : 0)
{
}

KestSliderThumb::KestSliderThumb(KestSlider *parent)
    : QToolButton(parent)
    , d_ptr(new KestSliderThumbPrivate(this, parent))
{
    setAttribute(Qt::WA_MouseTracking, true);
    setFixedHeight(14);
    setFixedWidth(14);
    setCheckable(true);
    Q_ASSERT_X(parent, "KestSliderThumb::KestSliderThumb", "the slider must not be null");
}

KestSliderThumb::~KestSliderThumb()
{
    Q_D(KestSliderThumb);
    d->releaseFollowers();
}

void KestSliderThumbPrivate::releaseFollowers()
{
    const QVector<KestMagnetSliderThumbPoint *> gone = std::exchange(followers, {});
    for (KestMagnetSliderThumbPoint *point : gone)
        KestMagnetSliderThumbPointPrivate::get(point)->thumbGone(point);
}

bool KestSliderThumb::event(QEvent *event)
{
    Q_D(KestSliderThumb);
    // The one event that deletes the thumb: nothing may touch it afterwards.
    if (event->type() == QEvent::DeferredDelete)
        return QToolButton::event(event);
    if (event->type() == QEvent::ZOrderChange && d->slider)
        KestSliderPrivate::get(d->slider)->thumbRestacked();
    ++d->delivering;
    const bool handled = QToolButton::event(event);
    --d->delivering;
    return handled;
}

QString KestSliderThumb::name() const
{
    Q_D(const KestSliderThumb);
    return d->name;
}

void KestSliderThumb::setName(const QString &name)
{
    Q_D(KestSliderThumb);
    d->name = name;
    // Readers name the thumb by its name unless the application gave it an accessible one.
    // With none listening, Qt would still build the thumb's interface for the event.
    if (QAccessible::isActive() && accessibleName().isEmpty()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

QString KestSliderThumb::styleTag() const
{
    Q_D(const KestSliderThumb);
    return d->styleTag;
}

void KestSliderThumb::setStyleTag(const QString &tag)
{
    Q_D(KestSliderThumb);
    if (d->styleTag == tag)
        return;
    d->styleTag = tag;
    d->repolish();
}

bool KestSliderThumb::isSelectable() const
{
    Q_D(const KestSliderThumb);
    return d->isSelectable;
}

void KestSliderThumb::setIsSelectable(bool selectable)
{
    Q_D(KestSliderThumb);
    d->isSelectable = selectable;
}

bool KestSliderThumb::isDraggable() const
{
    Q_D(const KestSliderThumb);
    return d->isDraggable;
}

void KestSliderThumb::setIsDraggable(bool draggable)
{
    Q_D(KestSliderThumb);
    d->isDraggable = draggable;
}

int KestSliderThumb::pointOffset() const
{
    Q_D(const KestSliderThumb);
    return d->pointOffset;
}

void KestSliderThumb::setPointOffset(int offset)
{
    Q_D(KestSliderThumb);
    if (d->pointOffset == offset)
        return;
    d->pointOffset = offset;
    setValue(d->value);
}

int KestSliderThumb::parentMargin() const
{
    Q_D(const KestSliderThumb);
    return d->parentMargin;
}

void KestSliderThumb::setParentMargin(int margin)
{
    Q_D(KestSliderThumb);
    if (d->parentMargin == margin)
        return;
    d->parentMargin = margin;
    setValue(d->value);
}

int KestSliderThumb::zOrder() const
{
    Q_D(const KestSliderThumb);
    return d->zOrder;
}

void KestSliderThumb::setZOrder(int zOrder)
{
    Q_D(KestSliderThumb);
    if (d->zOrder == zOrder)
        return;
    d->zOrder = zOrder;
    d->relayout();
}

int KestSliderThumb::value() const
{
    Q_D(const KestSliderThumb);
    return d->value;
}

int KestSliderThumbPrivate::boundedValue(int value) const
{
    if (slider)
        value = qBound(slider->minimum(), value, slider->maximum());
    // The thumb's own range wins where the two do not overlap.
    return qMin(maximum, qMax(value, minimum));
}

void KestSliderThumb::setValue(int value)
{
    Q_D(KestSliderThumb);
    const int old = d->value;
    d->value = d->boundedValue(value);
    if (d->slider)
        d->slider->moveThumbTo(this, d->value);
    if (d->value != old) {
        if (QAccessible::isActive()) {
            QAccessibleValueChangeEvent event(this, d->value);
            QAccessible::updateAccessibility(&event);
        }
        emit valueChanged(d->value);
    }
}

int KestSliderThumb::minimum() const
{
    Q_D(const KestSliderThumb);
    return d->minimum;
}

void KestSliderThumb::setMinimum(int minimum)
{
    Q_D(KestSliderThumb);
    if (d->minimum == minimum)
        return;
    d->minimum = minimum;
    setValue(d->value);
}

int KestSliderThumb::maximum() const
{
    Q_D(const KestSliderThumb);
    return d->maximum;
}

void KestSliderThumb::setMaximum(int maximum)
{
    Q_D(KestSliderThumb);
    if (d->maximum == maximum)
        return;
    d->maximum = maximum;
    setValue(d->value);
}

bool KestSliderThumb::isPositionable() const
{
    Q_D(const KestSliderThumb);
    return d->isPositionable;
}

void KestSliderThumb::setIsPositionable(bool positionable)
{
    Q_D(KestSliderThumb);
    d->isPositionable = positionable;
}

bool KestSliderThumb::isMovableByKeyboard() const
{
    Q_D(const KestSliderThumb);
    return d->isMovableByKeyboard;
}

void KestSliderThumb::setIsMovableByKeyboard(bool movable)
{
    Q_D(KestSliderThumb);
    d->isMovableByKeyboard = movable;
}

bool KestSliderThumb::isMovableByMouseWheel() const
{
    Q_D(const KestSliderThumb);
    return d->isMovableByMouseWheel;
}

void KestSliderThumb::setIsMovableByMouseWheel(bool movable)
{
    Q_D(KestSliderThumb);
    d->isMovableByMouseWheel = movable;
}

KestMagnet &KestSliderThumb::magnet()
{
    Q_D(KestSliderThumb);
    if (!d->magnet)
        d->magnet = std::make_unique<KestMagnet>(d->value);
    return *d->magnet;
}

QSize KestSliderThumb::minimalSizeHint() const
{
    return QSize(1, 1);
}

void KestSliderThumb::mousePressEvent(QMouseEvent *event)
{
    Q_D(KestSliderThumb);
    setUpdatesEnabled(false);
    d->withoutToggling([this, d, event] {
        if (d->isDraggable) {
            d->pressed = true;
            d->pressPosition = event->pos();
        }
        QToolButton::mousePressEvent(event);
    });
    setUpdatesEnabled(true);
}

void KestSliderThumb::mouseReleaseEvent(QMouseEvent *event)
{
    Q_D(KestSliderThumb);
    setUpdatesEnabled(false);
    d->pressPosition = QPoint(-1, -1);
    d->withoutToggling([this, event] { QToolButton::mouseReleaseEvent(event); });
    if (!d->dragging && d->isSelectable)
        setChecked(!isChecked());
    if (d->dragging)
        emit dragFinished();
    d->pressed = d->dragging = false;
    setUpdatesEnabled(true);
}

void KestSliderThumb::mouseMoveEvent(QMouseEvent *event)
{
    Q_D(KestSliderThumb);
    // With mouse tracking on, moves without a press arrive here too.
    if (!d->pressed || !d->slider) {
        event->ignore();
        return;
    }
    if (!d->dragging)
        emit dragStarted();
    d->dragging = true;
    // A slot of dragStarted() may have removed the thumb from its slider.
    if (!d->slider) {
        event->accept();
        return;
    }

    // Where the marking point would lie, in slider coordinates, if the thumb followed the pointer.
    const QPoint point = mapToParent(event->pos()) + QPoint(d->pointOffset, d->pointOffset) - d->pressPosition;
    d->moveAsDragged(d->slider->pointToValue(point));

    QAbstractButton::mouseMoveEvent(event);
    event->accept();
}

void KestSliderThumb::wheelEvent(QWheelEvent *event)
{
    Q_D(KestSliderThumb);
    if (isChecked() && d->isMovableByMouseWheel) {
        emit stepped(event->angleDelta().y());
        event->accept();
    }
}

void KestSliderThumb::keyPressEvent(QKeyEvent *event)
{
    Q_D(KestSliderThumb);
    const bool control = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Left:
    case Qt::Key_Down:
        if (control && d->slider) {
            const bool forward = event->key() == Qt::Key_Right || event->key() == Qt::Key_Up;
            KestSliderPrivate::get(d->slider)->selectNeighbourThumb(this, forward);
            event->accept();
            return;
        }
        break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Handled here rather than by the base button, whose press and release would
        // toggle a thumb that is not selectable, and stick down when the slider forwards the key.
        if (d->isSelectable)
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

    if (d->isMovableByKeyboard) {
        // An application that answers stepped() keeps full control of the arrows.
        static const QMetaMethod steppedSignal = QMetaMethod::fromSignal(&KestSliderThumb::stepped);
        const bool answered = isSignalConnected(steppedSignal);
        // A thumb taken off its slider has no steps of its own.
        const int single = d->slider ? d->slider->singleStep() : 0;
        const int page = d->slider ? d->slider->pageStep() : 0;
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
            d->stepAsDragged(delta);
            event->accept();
            return;
        }
    }
    event->ignore();
    QAbstractButton::keyPressEvent(event);
}

void KestSliderThumb::paintEvent(QPaintEvent *event)
{
    Q_D(KestSliderThumb);
    // A thumb made without a slider has no handle to look like.
    if (!d->slider || styledAsButton(this)) {
        QToolButton::paintEvent(event);
        return;
    }
    KestSliderGroove::HandleState state;
    state.orientation = d->slider->orientation();
    state.enabled = isEnabled();
    state.hovered = underMouse();
    state.down = isDown();
    state.checked = isChecked();
    state.focused = hasFocus();
    QPainter painter(this);
    KestSliderGroove &groove = *KestSliderPrivate::get(d->slider)->groove;
    groove.drawHandle(painter, rect(), groove.lookPalette(this, d->slider), state);
}

void KestSliderThumb::focusInEvent(QFocusEvent *event)
{
    Q_D(KestSliderThumb);
    QToolButton::focusInEvent(event);
    // The slider draws the focus frame around its focused thumb.
    if (d->slider)
        d->slider->update();
}

void KestSliderThumb::focusOutEvent(QFocusEvent *event)
{
    Q_D(KestSliderThumb);
    QToolButton::focusOutEvent(event);
    if (d->slider)
        d->slider->update();
}

void KestSliderThumbPrivate::moveAsDragged(int value)
{
    Q_Q(KestSliderThumb);
    if (magnet)
        value = magnet->moveTo(value);
    q->setValue(slider ? slider->correctStickValue(q, value) : value);
}

void KestSliderThumbPrivate::stepAsDragged(int delta)
{
    // A magnet or the stick holds the thumb while the target stays within its catch; a
    // pointer gets out by moving on, so a key pushes the target on as well. The catch
    // distances are small: a few hundred steps is far past any sensible one.
    constexpr int MaximumPushes = 256;
    // A slot of valueChanged() may take the thumb away.
    const QPointer<KestSliderThumb> alive(q_func());
    const int start = value;
    qint64 target = value;
    for (int push = 0; push < MaximumPushes && value == start; ++push) {
        target += delta;
        const int bounded = boundedValue(int(qBound(qint64(std::numeric_limits<int>::min()), target,
                                                    qint64(std::numeric_limits<int>::max()))));
        moveAsDragged(bounded);
        if (!alive || bounded != target)
            break;
    }
}

void KestSliderThumbPrivate::relayout()
{
    Q_Q(KestSliderThumb);
    if (slider)
        KestSliderPrivate::get(slider)->restackThumb(q);
}

void KestSliderThumbPrivate::repolish()
{
    Q_Q(KestSliderThumb);
    q->style()->unpolish(q);
    q->style()->polish(q);
}

KestMagnetSliderThumbPoint::KestMagnetSliderThumbPoint(KestSliderThumb &thumb)
    : d_ptr(new KestMagnetSliderThumbPointPrivate)
{
    Q_D(KestMagnetSliderThumbPoint);
    d->follow(this, &thumb);
}

KestMagnetSliderThumbPoint::KestMagnetSliderThumbPoint(const KestMagnetSliderThumbPoint &other)
    : KestMagnetAbstractPoint(other)
    , d_ptr(new KestMagnetSliderThumbPointPrivate)
{
    Q_D(KestMagnetSliderThumbPoint);
    d->lastValue = other.d_ptr->lastValue;
    d->follow(this, other.d_ptr->thumb);
}

KestMagnetSliderThumbPoint::KestMagnetSliderThumbPoint(KestMagnetSliderThumbPoint &&other)
    : KestMagnetSliderThumbPoint(static_cast<const KestMagnetSliderThumbPoint &>(other))
{
}

KestMagnetSliderThumbPoint::~KestMagnetSliderThumbPoint()
{
    Q_D(KestMagnetSliderThumbPoint);
    if (d->thumb)
        KestSliderThumbPrivate::get(d->thumb)->followers.removeOne(this);
}

void KestMagnetSliderThumbPointPrivate::follow(KestMagnetSliderThumbPoint *point, KestSliderThumb *followed)
{
    thumb = followed;
    if (thumb)
        KestSliderThumbPrivate::get(thumb)->followers.append(point);
}

void KestMagnetSliderThumbPointPrivate::thumbGone(KestMagnetSliderThumbPoint *point)
{
    lastValue = KestSliderThumbPrivate::get(thumb)->value;
    thumb = nullptr;
    KestMagnetAbstractPointPrivate::get(point)->detach(point);
}

int KestMagnetSliderThumbPoint::position() const
{
    Q_D(const KestMagnetSliderThumbPoint);
    return d->thumb ? d->thumb->value() : d->lastValue;
}
