#pragma once

class QWheelEvent;
class QWidget;

// The focus-gated wheel rule shared by the sliders and spin boxes that offer
// editableInFocus: while the switch is on, only a focused widget takes the wheel.
namespace KestFocusGatedWheel {

// True when the widget should handle the event itself. Otherwise the event is
// marked ignored, so that Qt offers it to the parent widgets (a scroll area scrolls).
bool admits(const QWidget *widget, bool editableInFocus, QWheelEvent *event);

// Qt gives keyboard focus to a Qt::WheelFocus widget before it delivers a wheel
// event to it, which would open the gate on every turn. So while the switch is on
// the policy keeps Qt::StrongFocus only; switching off gives the wheel bit back,
// unless the policy was changed in the meantime. wheelFocusDropped is the
// widget's memory of having taken the bit away.
void applyFocusPolicy(QWidget *widget, bool editableInFocus, bool &wheelFocusDropped);

} // namespace KestFocusGatedWheel
