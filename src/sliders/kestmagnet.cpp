#include "KestMagnet.h"

#include <QtGlobal>

#include <algorithm>
#include <utility>

KestMagnetAbstractPoint::KestMagnetAbstractPoint() = default;

// Attachments belong to one point object: a copy starts without any, and an
// assignment keeps the target's.
KestMagnetAbstractPoint::KestMagnetAbstractPoint(const KestMagnetAbstractPoint &) {}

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
    // Each magnet holds the point once; the list is emptied before the maps so
    // that no magnet walks back into it.
    const QVector<KestMagnet *> magnets = std::exchange(m_magnets, {});
    for (KestMagnet *magnet : magnets)
        magnet->m_points.remove(this);
}

KestMagnetFixedPoint::KestMagnetFixedPoint(int position)
    : m_position(position)
{
}

KestMagnetFixedPoint::~KestMagnetFixedPoint() = default;

int KestMagnetFixedPoint::position() const
{
    return m_position;
}

KestMagnet::KestMagnet(int position)
    : m_position(position)
{
}

KestMagnet::KestMagnet(const KestMagnet &other)
    : m_points(other.m_points)
    , m_position(other.m_position)
{
    enlist();
}

KestMagnet &KestMagnet::operator=(const KestMagnet &other)
{
    if (this == &other)
        return *this;
    leave();
    m_points = other.m_points;
    m_position = other.m_position;
    enlist();
    return *this;
}

// QMap's move leaves the source empty, which is what a moved-from magnet promises.
KestMagnet::KestMagnet(KestMagnet &&other) noexcept
    : m_points(std::move(other.m_points))
    , m_position(other.m_position)
{
    takeOver(&other);
}

KestMagnet &KestMagnet::operator=(KestMagnet &&other) noexcept
{
    if (this == &other)
        return *this;
    leave();
    m_points = std::move(other.m_points);
    m_position = other.m_position;
    takeOver(&other);
    return *this;
}

KestMagnet::~KestMagnet()
{
    leave();
}

void KestMagnet::enlist()
{
    for (auto it = m_points.keyBegin(), end = m_points.keyEnd(); it != end; ++it)
        (*it)->m_magnets.append(this);
}

void KestMagnet::leave()
{
    for (auto it = m_points.keyBegin(), end = m_points.keyEnd(); it != end; ++it)
        (*it)->m_magnets.removeOne(this);
}

// After a move the points name this magnet where they named the source; no allocation.
void KestMagnet::takeOver(const KestMagnet *other)
{
    for (auto it = m_points.keyBegin(), end = m_points.keyEnd(); it != end; ++it)
        std::replace((*it)->m_magnets.begin(), (*it)->m_magnets.end(), const_cast<KestMagnet *>(other), this);
}

void KestMagnet::attachPoint(KestMagnetAbstractPoint *point, const Magnetism &magnetism)
{
    if (!point) {
        Q_ASSERT_X(point, "KestMagnet::attachPoint", "the point must not be null");
        return;
    }
    auto it = m_points.find(point);
    if (it != m_points.end()) {
        it.value() = magnetism;
        return;
    }
    m_points.insert(point, magnetism);
    point->m_magnets.append(this);
}

void KestMagnet::detachPoint(KestMagnetAbstractPoint *point)
{
    // A point that is not attached may be gone already: it is never touched.
    if (m_points.remove(point))
        point->m_magnets.removeOne(this);
}

int KestMagnet::moveTo(int value)
{
    const int current = m_position;
    for (auto it = m_points.cbegin(), end = m_points.cend(); it != end; ++it) {
        const int point = it.key()->position();
        const Magnetism &m = it.value();
        int radius = 0;
        if (value > current)
            radius = point > current ? m.leftIn() : m.rightOut();
        else if (value < current)
            radius = point < current ? m.rightIn() : m.leftOut();
        // 64-bit so that points and values at opposite ends of int do not overflow.
        if (qAbs(qint64(point) - qint64(value)) <= radius) {
            m_position = point;
            return point;
        }
    }
    m_position = value;
    return value;
}
