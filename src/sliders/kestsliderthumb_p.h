#pragma once

#include "KestSliderThumb.h"

#include <QPoint>
#include <QSignalBlocker>
#include <QVector>

#include <limits>
#include <memory>

class KestSliderThumbPrivate
{
    Q_DECLARE_PUBLIC(KestSliderThumb)

public:
    KestSliderThumbPrivate(KestSliderThumb *q, KestSlider *slider);

    static KestSliderThumbPrivate *get(KestSliderThumb *thumb) { return thumb->d_func(); }
    static const KestSliderThumbPrivate *get(const KestSliderThumb *thumb) { return thumb->d_func(); }

    // The value clamped as setValue() and the slider's re-placement both need it.
    int boundedValue(int value) const;
    // Lets the base button handle a press or release without ever toggling the thumb.
    template<typename Handler>
    void withoutToggling(Handler handler);
    void relayout();
    void repolish();
    // A value reached as a drag reaches it: through the magnet and the stick correction.
    void moveAsDragged(int value);
    // A key's step of @p delta values, pushing past a magnet or stick that would hold the thumb.
    void stepAsDragged(int delta);
    void releaseFollowers();

    KestSliderThumb *const q_ptr;
    KestSlider *slider;
    std::unique_ptr<KestMagnet> magnet;
    // The points standing at this thumb: they leave their magnets when it goes.
    QVector<KestMagnetSliderThumbPoint *> followers;
    // Events and toggles being delivered to or by the thumb: removal defers deletion meanwhile.
    int delivering = 0;
    QPoint pressPosition{-1, -1};
    QString name;
    // The name the slider added the thumb under: it orders a level of its stack.
    QString key;
    QString styleTag;
    bool pressed = false;
    bool dragging = false;
    int value;
    int maximum = std::numeric_limits<int>::max();
    int minimum = std::numeric_limits<int>::min();
    int zOrder = 0;
    // The zOrder its place in the slider's stack was sorted by.
    int stackedLevel = 0;
    int pointOffset = 7;
    int parentMargin = 0;
    bool isSelectable = true;
    bool isDraggable = true;
    bool isPositionable = true;
    bool isMovableByMouseWheel = true;
    bool isMovableByKeyboard = true;
};

template<typename Handler>
void KestSliderThumbPrivate::withoutToggling(Handler handler)
{
    Q_Q(KestSliderThumb);
    const bool checked = q->isChecked();
    {
        const QSignalBlocker blocker(q);
        q->setCheckable(false);
    }
    handler();
    const QSignalBlocker blocker(q);
    q->setCheckable(true);
    q->setChecked(checked);
}

class KestMagnetSliderThumbPointPrivate
{
public:
    static KestMagnetSliderThumbPointPrivate *get(KestMagnetSliderThumbPoint *point) { return point->d_func(); }

    void follow(KestMagnetSliderThumbPoint *point, KestSliderThumb *thumb);
    // The thumb is going: the point keeps its last value and leaves its magnets.
    void thumbGone(KestMagnetSliderThumbPoint *point);

    KestSliderThumb *thumb = nullptr;
    int lastValue = 0;
};
