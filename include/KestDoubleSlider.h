#pragma once

#include <KestCustomSlider.h>

#include <QScopedPointer>

class KestDoubleSliderPrivate;

/**
 * A KestCustomSlider that presents its integer value as a double:
 * doubleValue() = value() × multiplier. The integer value, range and steps stay
 * those of the slider; the multiplier only scales what is reported and set.
 */
class KESTWIDGET_EXPORT KestDoubleSlider : public KestCustomSlider
{
    Q_OBJECT
    /**
     * The factor from the integer value to the double value. Default 1.0.
     *
     * A multiplier with |m| <= 1e-12 is ignored (nothing changes, nothing is
     * emitted). Any other value, also the current one, is stored and
     * doubleValueChanged() is emitted with the value it gives.
     */
    Q_PROPERTY(double multiplier READ multiplier WRITE setMultiplier)

public:
    explicit KestDoubleSlider(QWidget *parent = nullptr);
    ~KestDoubleSlider() override;

    double multiplier() const;
    void setMultiplier(double multiplier);

    double doubleValue() const;

public Q_SLOTS:
    /**
     * Sets the integer value value ÷ multiplier + 0.5, truncated toward zero
     * (so -2.7 gives -2 with multiplier 1), clamped to the range. Quotients
     * beyond the range, infinite ones included, give the nearer end; NaN
     * changes nothing. Emits only if the integer value changes.
     */
    void setDoubleValue(double value);

Q_SIGNALS:
    /** Emitted after every valueChanged(int), and by every accepted setMultiplier(). */
    void doubleValueChanged(double value);

private:
    Q_DECLARE_PRIVATE(KestDoubleSlider)
    QScopedPointer<KestDoubleSliderPrivate> const d_ptr;

    Q_DISABLE_COPY(KestDoubleSlider)
};
