#pragma once

#include "KestFrame.h"

#include <QVariant>
#include <QVector>

class KestFramePrivate
{
    Q_DECLARE_PUBLIC(KestFrame)

public:
    explicit KestFramePrivate(KestFrame *q)
        : q_ptr(q)
    {
    }

    // The layout after replaying what was written before it existed.
    QLayout *layoutForRead() const;
    // The layout, or null after keeping the write for when one is installed.
    QLayout *layoutForWrite(const char *property, const QVariant &value);
    void replayPendingWrites();

    struct PendingWrite
    {
        const char *property;
        QVariant value;
    };

    KestFrame *const q_ptr;
    QVector<PendingWrite> pendingWrites;
};
