#include "widgetpicker_p.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

WidgetPicker::WidgetPicker(QWidget *ownWindow, std::function<void(QWidget *)> onPicked,
                           std::function<void()> onFinished)
    : QObject(ownWindow)
    , ownWindow(ownWindow)
    , onPicked(std::move(onPicked))
    , onFinished(std::move(onFinished))
{
}

WidgetPicker::~WidgetPicker()
{
    if (active) {
        qApp->removeEventFilter(this);
        QApplication::restoreOverrideCursor();
    }
}

void WidgetPicker::start()
{
    if (active)
        return;
    active = true;
    awaitingRelease = false;
    qApp->installEventFilter(this);
    QApplication::setOverrideCursor(Qt::CrossCursor);
}

void WidgetPicker::stop()
{
    if (!active)
        return;
    active = false;
    awaitingRelease = false;
    qApp->removeEventFilter(this);
    QApplication::restoreOverrideCursor();
    if (onFinished)
        onFinished();
}

QString WidgetPicker::selector(const QWidget *widget)
{
    // Style sheets write a namespace's "::" as "--".
    QString text = QString::fromLatin1(widget->metaObject()->className()).replace(QLatin1String("::"), QLatin1String("--"));
    const QString name = widget->objectName();
    if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_")))
        text += QLatin1Char('#') + name;
    return text;
}

QStringList WidgetPicker::selectors(const QWidget *widget)
{
    const QString own = selector(widget);
    QStringList list(own);
    for (const QWidget *ancestor = widget->parentWidget(); ancestor; ancestor = ancestor->parentWidget())
        list << selector(ancestor) + QLatin1Char(' ') + own;
    return list;
}

bool WidgetPicker::eventFilter(QObject *watched, QEvent *event)
{
    if (!active)
        return false;
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        stop();
        return true;
    }
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease
        && type != QEvent::MouseButtonDblClick)
        return false;
    // The window-system window sees the click before its widget does; the widget decides.
    if (!watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    if (awaitingRelease) {
        if (type == QEvent::MouseButtonRelease) {
            const QPointer<QWidget> widget = pressed;
            stop();
            if (widget && onPicked)
                onPicked(widget);
        }
        return true;
    }
    if (type == QEvent::MouseButtonRelease)
        return false;
    // A click in the editor's own window ends the mode and goes through, once it is
    // over: the Pick button itself then toggles off instead of on again.
    if (ownWindow && widget->window() == ownWindow) {
        QMetaObject::invokeMethod(this, [this] { stop(); }, Qt::QueuedConnection);
        return false;
    }
    // The press goes to the widget under the pointer first, so it is the one picked; the
    // release that follows is swallowed too, and ends the mode.
    pressed = widget;
    awaitingRelease = true;
    return true;
}
