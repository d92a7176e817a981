#include "KestDoubleSlider.h"

#include <cmath>

KestDoubleSlider::KestDoubleSlider(QWidget *parent)
    : KestCustomSlider(parent)
{
    connect(this, &QAbstractSlider::valueChanged, this,
            [this] { emit doubleValueChanged(doubleValue()); });
}

KestDoubleSlider::~KestDoubleSlider() = default;

double KestDoubleSlider::multiplier() const
{
    return m_multiplier;
}

void KestDoubleSlider::setMultiplier(double multiplier)
{
    if (std::abs(multiplier) <= 1e-12)
        return;
    m_multiplier = multiplier;
    emit doubleValueChanged(doubleValue());
}

double KestDoubleSlider::doubleValue() const
{
    return value() * m_multiplier;
}

void KestDoubleSlider::setDoubleValue(double value)
{
    const double units = value / m_multiplier + 0.5;
    if (std::isnan(units))
        return;
    // Clamping before the conversion keeps it defined; the range ends are integers,
    // so the result equals truncating first and clamping after.
    const double clamped = qBound(double(minimum()), units, double(maximum()));
    setValue(static_cast<int>(clamped));
}
