#include "KestDoubleSpinBox.h"

#include "../sliders/kestfocusgatedwheel_p.h"

#include <cmath>

KestDoubleSpinBox::KestDoubleSpinBox(QWidget *parent)
    : QDoubleSpinBox(parent)
{
}

KestDoubleSpinBox::~KestDoubleSpinBox() = default;

bool KestDoubleSpinBox::fixupWithStep() const
{
    return m_fixupWithStep;
}

void KestDoubleSpinBox::setFixupWithStep(bool on)
{
    m_fixupWithStep = on;
}

bool KestDoubleSpinBox::editableInFocus() const
{
    return m_editableInFocus;
}

void KestDoubleSpinBox::setEditableInFocus(bool on)
{
    m_editableInFocus = on;
    KestFocusGatedWheel::applyFocusPolicy(this, on, m_wheelFocusDropped);
}

QString KestDoubleSpinBox::pureText(const QString &text) const
{
    QString pure = text;
    pure.remove(suffix());
    pure.remove(prefix());
    return pure;
}

void KestDoubleSpinBox::wheelEvent(QWheelEvent *event)
{
    if (KestFocusGatedWheel::admits(this, m_editableInFocus, event))
        QDoubleSpinBox::wheelEvent(event);
}

QValidator::State KestDoubleSpinBox::validate(QString &input, int &pos) const
{
    const QValidator::State state = QDoubleSpinBox::validate(input, pos);
    if (!m_fixupWithStep || state != QValidator::Acceptable)
        return state;

    // Counted in units of the last decimal, in double: exact up to 2^53 units,
    // where an int would overflow (a range of ±1e12 with 2 decimals). Rounding,
    // not truncation, since a typed 1.15 is 114.999... units in binary.
    const double scale = std::pow(10.0, decimals());
    const double stepUnits = std::round(singleStep() * scale);
    const double valueUnits = std::round(valueFromText(pureText(input)) * scale);
    if (stepUnits == 0 || !std::isfinite(stepUnits) || !std::isfinite(valueUnits))
        return state;
    return std::fmod(valueUnits, stepUnits) == 0 ? QValidator::Acceptable : QValidator::Invalid;
}
