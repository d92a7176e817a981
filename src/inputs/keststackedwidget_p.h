/*
 * Holds the autoFit switch, which starts on, for KestStackedWidget.
 */
#pragma once

#include "KestStackedWidget.h"

class KestStackedWidgetPrivate
{
public:
    bool autoFit = true;
};
