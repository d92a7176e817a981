/*
 * Extends a double spin box with an optional check that typed values are multiples of the step,
 * and with a wheel gated by focus. QDoubleSpinBox validates first, and the step check only
 * tightens an Acceptable result. The wheel decision and the focus policy are left to
 * KestFocusGatedWheel, which works on flags kept in the private object.
 */
#include "KestDoubleSpinBox.h"

#include "../sliders/kestfocusgatedwheel_p.h"
#include "kestdoublespinbox_p.h"

#include <cmath>

KestDoubleSpinBox::KestDoubleSpinBox(QWidget *parent)
    : QDoubleSpinBox(parent)
    , d_ptr(new KestDoubleSpinBoxPrivate)
{
}

KestDoubleSpinBox::~KestDoubleSpinBox() = default;

bool KestDoubleSpinBox::fixupWithStep() const
{
    Q_D(const KestDoubleSpinBox);
    return d->fixupWithStep;
}

void KestDoubleSpinBox::setFixupWithStep(bool on)
{
    Q_D(KestDoubleSpinBox);
    d->fixupWithStep = on;
}

bool KestDoubleSpinBox::editableInFocus() const
{
    Q_D(const KestDoubleSpinBox);
    return d->editableInFocus;
}

void KestDoubleSpinBox::setEditableInFocus(bool on)
{
    Q_D(KestDoubleSpinBox);
    d->editableInFocus = on;
    KestFocusGatedWheel::applyFocusPolicy(this, on, d->wheelFocusDropped);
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
    Q_D(KestDoubleSpinBox);
    if (KestFocusGatedWheel::admits(this, d->editableInFocus, event))
        QDoubleSpinBox::wheelEvent(event);
}

QValidator::State KestDoubleSpinBox::validate(QString &input, int &pos) const
{
    Q_D(const KestDoubleSpinBox);
    const QValidator::State state = QDoubleSpinBox::validate(input, pos);
    if (!d->fixupWithStep || state != QValidator::Acceptable)
        return state;

    // Counted in units of the last decimal, in double: exact up to 2^53 units,
    // where an int would overflow (a range of ±1e12 with 2 decimals). Rounding,
    // not truncation, since a typed 1.15 is 114.999... units in binary.
    const double scale = std::pow(10.0, decimals());
    const double stepUnits = std::round(singleStep() * scale);
    const double valueUnits = std::round(valueFromText(pureText(input)) * scale);
    // A step of 0.001 with 2 decimals rounds to 0 units, and fmod() by 0 is NaN, which would
    // reject every value.
    if (stepUnits == 0 || !std::isfinite(stepUnits) || !std::isfinite(valueUnits))
        return state;
    // Multiples count from 0, not from the minimum: with step 0.25 and 2 decimals, 1.75 is 175
    // units and passes, 1.80 leaves 5 and fails.
    return std::fmod(valueUnits, stepUnits) == 0 ? QValidator::Acceptable : QValidator::Invalid;
}
