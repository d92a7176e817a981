/*
 * Holds KestTimeEdit's settings; msecStep applies to the millisecond section only.
 */
#pragma once

#include "KestTimeEdit.h"

class KestTimeEditPrivate
{
public:
    QString styleTag;
    QStringList displayFormatList;
    int msecStep = 1;
};
