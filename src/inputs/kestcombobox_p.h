/*
 * Holds the state of KestComboBox, which the accessibility code also reaches through get().
 */
#pragma once

#include "KestComboBox.h"

#include <QPointer>

class KestComboBoxPrivate
{
public:
    static KestComboBoxPrivate *get(KestComboBox *q) { return q->d_func(); }

    bool mouseWheelEnabled = true;
    bool widePopupEnabled = true;
    bool eliding = true;
    QString displayText;
    QPointer<QWidget> customPopup;
};
