/*
 * Gates wheel events on keyboard focus while the switch is on, and adjusts the focus policy to
 * match.
 */
#include "kestfocusgatedwheel_p.h"

#include <QWheelEvent>
#include <QWidget>

namespace KestFocusGatedWheel {

bool admits(const QWidget *widget, bool editableInFocus, QWheelEvent *event)
{
    if (!editableInFocus || widget->hasFocus())
        return true;
    event->ignore();
    return false;
}

void applyFocusPolicy(QWidget *widget, bool editableInFocus, bool &wheelFocusDropped)
{
    if (editableInFocus) {
        // Only an exact WheelFocus is lowered and remembered, so switching off never grants it to
        // a widget that lacked it.
        if (!wheelFocusDropped && widget->focusPolicy() == Qt::WheelFocus) {
            widget->setFocusPolicy(Qt::StrongFocus);
            wheelFocusDropped = true;
        }
    } else if (wheelFocusDropped) {
        if (widget->focusPolicy() == Qt::StrongFocus)
            widget->setFocusPolicy(Qt::WheelFocus);
        wheelFocusDropped = false;
    }
}

} // namespace KestFocusGatedWheel
