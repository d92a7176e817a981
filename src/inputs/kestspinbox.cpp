/*
 * A spin box whose editableInFocus switch drives both its focus policy and the check that wheel
 * events must pass.
 */
#include "KestSpinBox.h"

#include "../sliders/kestfocusgatedwheel_p.h"
#include "kestspinbox_p.h"

KestSpinBox::KestSpinBox(QWidget *parent)
    : QSpinBox(parent)
    , d_ptr(new KestSpinBoxPrivate)
{
}

KestSpinBox::~KestSpinBox() = default;

bool KestSpinBox::editableInFocus() const
{
    Q_D(const KestSpinBox);
    return d->editableInFocus;
}

void KestSpinBox::setEditableInFocus(bool on)
{
    Q_D(KestSpinBox);
    d->editableInFocus = on;
    KestFocusGatedWheel::applyFocusPolicy(this, on, d->wheelFocusDropped);
}

void KestSpinBox::wheelEvent(QWheelEvent *event)
{
    Q_D(KestSpinBox);
    // An event that admits() turns down does not reach QSpinBox, so it steps no value.
    if (KestFocusGatedWheel::admits(this, d->editableInFocus, event))
        QSpinBox::wheelEvent(event);
}
