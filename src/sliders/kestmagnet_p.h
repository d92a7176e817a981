#pragma once

#include "KestMagnet.h"

#include <QMap>
#include <QVector>

class KestMagnetAbstractPointPrivate
{
public:
    static KestMagnetAbstractPointPrivate *get(KestMagnetAbstractPoint *q) { return q->d_func(); }

    // Leaves every magnet that @p point is attached to.
    void detach(KestMagnetAbstractPoint *point);

    // Each magnet the point is attached to, once.
    QVector<KestMagnet *> magnets;
};

class KestMagnetFixedPointPrivate
{
public:
    explicit KestMagnetFixedPointPrivate(int position)
        : position(position)
    {
    }

    int position;
};

class KestMagnetPrivate
{
    Q_DECLARE_PUBLIC(KestMagnet)

public:
    KestMagnetPrivate(KestMagnet *q, int position)
        : q_ptr(q)
        , position(position)
    {
    }

    static KestMagnetPrivate *get(KestMagnet *q) { return q->d_func(); }

    // The points learn which magnets hold them, so that they can leave them when destroyed.
    void enlist();
    void leave();
    void takeOver(const KestMagnet *other);

    KestMagnet *const q_ptr;
    QMap<KestMagnetAbstractPoint *, KestMagnet::Magnetism> points;
    int position;
};
