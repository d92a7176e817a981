/*
 * Holds the slider's focus and wheel state and manages the event filter that drops wheel events at
 * the range ends.
 */
#pragma once

#include "KestCustomSlider.h"

#include <QPointer>

class KestCustomSliderPrivate
{
    Q_DECLARE_PUBLIC(KestCustomSlider)

public:
    explicit KestCustomSliderPrivate(KestCustomSlider *q)
        : q_ptr(q)
    {
    }

    void installFilter();
    void removeFilter();

    KestCustomSlider *const q_ptr;
    bool editableInFocus = false;
    bool wheelFocusDropped = false;
    QPointer<QObject> filter;
};
