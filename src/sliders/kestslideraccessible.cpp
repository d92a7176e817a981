/*
 * Answers accessibility queries about the slider widgets by reading the live widget on every call,
 * so no adapter holds a value or range that could go stale. A shared base exposes the value
 * interface, and each concrete adapter casts widget() back to its own slider class, so an adapter
 * must be created for a widget of exactly that kind. Writes go through the widget's own setters,
 * except for the thumb, which is moved along the drag path or by key events. The slider adapter
 * offers its thumbs as children ordered by value, and the timeline adapter builds on it, replacing
 * slider positions with times.
 */
#include "kestslideraccessible_p.h"

#include "KestDoubleSlider.h"
#include "KestSlider.h"
#include "KestSliderButton.h"
#include "KestSliderThumb.h"
#include "KestTimelineSlider.h"
#include "kestslider_p.h"
#include "kestsliderbutton_p.h"
#include "kestsliderthumb_p.h"
#include "kesttimeformat_p.h"

#include <QCoreApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QSlider>

#include <algorithm>
#include <limits>

namespace {

// A key press as the user would make it, so that actions follow the keyboard's rules.
void pressKey(QWidget *widget, int key)
{
    // sendEvent() delivers at once and takes no ownership, so the events can live on the stack,
    // and the press has been handled before the release is sent.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &release);
}

// Prepending in reverse leaves the increase action first, then decrease, then the names passed in.
QStringList withValueActions(QStringList names)
{
    names.prepend(QAccessibleActionInterface::decreaseAction());
    names.prepend(QAccessibleActionInterface::increaseAction());
    return names;
}

} // namespace

KestValueAccessible::KestValueAccessible(QWidget *widget, QAccessible::Role role)
    : QAccessibleWidget(widget, role)
{
}

// The value interface is a second base class, at its own address inside the object. The cast to it
// must come before the conversion to void pointer, because the caller turns the result straight
// back into a QAccessibleValueInterface. Other interface types are left to QAccessibleWidget.
void *KestValueAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

KestSliderThumbAccessible::KestSliderThumbAccessible(QWidget *widget)
    : KestValueAccessible(widget, QAccessible::Slider)
{
}

KestSliderThumb *KestSliderThumbAccessible::thumb() const
{
    return static_cast<KestSliderThumb *>(widget());
}

// An accessible name set on the widget wins; without one the thumb's own name is read out, so
// thumbs on the same slider can be told apart.
QString KestSliderThumbAccessible::text(QAccessible::Text t) const
{
    switch (t) {
    case QAccessible::Name:
        return widget()->accessibleName().isEmpty() ? thumb()->name() : widget()->accessibleName();
    case QAccessible::Value:
        return QString::number(thumb()->value());
    default:
        return QAccessibleWidget::text(t);
    }
}

QAccessible::State KestSliderThumbAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.selectable = thumb()->isSelectable();
    state.checkable = thumb()->isSelectable();
    // One flag feeds both states, so checked and selected can't disagree.
    state.checked = state.selected = thumb()->isChecked();
    return state;
}

QStringList KestSliderThumbAccessible::actionNames() const
{
    return withValueActions(QAccessibleWidget::actionNames());
}

void KestSliderThumbAccessible::doAction(const QString &actionName)
{
    if (actionName == increaseAction())
        pressKey(thumb(), Qt::Key_Up);
    else if (actionName == decreaseAction())
        pressKey(thumb(), Qt::Key_Down);
    else
        QAccessibleWidget::doAction(actionName);
}

QVariant KestSliderThumbAccessible::currentValue() const
{
    return thumb()->value();
}

// A variant that doesn't convert to int counts as 0.
void KestSliderThumbAccessible::setCurrentValue(const QVariant &value)
{
    KestSliderThumbPrivate::get(thumb())->moveAsDragged(value.toInt());
}

QVariant KestSliderThumbAccessible::maximumValue() const
{
    // The limit is found by asking where the largest int would end up, so it comes from the
    // thumb's own bounding and not from the slider's maximum(). The minimum is found the same way
    // from the other end.
    return KestSliderThumbPrivate::get(thumb())->boundedValue(std::numeric_limits<int>::max());
}

QVariant KestSliderThumbAccessible::minimumValue() const
{
    return KestSliderThumbPrivate::get(thumb())->boundedValue(std::numeric_limits<int>::min());
}

QVariant KestSliderThumbAccessible::minimumStepSize() const
{
    // The thumb may have no slider, in which case the step is 1.
    const KestSlider *slider = KestSliderThumbPrivate::get(thumb())->slider;
    return slider ? slider->singleStep() : 1;
}

KestSliderAccessible::KestSliderAccessible(QWidget *widget)
    : KestValueAccessible(widget, QAccessible::Slider)
{
}

KestSlider *KestSliderAccessible::slider() const
{
    return static_cast<KestSlider *>(widget());
}

QString KestSliderAccessible::text(QAccessible::Text t) const
{
    // Goes through the virtual currentValue(), so a subclass that overrides it changes this text
    // as well.
    if (t == QAccessible::Value)
        return currentValue().toString();
    return QAccessibleWidget::text(t);
}

int KestSliderAccessible::childCount() const
{
    // Counts the thumb map, not the child widgets, so that the count matches the indexes child()
    // accepts.
    return int(KestSliderPrivate::get(slider())->thumbs.size());
}

QAccessibleInterface *KestSliderAccessible::child(int index) const
{
    // The order is worked out on each call, so an index holds only until a thumb's value changes.
    // With a at 30, b at 10 and c at 30, the children are b, a, c; index 3 gives null.
    const std::vector<KestSliderThumb *> thumbs = KestSliderPrivate::get(slider())->thumbsInValueOrder();
    if (index < 0 || index >= int(thumbs.size()))
        return nullptr;
    return QAccessible::queryAccessibleInterface(thumbs[size_t(index)]);
}

int KestSliderAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    if (!child)
        return -1;
    // Searches the same order that child() uses, so the two are inverses while values stand still.
    // An object that isn't one of the thumbs gives -1.
    const std::vector<KestSliderThumb *> thumbs = KestSliderPrivate::get(slider())->thumbsInValueOrder();
    const auto at = std::find(thumbs.cbegin(), thumbs.cend(), child->object());
    return at == thumbs.cend() ? -1 : int(at - thumbs.cbegin());
}

QVariant KestSliderAccessible::currentValue() const
{
    return slider()->value();
}

void KestSliderAccessible::setCurrentValue(const QVariant &value)
{
    slider()->setValue(value.toInt());
}

QVariant KestSliderAccessible::maximumValue() const
{
    return slider()->maximum();
}

QVariant KestSliderAccessible::minimumValue() const
{
    return slider()->minimum();
}

QVariant KestSliderAccessible::minimumStepSize() const
{
    return slider()->singleStep();
}

KestTimelineSliderAccessible::KestTimelineSliderAccessible(QWidget *widget)
    : KestSliderAccessible(widget)
{
}

KestTimelineSlider *KestTimelineSliderAccessible::timeline() const
{
    return static_cast<KestTimelineSlider *>(widget());
}

QString KestTimelineSliderAccessible::text(QAccessible::Text t) const
{
    if (t != QAccessible::Value)
        return KestSliderAccessible::text(t);
    // The times as the tooltip shows them.
    const QStringList formats = timeline()->getDisplayFormatList();
    // The two-argument arg() fills both places in one pass, so a percent sign in the first time
    // can't be taken for a placeholder. The length comes from maximumValue(), and so follows a
    // right bound in force.
    return QCoreApplication::translate("KestTimelineSlider", "%1 of %2")
        .arg(kestClockText(formats, timeline()->time()), kestClockText(formats, maximumValue().toLongLong()));
}

QVariant KestTimelineSliderAccessible::currentValue() const
{
    // Milliseconds need 64 bits: an int would run out after about 24 days.
    return qlonglong(timeline()->time());
}

void KestTimelineSliderAccessible::setCurrentValue(const QVariant &value)
{
    timeline()->setTime(value.toLongLong());
}

QVariant KestTimelineSliderAccessible::maximumValue() const
{
    // A bound counts only when it is not negative and the mode is ScaleToBounds; 0 is a valid
    // bound. With an end time of 90000 and a right bound of 60000 this gives 60000 in that mode
    // and 90000 in any other. Each end is decided by itself, so one may be a bound and the other
    // not.
    const KestTimelineSlider *t = timeline();
    return qlonglong(t->rightBound() >= 0 && t->boundingMode() == KestTimelineSlider::ScaleToBounds ? t->rightBound()
                                                                                                     : t->endTime());
}

QVariant KestTimelineSliderAccessible::minimumValue() const
{
    const KestTimelineSlider *t = timeline();
    return qlonglong(t->leftBound() >= 0 && t->boundingMode() == KestTimelineSlider::ScaleToBounds ? t->leftBound()
                                                                                                   : t->startTime());
}

QVariant KestTimelineSliderAccessible::minimumStepSize() const
{
    // One step of the slider's positions, in milliseconds.
    const KestTimelineSlider *t = timeline();
    // Both differences are taken in double so that a wide int range can't overflow. With positions
    // 0 to 1000, times 0 to 60000 and a single step of 5, the result is 60000 * 5 / 1000 = 300.
    // Fractions are cut off, so 1.5 becomes 1, and an empty position range gives 0 instead of
    // dividing by zero.
    const double positions = double(t->maximum()) - double(t->minimum());
    const double length = double(maximumValue().toLongLong()) - double(minimumValue().toLongLong());
    return qlonglong(positions > 0 ? length * t->singleStep() / positions : 0.0);
}

KestDoubleSliderAccessible::KestDoubleSliderAccessible(QWidget *widget)
    : KestValueAccessible(widget, QAccessible::Slider)
{
}

KestDoubleSlider *KestDoubleSliderAccessible::slider() const
{
    return static_cast<KestDoubleSlider *>(widget());
}

QString KestDoubleSliderAccessible::text(QAccessible::Text t) const
{
    // The text has at most six significant digits, while currentValue() keeps the full double:
    // 0.1234567 reads as 0.123457.
    if (t == QAccessible::Value)
        return QString::number(slider()->doubleValue());
    return QAccessibleWidget::text(t);
}

QVariant KestDoubleSliderAccessible::currentValue() const
{
    return slider()->doubleValue();
}

void KestDoubleSliderAccessible::setCurrentValue(const QVariant &value)
{
    slider()->setDoubleValue(value.toDouble());
}

// A negative multiplier turns the range round.
QVariant KestDoubleSliderAccessible::maximumValue() const
{
    return qMax(slider()->minimum() * slider()->multiplier(), slider()->maximum() * slider()->multiplier());
}

QVariant KestDoubleSliderAccessible::minimumValue() const
{
    // With a range of 10 to 100 and a multiplier of -0.5 the products are -5 and -50, so the
    // minimum is -50, taken from the slider's maximum, and the maximum is -5.
    return qMin(slider()->minimum() * slider()->multiplier(), slider()->maximum() * slider()->multiplier());
}

QVariant KestDoubleSliderAccessible::minimumStepSize() const
{
    // A step is a size, so the multiplier's sign is dropped: a single step of 2 at -0.5 gives 1.
    return slider()->singleStep() * qAbs(slider()->multiplier());
}

KestSliderButtonAccessible::KestSliderButtonAccessible(QWidget *widget)
    : KestValueAccessible(widget, QAccessible::Slider)
{
}

KestSliderButton *KestSliderButtonAccessible::button() const
{
    return static_cast<KestSliderButton *>(widget());
}

QString KestSliderButtonAccessible::text(QAccessible::Text t) const
{
    switch (t) {
    case QAccessible::Name: {
        // The base class's name comes first; the translated fallback keeps the control from being
        // announced without one.
        const QString name = QAccessibleWidget::text(t);
        return name.isEmpty() ? QCoreApplication::translate("KestSliderButton", "Level") : name;
    }
    case QAccessible::Value:
        return QString::number(button()->value());
    default:
        break;
    }
    return QAccessibleWidget::text(t);
}

QAccessible::State KestSliderButtonAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.hasPopup = true;
    state.expandable = true;
    // Read from the pop-up frame itself, so the state is right however the frame was opened or
    // closed.
    state.expanded = KestSliderButtonPrivate::get(button())->sliderFrame->isVisible();
    return state;
}

// childCount(), child() and indexOfChild() must be changed together: they all replace the base
// class's walk over child widgets and have to agree that there are none.
int KestSliderButtonAccessible::childCount() const
{
    return 0;
}

QAccessibleInterface *KestSliderButtonAccessible::child(int) const
{
    return nullptr;
}

int KestSliderButtonAccessible::indexOfChild(const QAccessibleInterface *) const
{
    return -1;
}

QVector<QPair<QAccessibleInterface *, QAccessible::Relation>>
KestSliderButtonAccessible::relations(QAccessible::Relation match) const
{
    // Starts from the base class's relations and adds to them only when the caller's mask asks for
    // Controlled. A slider without an interface is left out, so no null entry reaches the caller.
    QVector<QPair<QAccessibleInterface *, QAccessible::Relation>> related = QAccessibleWidget::relations(match);
    if (match & QAccessible::Controlled) {
        // The pop-up's slider is the part that this control drives.
        QSlider *slider = KestSliderButtonPrivate::get(button())->slider;
        if (QAccessibleInterface *popup = QAccessible::queryAccessibleInterface(slider))
            related.append(qMakePair(popup, QAccessible::Relation(QAccessible::Controlled)));
    }
    return related;
}

QStringList KestSliderButtonAccessible::actionNames() const
{
    // The final order is press, toggle, increase, decrease, then the base class's actions.
    QStringList names = withValueActions(QAccessibleWidget::actionNames());
    names.prepend(toggleAction());
    names.prepend(pressAction());
    return names;
}

void KestSliderButtonAccessible::doAction(const QString &actionName)
{
    // Press and show-menu both open the pop-up. Toggle passes true only when the value sits at the
    // minimum: with a minimum of 0, a value of 40 passes false and a value of 0 passes true.
    // Increase and decrease set the button's value directly, without key events as for the thumb,
    // and names not handled here go to the base class.
    if (actionName == pressAction() || actionName == showMenuAction())
        KestSliderButtonPrivate::get(button())->showSlider();
    else if (actionName == toggleAction())
        // Mute a sounding level, bring a muted one back, whatever the last toggle left.
        button()->toggle(button()->value() == button()->minimum());
    else if (actionName == increaseAction())
        button()->setValue(button()->value() + KestSliderButtonPrivate::get(button())->slider->singleStep());
    else if (actionName == decreaseAction())
        button()->setValue(button()->value() - KestSliderButtonPrivate::get(button())->slider->singleStep());
    else
        QAccessibleWidget::doAction(actionName);
}

QVariant KestSliderButtonAccessible::currentValue() const
{
    return button()->value();
}

void KestSliderButtonAccessible::setCurrentValue(const QVariant &value)
{
    button()->setValue(value.toInt());
}

QVariant KestSliderButtonAccessible::maximumValue() const
{
    return button()->maximum();
}

QVariant KestSliderButtonAccessible::minimumValue() const
{
    return button()->minimum();
}

QVariant KestSliderButtonAccessible::minimumStepSize() const
{
    // The same step that the increase and decrease actions add or take away, so the reported step
    // matches what they do.
    return KestSliderButtonPrivate::get(button())->slider->singleStep();
}
