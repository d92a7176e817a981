#pragma once

#include "KestSlider.h"

#include <QMap>
#include <QRect>

#include <limits>
#include <memory>
#include <utility>
#include <vector>

// Truncates toward zero like a cast, but saturates where a cast would overflow
// (undefined behaviour): far-off values still map to the nearest representable one.
template<typename T>
T kestTruncated(double value)
{
    if (value >= double(std::numeric_limits<T>::max()))
        return std::numeric_limits<T>::max();
    if (value <= double(std::numeric_limits<T>::min()))
        return std::numeric_limits<T>::min();
    return T(value);
}

// a + b, saturated at the ends of the type instead of overflowing.
template<typename T>
T kestSaturatedSum(T a, T b)
{
    if (b > 0 && a > std::numeric_limits<T>::max() - b)
        return std::numeric_limits<T>::max();
    if (b < 0 && a < std::numeric_limits<T>::min() - b)
        return std::numeric_limits<T>::min();
    return a + b;
}

class KestSliderGroove;
class QPainter;
struct KestGrooveInput;

class KestSliderFirstPolish;

class KestSliderPrivate
{
    Q_DECLARE_PUBLIC(KestSlider)

public:
    explicit KestSliderPrivate(KestSlider *q);
    ~KestSliderPrivate();

    static KestSliderPrivate *get(KestSlider *slider) { return slider->d_func(); }
    static const KestSliderPrivate *get(const KestSlider *slider) { return slider->d_func(); }

    // The value axis runs along x when horizontal and along y otherwise, inset by
    // the groove offset at both ends. Spans and differences are taken in double so
    // that the whole int range neither overflows nor loses a unit.
    struct Axis
    {
        int offset;
        int length;
        double minimum;
        double span;

        // Distance of a value from the start of the axis, unrounded; the span must not be 0.
        double distance(int value) const { return length * (double(value) - minimum) / span; }
    };
    // One copy of the paint: a stretch of a groove layer, to the same place on the widget.
    struct GrooveCopy;

    Axis axis() const;

    void thumbToggled(bool flag);
    void defaultSliderSetValue(int value);
    void defaultSliderValueChanged(int value);

    KestGrooveInput grooveInput() const;
    // Moves the thumb's marking point to the value's place, as moveThumbTo() does.
    void placeThumb(KestSliderThumb *thumb, int value);
    void updateThumbsValues();
    // The thumbs in name order, as the map holds them.
    const std::vector<KestSliderThumb *> &thumbsByName() const;
    // A thumb whose zOrder changed restacks itself alone where it can.
    void restackThumb(KestSliderThumb *thumb);
    bool stackedAsLeft() const;
    void dropUnstacked();
    // A thumb's place among the children changed.
    void thumbRestacked();
    void assignGrooveStyle(QString &field, const QString &style);
    std::vector<GrooveCopy> grooveCopies() const;
    void renderGroove(bool force);
    void drawRanges(QPainter &painter);
    void drawFocusFrame();
    // Every thumb by value, equal values in name order.
    std::vector<KestSliderThumb *> thumbsInValueOrder() const;
    // Focuses and selects the shown thumb next to @p from in value order (from null: the first or last).
    void selectNeighbourThumb(KestSliderThumb *from, bool forward);

    KestSlider *const q_ptr;
    std::unique_ptr<KestSliderGroove> groove;
    KestSliderThumb *selectedThumb = nullptr;
    KestSliderThumb *defaultThumb = nullptr;
    QList<KestSlider::Range> ranges;
    QMap<QString, KestSliderThumb *> thumbs;
    // The map's thumbs in a row, kept until a thumb comes or goes: walking the map's
    // nodes is most of what re-placing thousands of thumbs costs.
    mutable std::vector<KestSliderThumb *> byName;
    mutable bool byNameValid = false;
    // The thumbs as the last restack left them: bottom to top, on top of every other child.
    std::vector<KestSliderThumb *> stack;
    // Thumbs removed since the stack was last read. Their entries go in one pass when it is
    // read next, rather than one shift of the whole stack per thumb when many are removed in
    // a row. They are only compared as addresses, never reached through: no entry added
    // since can share one, since entries are added only after the pass.
    std::vector<const KestSliderThumb *> unstacked;
    // No thumb was moved among the children since the last restack but by a restack.
    bool stackInPlace = false;
    // A restack is moving thumbs: the moves are its own.
    bool restacking = false;
    bool pressed = false;
    bool busy = false;
    bool backgroundDirty = true;
    // Holds the slider's layout margins back until its first polish (see the constructor).
    std::unique_ptr<KestSliderFirstPolish> firstPolish;
    QString grooveEmptyStyle;
    QString grooveNormalStyle;
    QString grooveSelectedStyle;
    QString grooveBorderStyle;
    QString addPageStyle;
    QString subPageStyle;
    int grooveOffset = 6;
    bool thumbsCentered = false;
    bool stickEnabled = false;
    int stickDistance = 20;
};
