#pragma once

#include <KestWidgetExport.h>

#include <QScopedPointer>
#include <QSlider>

class KestCustomSliderPrivate;

/**
 * A QSlider for forms in scrollable panels: with editableInFocus on, the mouse
 * wheel changes the slider only while it has keyboard focus, and otherwise is
 * left to the parent widgets, so that the panel scrolls.
 *
 * While the switch is on, an event filter on the slider also drops wheel events
 * with a vertical pixel delta that push against the end of the range (towards
 * the minimum at the minimum, towards the maximum at the maximum), whether the
 * slider has focus or not. Events without a pixel delta are never dropped.
 */
class KESTWIDGET_EXPORT KestCustomSlider : public QSlider
{
    Q_OBJECT
    /**
     * Whether the wheel acts only while the slider has focus. Default false.
     *
     * While on, a Qt::WheelFocus policy is held at Qt::StrongFocus, since Qt would
     * otherwise focus the slider with the very wheel turn that the gate should
     * leave to the parent; switching off gives Qt::WheelFocus back unless the
     * policy was changed in the meantime. Set a wheel focus policy before
     * switching on. Setting the current value again is harmless: the
     * end-of-range filter is re-installed in front of the slider's other filters.
     */
    Q_PROPERTY(bool editableInFocus READ editableInFocus WRITE setEditableInFocus)

public:
    explicit KestCustomSlider(QWidget *parent = nullptr);
    ~KestCustomSlider() override;

    bool editableInFocus() const;
    void setEditableInFocus(bool on);

protected:
    void wheelEvent(QWheelEvent *event) override;

private:
    Q_DECLARE_PRIVATE(KestCustomSlider)
    QScopedPointer<KestCustomSliderPrivate> const d_ptr;

    Q_DISABLE_COPY(KestCustomSlider)
};
