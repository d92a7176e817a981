#pragma once

// Drags a child widget the way a user does. The test program must be built with
// QTEST_QPA_MOUSE_HANDLING, so that QTest's mouse events go through the window
// system and the press grabs the pointer for the moves and the release.

#include <QPoint>
#include <QTest>
#include <QVector>
#include <QWidget>

namespace KestTest {

// Presses @p widget at @p press (its own coordinates), then moves the pointer to
// each of @p parentPoints (in its parent's coordinates; the widget may move in
// between) and releases at the last one, or where it pressed.
inline void drag(QWidget *widget, const QPoint &press, const QVector<QPoint> &parentPoints)
{
    QWidget *parent = widget->parentWidget();
    const QPoint start = widget->mapToParent(press);
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, press);
    for (const QPoint &point : parentPoints)
        QTest::mouseMove(parent, point);
    QTest::mouseRelease(parent, Qt::LeftButton, Qt::NoModifier, parentPoints.isEmpty() ? start : parentPoints.last());
}

} // namespace KestTest
