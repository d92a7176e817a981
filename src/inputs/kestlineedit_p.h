#pragma once

#include "KestLineEdit.h"

class KestLineEditPrivate
{
    Q_DECLARE_PUBLIC(KestLineEdit)

public:
    explicit KestLineEditPrivate(KestLineEdit *q)
        : q_ptr(q)
    {
    }

    // Stores the text, redisplays the field, tells assistive technology and emits the change.
    void commit(const QString &text);

    KestLineEdit *const q_ptr;
    QString storedText;
    bool eliding = true;
    bool focused = false;
};
