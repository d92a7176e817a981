/*
 * Checks a magnet that holds an integer position and answers each requested move with either the
 * request or the position of an attached point that catches it. The answer becomes the new
 * position, so successive moveTo() calls in a test depend on one another and cannot be reordered.
 * Points are attached by address with a set of catch distances, and the later tests cover what
 * happens to those attachments when magnets or points are copied, moved or destroyed.
 */
#include <KestMagnet.h>

#include <QTest>

#include <limits>
#include <memory>
#include <type_traits>

class tst_KestMagnet : public QObject
{
    Q_OBJECT

private slots:
    void workedExample();
    void directionAndSide_data();
    void directionAndSide();
    void firstCatcherByPointerOrder_data();
    void firstCatcherByPointerOrder();
    void reattachReplacesDetachRemoves();
    void copyAndMove();
    void pointCopyAndMove();
    void farApartValues();
};

void tst_KestMagnet::workedExample()
{
    KestMagnetFixedPoint point(50);
    KestMagnet magnet(40);
    magnet.attachPoint(&point, KestMagnet::Magnetism(5));
    // From 40, 46 is 4 short of the point and snaps to 50; 53 is 3 past it and is held; 56 is 6
    // away and breaks free; 54, coming back down, is 4 away and is caught again.
    const QVector<QPair<int, int>> steps = {{46, 50}, {53, 50}, {56, 56}, {54, 50}, {50, 50}};
    for (const auto &step : steps)
        QCOMPARE(magnet.moveTo(step.first), step.second);
}

void tst_KestMagnet::directionAndSide_data()
{
    // The side comes from the current position, the distance from the request. Going up uses
    // leftIn while below the point and otherwise rightOut; going down uses rightIn while above it
    // and otherwise leftOut. Limits are inclusive: 60 to 43 overshoots the point by 7, equal to
    // rightIn, and still returns 50.
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("request");
    QTest::addColumn<int>("expected");

    // One point at 50 with leftIn 5, leftOut 6, rightIn 7, rightOut 8: each row
    // sits on the edge of the distance its direction and side pick.
    QTest::newRow("up, point above: leftIn catches") << 40 << 45 << 50;
    QTest::newRow("up, point above: past leftIn") << 40 << 44 << 44;
    QTest::newRow("up, on the point: rightOut holds") << 50 << 58 << 50;
    QTest::newRow("up, on the point: past rightOut") << 50 << 59 << 59;
    QTest::newRow("up, point below: rightOut holds") << 55 << 58 << 50;
    QTest::newRow("up, point below: past rightOut") << 55 << 59 << 59;
    QTest::newRow("down, point above: leftOut holds") << 45 << 44 << 50;
    QTest::newRow("down, point above: past leftOut") << 45 << 43 << 43;
    QTest::newRow("down, on the point: leftOut holds") << 50 << 44 << 50;
    QTest::newRow("down, on the point: past leftOut") << 50 << 43 << 43;
    QTest::newRow("down, point below: rightIn catches") << 60 << 43 << 50;
    QTest::newRow("down, point below: past rightIn") << 60 << 42 << 42;
    // Only 2 away from the point, but without motion nothing is caught.
    QTest::newRow("no motion near the point") << 52 << 52 << 52;
}

void tst_KestMagnet::directionAndSide()
{
    QFETCH(int, current);
    QFETCH(int, request);
    QFETCH(int, expected);

    KestMagnet::Magnetism magnetism;
    magnetism.setLeft(5, 6);
    magnetism.setRight(7, 8);
    QCOMPARE(magnetism.leftIn(), 5);
    QCOMPARE(magnetism.rightOut(), 8);
    KestMagnetFixedPoint point(50);
    KestMagnet magnet(current);
    magnet.attachPoint(&point, magnetism);
    QCOMPARE(magnet.moveTo(request), expected);

    // The result is the new position: moving back to it is no motion and keeps it.
    QCOMPARE(magnet.moveTo(expected), expected);
}

void tst_KestMagnet::firstCatcherByPointerOrder_data()
{
    // Moving from 40 to 50 with a reach of 20, points at 60 and 52 both qualify. The lower address
    // wins, not the smaller distance; a point at 90 is 40 away and out of reach.
    QTest::addColumn<int>("lowerAddressAt");
    QTest::addColumn<int>("higherAddressAt");
    QTest::addColumn<int>("expected");

    QTest::newRow("farther point first") << 60 << 52 << 60;
    QTest::newRow("nearer point first") << 52 << 60 << 52;
    QTest::newRow("only the second catches") << 90 << 52 << 52;
}

void tst_KestMagnet::firstCatcherByPointerOrder()
{
    QFETCH(int, lowerAddressAt);
    QFETCH(int, higherAddressAt);
    QFETCH(int, expected);

    // Elements of one array lie in ascending address order.
    KestMagnetFixedPoint points[2] = {KestMagnetFixedPoint(lowerAddressAt), KestMagnetFixedPoint(higherAddressAt)};
    KestMagnet magnet(40);
    // Attached in reverse, so that attachment order cannot produce the expected result by
    // accident.
    magnet.attachPoint(&points[1], KestMagnet::Magnetism(20));
    magnet.attachPoint(&points[0], KestMagnet::Magnetism(20));
    QCOMPARE(magnet.moveTo(50), expected);
}

void tst_KestMagnet::reattachReplacesDetachRemoves()
{
    KestMagnetFixedPoint point(50);
    KestMagnet magnet(40);
    magnet.attachPoint(&point, KestMagnet::Magnetism(5));
    // A distance is at least 0, so -1 never catches. Had the earlier 5 survived, 46 would snap to
    // 50.
    magnet.attachPoint(&point, KestMagnet::Magnetism(-1));
    QCOMPARE(magnet.moveTo(46), 46);
    QCOMPARE(magnet.moveTo(50), 50); // an exact hit is the request itself

    magnet.attachPoint(&point, KestMagnet::Magnetism(10));
    magnet.detachPoint(&point);
    // Detaching a point that is no longer attached must have no effect.
    magnet.detachPoint(&point);
    QCOMPARE(magnet.moveTo(45), 45);
    QCOMPARE(magnet.moveTo(100), 100);
}

void tst_KestMagnet::copyAndMove()
{
    KestMagnetFixedPoint point(50);
    // Only upward moves from below can catch, which lets the results below reveal where a magnet
    // stands.
    KestMagnet::Magnetism catchFromBelow(-1);
    catchFromBelow.setLeftIn(5);

    KestMagnet source(40);
    source.attachPoint(&point, catchFromBelow);
    KestMagnet copy(source);
    QCOMPARE(copy.moveTo(46), 50);

    // Moving the copy to 50 must leave the source at 40: from 50, 46 would be a downward move and
    // stay 46.
    KestMagnet moved(std::move(source));
    QCOMPARE(moved.moveTo(46), 50);
    // Probing a copy keeps the source's own position at 40 for the check that follows.
    KestMagnet probe(source);
    QCOMPARE(probe.moveTo(46), 46); // the moved-from magnet has no points ...
    source.attachPoint(&point, catchFromBelow);
    QCOMPARE(source.moveTo(46), 50); // ... but still stands at 40, below the point

    KestMagnet target(0);
    target = std::move(moved);
    KestMagnet assignedProbe(moved);
    QCOMPARE(assignedProbe.moveTo(46), 46);
    moved.attachPoint(&point, catchFromBelow);
    QCOMPARE(moved.moveTo(46), 46); // it stands at 50: 46 is downward and leftOut never catches
    // Shows that the position 50 was taken over: from the old 0, 47 would be an upward move and
    // snap to 50. The step from 47 to 48 then shows that the attachment came along.
    QCOMPARE(target.moveTo(47), 47);
    QCOMPARE(target.moveTo(48), 50);
}

// Attachments belong to the point object: copies, moves and assignments carry the
// position only, and a copy's end leaves the original's magnets alone.
void tst_KestMagnet::pointCopyAndMove()
{
    // A non-throwing move constructor lets std::vector move elements when it grows instead of
    // copying them.
    static_assert(std::is_nothrow_move_constructible<KestMagnet>::value, "");
    static_assert(std::is_nothrow_move_assignable<KestMagnet>::value, "");
    static_assert(std::is_copy_assignable<KestMagnetFixedPoint>::value, "");
    static_assert(std::is_move_assignable<KestMagnetFixedPoint>::value, "");

    KestMagnet magnet(40);
    // Held by pointer so that the point can be destroyed while the magnet lives on.
    auto point = std::make_unique<KestMagnetFixedPoint>(50);
    magnet.attachPoint(point.get(), KestMagnet::Magnetism(5));
    KestMagnetFixedPoint target(70);
    magnet.attachPoint(&target, KestMagnet::Magnetism(5));
    {
        KestMagnetFixedPoint copy(*point);
        KestMagnetFixedPoint moved(std::move(copy));
        QCOMPARE(moved.position(), 50);
        KestMagnetFixedPoint assigned(0);
        assigned = *point;
        QCOMPARE(assigned.position(), 50);
        assigned = KestMagnetFixedPoint(60);
        QCOMPARE(assigned.position(), 60);
    }
    QCOMPARE(magnet.moveTo(46), 50); // the original is still attached

    target = *point; // stands at 50 now, still attached once
    // Destroying an attached point must also remove it from the magnet. The target alone then
    // catches: 50 to 44 is 6 away and breaks free, 44 to 46 is 4 away and snaps back.
    point.reset();
    QCOMPARE(magnet.moveTo(44), 44);
    QCOMPARE(magnet.moveTo(46), 50);
    magnet.detachPoint(&target);
    QCOMPARE(magnet.moveTo(44), 44);
    // Within 5 of the target at 50, so this shows that one detach was enough.
    QCOMPARE(magnet.moveTo(47), 47);
}

void tst_KestMagnet::farApartValues()
{
    KestMagnetFixedPoint low(std::numeric_limits<int>::min());
    KestMagnet magnet(0);
    magnet.attachPoint(&low, KestMagnet::Magnetism(10));
    // The gap between the two values is 4294967295, too large for a 32-bit int. Wrapped around it
    // would be -1, which could pass for a distance within 10.
    QCOMPARE(magnet.moveTo(std::numeric_limits<int>::max()), std::numeric_limits<int>::max());
}

QTEST_MAIN(tst_KestMagnet)
#include "tst_kestmagnet.moc"
