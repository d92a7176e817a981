#pragma once

#include <KestWidgetExport.h>

#include <QObject>
#include <QScopedPointer>

class QAbstractSlider;
class KestSliderMagneticPointPrivate;

/**
 * One magnetic value for a standard slider. While the user drags the handle of
 * the focused slider towards the value, the handle jumps to it as soon as the
 * pointer comes within radius pixels of the value's position, and holds it until
 * the pointer has passed that position; inside the zone the handle then follows
 * the pointer, outside it the slider drags by itself. Approaching again from
 * outside the zone snaps again; a drag that starts inside the zone does not snap.
 *
 * Positions run along the slider widget's full width (horizontal) or height
 * (vertical), in the direction the slider is drawn: a vertical slider has its
 * minimum at the bottom unless its appearance is inverted, and a horizontal one
 * has it at the right when exactly one of inverted appearance and right-to-left
 * layout applies.
 *
 * The point is an event filter on the slider and a child of it: deleting the
 * slider deletes the point, and deleting the point stops the snapping at once.
 * The slider emits its usual sliderMoved() and valueChanged() signals for
 * snapped and followed positions.
 */
class KESTWIDGET_EXPORT KestSliderMagneticPoint : public QObject
{
public:
    /**
     * Attaches the point to slider; value is in the slider's units, radius in
     * pixels. A null slider gives a point without a parent that does nothing.
     */
    KestSliderMagneticPoint(QAbstractSlider *slider, int value, int radius);
    ~KestSliderMagneticPoint() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Q_DECLARE_PRIVATE(KestSliderMagneticPoint)
    QScopedPointer<KestSliderMagneticPointPrivate> const d_ptr;

    Q_DISABLE_COPY(KestSliderMagneticPoint)
};
