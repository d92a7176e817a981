/*
 * Holds the step-check and wheel-gating flags of KestDoubleSpinBox.
 */
#pragma once

#include "KestDoubleSpinBox.h"

class KestDoubleSpinBoxPrivate
{
public:
    bool fixupWithStep = false;
    bool editableInFocus = false;
    bool wheelFocusDropped = false;
};
