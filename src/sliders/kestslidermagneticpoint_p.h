#pragma once

#include "KestSliderMagneticPoint.h"

class KestSliderMagneticPointPrivate
{
public:
    KestSliderMagneticPointPrivate(QAbstractSlider *slider, int value, int radius);

    int valueToPos(int value) const;
    int posToValue(int pos) const;

    // Cleared when the slider is destroyed: the application may give the point another parent.
    QAbstractSlider *slider;
    int value;
    int radius;
    int lastPosition;
    bool armed = false;
};
