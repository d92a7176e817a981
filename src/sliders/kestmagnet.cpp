#include "KestMagnet.h"

#include <QtGlobal>

KestMagnetAbstractPoint::~KestMagnetAbstractPoint() = default;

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

// QMap's move leaves the source empty, which is what a moved-from magnet promises.
KestMagnet::KestMagnet(const KestMagnet &other) = default;
KestMagnet &KestMagnet::operator=(const KestMagnet &other) = default;
KestMagnet::KestMagnet(KestMagnet &&other) noexcept = default;
KestMagnet &KestMagnet::operator=(KestMagnet &&other) noexcept = default;
KestMagnet::~KestMagnet() = default;

void KestMagnet::attachPoint(KestMagnetAbstractPoint *point, const Magnetism &magnetism)
{
    m_points.insert(point, magnetism);
}

void KestMagnet::detachPoint(KestMagnetAbstractPoint *point)
{
    m_points.remove(point);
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
