/*
 * Presents an integer slider as a double by scaling with a multiplier. The integer is the only
 * stored position, so values snap to multiples of the multiplier.
 */
#include "KestDoubleSlider.h"

#include "kestdoubleslider_p.h"

#include <cmath>

KestDoubleSlider::KestDoubleSlider(QWidget *parent)
    : KestCustomSlider(parent)
    , d_ptr(new KestDoubleSliderPrivate)
{
    connect(this, &QAbstractSlider::valueChanged, this,
            [this] { emit doubleValueChanged(doubleValue()); });
}

KestDoubleSlider::~KestDoubleSlider() = default;

double KestDoubleSlider::multiplier() const
{
    Q_D(const KestDoubleSlider);
    return d->multiplier;
}

void KestDoubleSlider::setMultiplier(double multiplier)
{
    Q_D(KestDoubleSlider);
    // setDoubleValue() divides by the multiplier.
    if (std::abs(multiplier) <= 1e-12)
        return;
    d->multiplier = multiplier;
    // The double value changes although the integer position does not.
    emit doubleValueChanged(doubleValue());
}

double KestDoubleSlider::doubleValue() const
{
    Q_D(const KestDoubleSlider);
    return value() * d->multiplier;
}

void KestDoubleSlider::setDoubleValue(double value)
{
    Q_D(const KestDoubleSlider);
    // With multiplier 0.1, 0.37 becomes 4.2, is truncated to 4 and reads back as 0.4.
    const double units = value / d->multiplier + 0.5;
    if (std::isnan(units))
        return;
    // Clamping before the conversion keeps it defined; the range ends are integers,
    // so the result equals truncating first and clamping after.
    const double clamped = qBound(double(minimum()), units, double(maximum()));
    setValue(static_cast<int>(clamped));
}
