#pragma once

#include <KestMagnet.h>
#include <KestWidgetExport.h>

#include <QScopedPointer>
#include <QToolButton>

class KestSlider;
class KestMagnetSliderThumbPoint;
class KestMagnetSliderThumbPointPrivate;
class KestSliderThumbPrivate;

/**
 * One handle of a KestSlider, standing for one int value.
 *
 * A thumb is a 14 × 14 checkable tool button, a child of its slider, which
 * places it along the groove from its value. Dragging it turns the pointer into
 * values (through its magnet, if it has one, and the slider's stick
 * correction); a click without motion toggles its checked state, which the
 * slider turns into an exclusive selection; arrow keys and, while checked, the
 * wheel emit stepped() for the application to answer. Its look comes from
 * style sheets, which can select on its name and styleTag properties.
 *
 * Keys on a focused thumb (the slider hands its keys to the selected one):
 * Up/Right and Down/Left emit stepped(±120) while something is connected to
 * stepped(); with nothing connected, they and PageUp/PageDown move the thumb
 * by the slider's singleStep()/pageStep() as a drag would, through its magnet
 * and the stick correction. Space or Return toggles the selection of a
 * selectable thumb, Escape deselects it, and Ctrl with an arrow moves focus
 * and selection to the neighbouring thumb in value order (Right/Up towards
 * larger values).
 *
 * Every setter does nothing when the value does not change.
 */
class KESTWIDGET_EXPORT KestSliderThumb : public QToolButton
{
    Q_OBJECT
    /** Empty by default. The slider keeps finding the thumb under the name it was added with. */
    Q_PROPERTY(QString name READ name WRITE setName)
    /** Empty by default; setting a new tag re-polishes the thumb so style sheet rules apply again. */
    Q_PROPERTY(QString styleTag READ styleTag WRITE setStyleTag)
    /** Whether a click toggles the checked state; true by default. */
    Q_PROPERTY(bool isSelectable READ isSelectable WRITE setIsSelectable)
    /** Whether the pointer can drag the thumb; true by default. */
    Q_PROPERTY(bool isDraggable READ isDraggable WRITE setIsDraggable)
    /**
     * Distance from the thumb's leading edge (left, or top when vertical) to the
     * point that marks its value; 7 by default. A new offset re-places the thumb.
     */
    Q_PROPERTY(int pointOffset READ pointOffset WRITE setPointOffset)
    /** The thumb's coordinate across the groove (y, or x when vertical); 0 by default. A new margin re-places it. */
    Q_PROPERTY(int parentMargin READ parentMargin WRITE setParentMargin)
    /** Stacking level among the slider's thumbs, higher on top; 0 by default. A new level restacks the thumbs. */
    Q_PROPERTY(int zOrder READ zOrder WRITE setZOrder)

public:
    /**
     * A thumb of @p parent, valued at the slider's minimum; normally made by
     * KestSlider::addThumb(). The slider must not be null: a debug build stops on
     * the assertion; in a release build the thumb is a plain button valued 0,
     * limited by its own range only, that cannot be dragged.
     */
    explicit KestSliderThumb(KestSlider *parent);
    ~KestSliderThumb() override;

    QString name() const;
    void setName(const QString &name);
    QString styleTag() const;
    void setStyleTag(const QString &tag);
    bool isSelectable() const;
    void setIsSelectable(bool selectable);
    bool isDraggable() const;
    void setIsDraggable(bool draggable);
    int pointOffset() const;
    void setPointOffset(int offset);
    int parentMargin() const;
    void setParentMargin(int margin);
    int zOrder() const;
    void setZOrder(int zOrder);

    int value() const;
    /**
     * Clamps @p value into the slider's range, then into the thumb's own range
     * (which wins where they do not overlap), stores it and places the thumb,
     * also when the value did not change; emits valueChanged() only on a change.
     */
    void setValue(int value);

    /** The thumb's own lower limit; the whole int range is allowed by default. A new limit clamps the value at once. */
    int minimum() const;
    void setMinimum(int minimum);
    /** The thumb's own upper limit; the whole int range is allowed by default. A new limit clamps the value at once. */
    int maximum() const;
    void setMaximum(int maximum);

    /** Whether a press on the slider's body may move this thumb there; true by default. */
    bool isPositionable() const;
    void setIsPositionable(bool positionable);
    /** Whether the arrow and page keys step the thumb (or emit stepped()); true by default. Selection keys work either way. */
    bool isMovableByKeyboard() const;
    void setIsMovableByKeyboard(bool movable);
    /** Whether the wheel emits stepped() while the thumb is checked; true by default. */
    bool isMovableByMouseWheel() const;
    void setIsMovableByMouseWheel(bool movable);

    /** The thumb's magnet, created at the first call at the thumb's value then; dragged values pass through it. */
    KestMagnet &magnet();

Q_SIGNALS:
    void valueChanged(int value);
    void dragStarted();
    void dragFinished();
    /** A step asked for in wheel units: ±120 per key press or wheel notch, positive for Up/Right and away from the user. */
    void stepped(int factor);

protected:
    /** Unused by Qt and the library; the size is fixed at 14 × 14. */
    virtual QSize minimalSizeHint() const;

    bool event(QEvent *event) override;

    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    Q_DECLARE_PRIVATE(KestSliderThumb)
    QScopedPointer<KestSliderThumbPrivate> const d_ptr;

    Q_DISABLE_COPY(KestSliderThumb)
};

/**
 * A magnet point that stands wherever a thumb currently is: its position is
 * the thumb's value at each call. When the thumb is destroyed (or removed from
 * its slider) the point leaves every magnet and stays at the thumb's last
 * value from then on.
 */
class KESTWIDGET_EXPORT KestMagnetSliderThumbPoint : public KestMagnetAbstractPoint
{
public:
    explicit KestMagnetSliderThumbPoint(KestSliderThumb &thumb);
    /** A copy follows the same thumb. */
    KestMagnetSliderThumbPoint(const KestMagnetSliderThumbPoint &other);
    KestMagnetSliderThumbPoint(KestMagnetSliderThumbPoint &&other);
    KestMagnetSliderThumbPoint &operator=(const KestMagnetSliderThumbPoint &) = delete;
    KestMagnetSliderThumbPoint &operator=(KestMagnetSliderThumbPoint &&) = delete;
    ~KestMagnetSliderThumbPoint() override;

    int position() const override;

private:
    Q_DECLARE_PRIVATE(KestMagnetSliderThumbPoint)
    QScopedPointer<KestMagnetSliderThumbPointPrivate> const d_ptr;
};
