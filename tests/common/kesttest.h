#pragma once

// Helpers for driving widgets the way a user and the window system do.

#include <QApplication>
#include <QPoint>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

namespace KestTest {

// Shows the widget's window and waits until it can receive input.
inline bool showAndWait(QWidget *widget)
{
    QWidget *window = widget->window();
    window->show();
    return QTest::qWaitForWindowExposed(window);
}

// Delivers a spontaneous wheel event through the window system, so that Qt's
// wheel-focus handling runs exactly as it does for a real mouse.
// angleY is in eighths of a degree (120 per notch); pixelY is the pixel delta.
inline void wheel(QWidget *target, const QPoint &pos, int angleY, int pixelY = 0,
                  Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *window = target->window();
    QWindow *handle = window->windowHandle();
    const QPoint local = target->mapTo(window, pos);
    const QPoint global = target->mapToGlobal(pos);
    QWindowSystemInterface::handleWheelEvent(handle, local, global, QPoint(0, pixelY),
                                             QPoint(0, angleY), modifiers);
    QWindowSystemInterface::flushWindowSystemEvents();
}

inline void wheel(QWidget *target, int angleY, int pixelY = 0)
{
    wheel(target, target->rect().center(), angleY, pixelY);
}

} // namespace KestTest
