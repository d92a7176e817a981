#pragma once

#include <KestWidgetExport.h>

#include <QScopedPointer>

class KestMagnetAbstractPointPrivate;
class KestMagnetFixedPointPrivate;
class KestMagnetPrivate;

/**
 * Something a magnet can snap to. Subclasses report where they stand at the
 * moment of the call; the magnet reads the position at every move.
 *
 * A point knows the magnets it is attached to: destroying it detaches it from
 * every one of them, so a magnet never reads a point that is gone.
 */
class KESTWIDGET_EXPORT KestMagnetAbstractPoint
{
public:
    KestMagnetAbstractPoint();
    /** A copy stands where the original does but is attached to no magnet. */
    KestMagnetAbstractPoint(const KestMagnetAbstractPoint &other);
    /** Keeps this point's own attachments. */
    KestMagnetAbstractPoint &operator=(const KestMagnetAbstractPoint &other);
    /** Detaches the point from every magnet it is attached to. */
    virtual ~KestMagnetAbstractPoint();

    virtual int position() const = 0;

protected:
    /** Detaches the point from every magnet it is attached to. */
    void detachFromMagnets();

private:
    Q_DECLARE_PRIVATE(KestMagnetAbstractPoint)
    QScopedPointer<KestMagnetAbstractPointPrivate> const d_ptr;
};

/** A point at a fixed value; assignment replaces the value. */
class KESTWIDGET_EXPORT KestMagnetFixedPoint : public KestMagnetAbstractPoint
{
public:
    /** The default position is 0. */
    KestMagnetFixedPoint(int position = 0);
    KestMagnetFixedPoint(const KestMagnetFixedPoint &other);
    KestMagnetFixedPoint(KestMagnetFixedPoint &&other);
    KestMagnetFixedPoint &operator=(const KestMagnetFixedPoint &other);
    KestMagnetFixedPoint &operator=(KestMagnetFixedPoint &&other);
    ~KestMagnetFixedPoint() override;

    int position() const override;

private:
    Q_DECLARE_PRIVATE(KestMagnetFixedPoint)
    QScopedPointer<KestMagnetFixedPointPrivate> const d_ptr;
};

/**
 * Turns requested values into snapped ones.
 *
 * The magnet remembers the value it last produced and holds attached points,
 * each with four catch distances. moveTo() picks, for every point in order of
 * the point pointers, the distance that matches the direction of the motion and
 * the side of the point the current position lies on, and snaps to the first
 * point close enough (not the nearest one).
 *
 * Points are not owned: the magnet stores their pointers only. A point that is
 * destroyed detaches itself, and a destroyed magnet leaves its points. Copies
 * share the same point pointers.
 */
class KESTWIDGET_EXPORT KestMagnet
{
public:
    /**
     * Catch distances of one attached point. The left side of a point is the
     * side of smaller values. A distance of 0 catches only an exact hit; a
     * negative distance never catches.
     */
    class Magnetism
    {
    public:
        /** Sets all four distances to @p distance (default 0). */
        Magnetism(int distance = 0)
            : m_leftIn(distance), m_leftOut(distance), m_rightIn(distance), m_rightOut(distance)
        {
        }

        /** Catches upward motion towards a point above the current position. */
        int leftIn() const { return m_leftIn; }
        /** Holds downward motion away from a point at or above the current position. */
        int leftOut() const { return m_leftOut; }
        /** Catches downward motion towards a point below the current position. */
        int rightIn() const { return m_rightIn; }
        /** Holds upward motion away from a point at or below the current position. */
        int rightOut() const { return m_rightOut; }

        void setLeftIn(int distance) { m_leftIn = distance; }
        void setLeftOut(int distance) { m_leftOut = distance; }
        void setRightIn(int distance) { m_rightIn = distance; }
        void setRightOut(int distance) { m_rightOut = distance; }
        void setLeft(int distance) { setLeft(distance, distance); }
        void setLeft(int in, int out)
        {
            m_leftIn = in;
            m_leftOut = out;
        }
        void setRight(int distance) { setRight(distance, distance); }
        void setRight(int in, int out)
        {
            m_rightIn = in;
            m_rightOut = out;
        }
        void setAll(int distance)
        {
            setLeft(distance);
            setRight(distance);
        }

    private:
        int m_leftIn;
        int m_leftOut;
        int m_rightIn;
        int m_rightOut;
    };

    /** A magnet without points whose current position is @p position. */
    explicit KestMagnet(int position);
    KestMagnet(const KestMagnet &other);
    KestMagnet &operator=(const KestMagnet &other);
    /** Takes the other magnet's points (it is left without any) and copies its position. */
    KestMagnet(KestMagnet &&other) noexcept;
    KestMagnet &operator=(KestMagnet &&other) noexcept;
    ~KestMagnet();

    /**
     * Attaches @p point with @p magnetism; a point already attached keeps one
     * entry with the new magnetism. The point must not be null: a debug build
     * stops on the assertion, a release build ignores the call.
     */
    void attachPoint(KestMagnetAbstractPoint *point, const Magnetism &magnetism);
    /** Detaches @p point; does nothing if it is not attached (null included). */
    void detachPoint(KestMagnetAbstractPoint *point);

    /** Returns @p value, or the first attached point that catches it, and stores the result as the position. */
    int moveTo(int value);

private:
    Q_DECLARE_PRIVATE(KestMagnet)
    QScopedPointer<KestMagnetPrivate> const d_ptr;
};
