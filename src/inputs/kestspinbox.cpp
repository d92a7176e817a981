#include "KestSpinBox.h"

#include "../sliders/kestfocusgatedwheel_p.h"

KestSpinBox::KestSpinBox(QWidget *parent)
    : QSpinBox(parent)
{
}

KestSpinBox::~KestSpinBox() = default;

bool KestSpinBox::editableInFocus() const
{
    return m_editableInFocus;
}

void KestSpinBox::setEditableInFocus(bool on)
{
    m_editableInFocus = on;
    KestFocusGatedWheel::applyFocusPolicy(this, on, m_wheelFocusDropped);
}

void KestSpinBox::wheelEvent(QWheelEvent *event)
{
    if (KestFocusGatedWheel::admits(this, m_editableInFocus, event))
        QSpinBox::wheelEvent(event);
}
