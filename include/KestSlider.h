#pragma once

#include <KestWidgetExport.h>

#include <QList>
#include <QScopedPointer>
#include <QSlider>

class KestSliderPrivate;
class KestSliderThumb;

/**
 * A QSlider carrying any number of named thumbs (KestSliderThumb) over a
 * groove drawn from style sheets and coloured value ranges.
 *
 * The thumb named "default" is made with the slider and kept in step with the
 * inherited value, so value(), setValue() and valueChanged() work as on a plain
 * slider. At most one thumb is checked; the checked thumb is the selected one
 * and receives the slider's key and wheel events. A press on the slider's body
 * moves the positionable thumb to the pointer.
 *
 * From the keyboard, Ctrl with an arrow focuses and selects the neighbouring
 * thumb in value order (Right/Up towards larger values; from the slider itself
 * the first or the last one), and the focused thumb then takes the keys that
 * KestSliderThumb describes. The slider draws the style's focus frame around
 * itself or around its focused thumb.
 *
 * The groove is composed from four cached renderings of a hidden QSlider styled
 * from the six groove style properties (each the inside of a style sheet rule,
 * used verbatim): the empty groove, the look of normal and of selected ranges,
 * and the look of range borders. addPageStyle and subPageStyle style the parts
 * after and before the current value in all four. The renderings are rebuilt
 * only when something they depend on changed.
 *
 * An empty style means the default look, which works under any style, palette
 * and theme: the empty groove as the style (and the application's sheet) draws
 * a QSlider's groove, without the parts before and after a value; normal ranges
 * in the palette's highlight colour mixed 3:2 with the window colour, selected ones
 * in the full highlight colour, their ends in a darker (on dark palettes a
 * lighter) shade of it. The application's generic add-page and sub-page rules
 * never reach the renderings; addPageStyle and subPageStyle do, and either one
 * set keeps the empty groove on its style sheet. Thumbs draw the style's slider
 * handle, the checked one ringed in the highlight colour, unless a style sheet
 * that reaches them has rules for KestSliderThumb or the thumb has a sheet of
 * its own: then they are drawn as the tool buttons they are. A style sheet set
 * on the slider itself changes none of this.
 *
 * A new slider is vertical. Setters do nothing when the value does not change.
 *
 * Thumbs are child widgets, and Qt paints sibling widgets recursively: some
 * 30,000 shown thumbs overflow an 8 MiB main-thread stack while the slider
 * paints (a stock QSlider with as many shown QToolButton children fails alike).
 * Shown thumbs are tested and measured up to 10,000.
 */
class KESTWIDGET_EXPORT KestSlider : public QSlider
{
    Q_OBJECT
    /**
     * Inset, in pixels, of both ends of the value axis from the widget's edges;
     * 6 by default. A new offset restacks the thumbs and rebuilds the groove at
     * the next paint; the thumbs move at the next resize or range change.
     */
    Q_PROPERTY(int grooveOffset READ grooveOffset WRITE setGrooveOffset)
    /**
     * The six groove styles are empty by default, which draws the default look.
     * A new style is shown from the next repaint on, whatever causes it: the
     * setter does not schedule one.
     */
    Q_PROPERTY(QString grooveEmptyStyle READ grooveEmptyStyle WRITE setGrooveEmptyStyle)
    Q_PROPERTY(QString grooveNormalStyle READ grooveNormalStyle WRITE setGrooveNormalStyle)
    Q_PROPERTY(QString grooveSelectedStyle READ grooveSelectedStyle WRITE setGrooveSelectedStyle)
    Q_PROPERTY(QString grooveBorderStyle READ grooveBorderStyle WRITE setGrooveBorderStyle)
    Q_PROPERTY(QString addPageStyle READ addPageStyle WRITE setAddPageStyle)
    Q_PROPERTY(QString subPageStyle READ subPageStyle WRITE setSubPageStyle)
    /**
     * Whether every thumb is kept centred across the slider, on each resize and when it
     * is added, instead of lying parentMargin() pixels from the top (left when vertical)
     * edge. Off by default; the Designer plugin and the gallery switch it on.
     */
    Q_PROPERTY(bool thumbsCentered READ thumbsCentered WRITE setThumbsCentered)

public:
    /**
     * A stretch of values drawn on the groove with the normal or the selected
     * look, its two ends marked with the border look. An end before the start
     * draws the same stretch.
     */
    struct Range
    {
        int start;
        int end;
        bool selected;
    };

    explicit KestSlider(QWidget *parent = nullptr);
    ~KestSlider() override;

    /**
     * Adds a thumb under @p name, deleting any thumb of that name first, and
     * returns it. The thumb is neither shown nor placed: it stays at (0, 0)
     * until its value is set or the slider re-places its thumbs.
     */
    KestSliderThumb *addThumb(const QString &name);
    /**
     * Removes the thumb added under @p name from the slider at once and deletes
     * it; a selected thumb hands the selection to the default thumb. Called while
     * the thumb delivers an event (from its own event handlers or a slot connected
     * directly to its signals), or after its checked state changed before control
     * returned to the event loop, the thumb leaves the map and the selection at
     * once, is hidden, disconnected and no longer a child of the slider, and is
     * deleted once control returns to the event loop. Magnet points standing at
     * the thumb leave their magnets either way, and a thumb removed while pressed or
     * dragged lets the slider up (sliderReleased()).
     */
    void removeThumb(const QString &name);
    /** The thumb added under @p name, or null. */
    KestSliderThumb *thumbByName(const QString &name) const;
    /** The thumb kept in step with value(); null once it was removed. */
    KestSliderThumb *defaultThumb() const;
    /** The checked thumb, or the (unchecked) default thumb once a thumb was unchecked; null on a fresh slider. */
    KestSliderThumb *selectedThumb() const;
    /** The first of the selected and the default thumb that exists and is positionable, else null. */
    KestSliderThumb *positionableThumb() const;

    /**
     * Places @p thumb so that its marking point sits at @p value on the axis; a place far
     * off the axis stops at ±QWIDGETSIZE_MAX, where the thumb's geometry still fits in an int.
     * A null thumb is ignored.
     */
    void moveThumbTo(KestSliderThumb *thumb, int value);
    /** The value at @p point (truncated, not rounded); points beyond the ends give minimum() or maximum(). */
    int pointToValue(const QPoint &point) const;

    /**
     * The value a dragged thumb other than the default one gets when it asks for
     * @p value: the default thumb's value when it lies closer than the stick
     * threshold (maximum() × stick distance ÷ 1000), else @p value itself. A null
     * thumb counts as a thumb other than the default one.
     */
    int correctStickValue(KestSliderThumb *thumb, int value) const;
    /** The stick threshold in thousandths of maximum(); 20 by default. */
    void setStickDistance(int distance);
    /** Stick correction is off by default. */
    void setStickEnable(bool enable);

    const QList<Range> &ranges() const;
    /** Stores the ranges and rebuilds the groove at the next paint; does not schedule one. */
    void setRanges(const QList<Range> &ranges);

    /** Restacks the thumbs: higher zOrder on top, later names on top within a level. */
    void updateThumbLayout();
    /** Rebuilds the groove renderings now and schedules a repaint. */
    void updateBackground();

    int grooveOffset() const;
    void setGrooveOffset(int offset);
    bool thumbsCentered() const;
    void setThumbsCentered(bool centered);
    QString grooveEmptyStyle() const;
    void setGrooveEmptyStyle(const QString &style);
    QString grooveNormalStyle() const;
    void setGrooveNormalStyle(const QString &style);
    QString grooveSelectedStyle() const;
    void setGrooveSelectedStyle(const QString &style);
    QString grooveBorderStyle() const;
    void setGrooveBorderStyle(const QString &style);
    QString addPageStyle() const;
    void setAddPageStyle(const QString &style);
    QString subPageStyle() const;
    void setSubPageStyle(const QString &style);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void sliderChange(SliderChange change) override;

private:
    Q_PRIVATE_SLOT(d_func(), void thumbToggled(bool flag))
    Q_PRIVATE_SLOT(d_func(), void defaultSliderSetValue(int value))
    Q_PRIVATE_SLOT(d_func(), void defaultSliderValueChanged(int value))

    Q_DECLARE_PRIVATE(KestSlider)
    QScopedPointer<KestSliderPrivate> const d_ptr;

    Q_DISABLE_COPY(KestSlider)
};

Q_DECLARE_TYPEINFO(KestSlider::Range, Q_PRIMITIVE_TYPE);
