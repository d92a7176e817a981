/*
 * Keeps one multiplier per object, neutral at 1.0 until changed.
 */
#pragma once

#include "KestDoubleSlider.h"

class KestDoubleSliderPrivate
{
public:
    double multiplier = 1.0;
};
