/*
 * Keeps KestLabel's state: the marked but unelided text and its display switches.
 */
#pragma once

#include "KestLabel.h"

class KestLabelPrivate
{
public:
    QString storedText = QStringLiteral("KestLabel");
    bool eliding = true;
    bool clickable = true;
    Qt::TextElideMode elideMode = Qt::ElideRight;
};
