/*
 * Holds KestSpinBox's switch and the flag its focus policy change uses.
 */
#pragma once

#include "KestSpinBox.h"

class KestSpinBoxPrivate
{
public:
    bool editableInFocus = false;
    bool wheelFocusDropped = false;
};
