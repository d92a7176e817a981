#include "KestMagnet.h"

#include "kestmagnet_p.h"

#include <QtGlobal>

#include <algorithm>
#include <utility>

KestMagnetAbstractPoint::KestMagnetAbstractPoint()
    : d_ptr(new KestMagnetAbstractPointPrivate)
{
}

// Attachments belong to one point object: a copy starts without any, and an
// assignment keeps the target's.
KestMagnetAbstractPoint::KestMagnetAbstractPoint(const KestMagnetAbstractPoint &)
    : d_ptr(new KestMagnetAbstractPointPrivate)
{
}

KestMagnetAbstractPoint &KestMagnetAbstractPoint::operator=(const KestMagnetAbstractPoint &)
{
    return *this;
}

KestMagnetAbstractPoint::~KestMagnetAbstractPoint()
{
    detachFromMagnets();
}

void KestMagnetAbstractPoint::detachFromMagnets()
{
    Q_D(KestMagnetAbstractPoint);
    d->detach(this);
}

void KestMagnetAbstractPointPrivate::detach(KestMagnetAbstractPoint *point)
{
    // Each magnet holds the point once; the list is emptied before the maps so
    // that no magnet walks back into it.
    const QVector<KestMagnet *> attached = std::exchange(magnets, {});
    for (KestMagnet *magnet : attached)
        KestMagnetPrivate::get(magnet)->points.remove(point);
}

KestMagnetFixedPoint::KestMagnetFixedPoint(int position)
    : d_ptr(new KestMagnetFixedPointPrivate(position))
{
}

KestMagnetFixedPoint::KestMagnetFixedPoint(const KestMagnetFixedPoint &other)
    : KestMagnetAbstractPoint(other)
    , d_ptr(new KestMagnetFixedPointPrivate(*other.d_ptr))
{
}

// Moving is copying: the attachments stay with the point object moved from.
KestMagnetFixedPoint::KestMagnetFixedPoint(KestMagnetFixedPoint &&other)
    : KestMagnetFixedPoint(static_cast<const KestMagnetFixedPoint &>(other))
{
}

KestMagnetFixedPoint &KestMagnetFixedPoint::operator=(const KestMagnetFixedPoint &other)
{
    KestMagnetAbstractPoint::operator=(other);
    *d_ptr = *other.d_ptr;
    return *this;
}

KestMagnetFixedPoint &KestMagnetFixedPoint::operator=(KestMagnetFixedPoint &&other)
{
    return *this = static_cast<const KestMagnetFixedPoint &>(other);
}

KestMagnetFixedPoint::~KestMagnetFixedPoint() = default;

int KestMagnetFixedPoint::position() const
{
    Q_D(const KestMagnetFixedPoint);
    return d->position;
}

KestMagnet::KestMagnet(int position)
    : d_ptr(new KestMagnetPrivate(this, position))
{
}

KestMagnet::KestMagnet(const KestMagnet &other)
    : d_ptr(new KestMagnetPrivate(this, other.d_ptr->position))
{
    Q_D(KestMagnet);
    d->points = other.d_ptr->points;
    d->enlist();
}

KestMagnet &KestMagnet::operator=(const KestMagnet &other)
{
    Q_D(KestMagnet);
    if (this == &other)
        return *this;
    d->leave();
    d->points = other.d_ptr->points;
    d->position = other.d_ptr->position;
    d->enlist();
    return *this;
}

// QMap's move leaves the source empty, which is what a moved-from magnet promises.
KestMagnet::KestMagnet(KestMagnet &&other) noexcept
    : d_ptr(new KestMagnetPrivate(this, other.d_ptr->position))
{
    Q_D(KestMagnet);
    d->points = std::move(other.d_ptr->points);
    d->takeOver(&other);
}

KestMagnet &KestMagnet::operator=(KestMagnet &&other) noexcept
{
    Q_D(KestMagnet);
    if (this == &other)
        return *this;
    d->leave();
    d->points = std::move(other.d_ptr->points);
    d->position = other.d_ptr->position;
    d->takeOver(&other);
    return *this;
}

KestMagnet::~KestMagnet()
{
    Q_D(KestMagnet);
    d->leave();
}

void KestMagnetPrivate::enlist()
{
    Q_Q(KestMagnet);
    for (auto it = points.keyBegin(), end = points.keyEnd(); it != end; ++it)
        KestMagnetAbstractPointPrivate::get(*it)->magnets.append(q);
}

void KestMagnetPrivate::leave()
{
    Q_Q(KestMagnet);
    for (auto it = points.keyBegin(), end = points.keyEnd(); it != end; ++it)
        KestMagnetAbstractPointPrivate::get(*it)->magnets.removeOne(q);
}

// After a move the points name this magnet where they named the source; no allocation.
void KestMagnetPrivate::takeOver(const KestMagnet *other)
{
    Q_Q(KestMagnet);
    for (auto it = points.keyBegin(), end = points.keyEnd(); it != end; ++it) {
        QVector<KestMagnet *> &magnets = KestMagnetAbstractPointPrivate::get(*it)->magnets;
        std::replace(magnets.begin(), magnets.end(), const_cast<KestMagnet *>(other), q);
    }
}

void KestMagnet::attachPoint(KestMagnetAbstractPoint *point, const Magnetism &magnetism)
{
    Q_D(KestMagnet);
    if (!point) {
        Q_ASSERT_X(point, "KestMagnet::attachPoint", "the point must not be null");
        return;
    }
    auto it = d->points.find(point);
    if (it != d->points.end()) {
        it.value() = magnetism;
        return;
    }
    d->points.insert(point, magnetism);
    KestMagnetAbstractPointPrivate::get(point)->magnets.append(this);
}

void KestMagnet::detachPoint(KestMagnetAbstractPoint *point)
{
    Q_D(KestMagnet);
    // A point that is not attached may be gone already: it is never touched.
    if (d->points.remove(point))
        KestMagnetAbstractPointPrivate::get(point)->magnets.removeOne(this);
}

int KestMagnet::moveTo(int value)
{
    Q_D(KestMagnet);
    const int current = d->position;
    for (auto it = d->points.cbegin(), end = d->points.cend(); it != end; ++it) {
        const int point = it.key()->position();
        const Magnetism &m = it.value();
        int radius = 0;
        if (value > current)
            radius = point > current ? m.leftIn() : m.rightOut();
        else if (value < current)
            radius = point < current ? m.rightIn() : m.leftOut();
        // 64-bit so that points and values at opposite ends of int do not overflow.
        if (qAbs(qint64(point) - qint64(value)) <= radius) {
            d->position = point;
            return point;
        }
    }
    d->position = value;
    return value;
}
