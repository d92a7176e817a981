#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>

class QWidget;

// "Pick" mode: an application-wide event filter, installed only while picking, swallows
// the next click outside the editor's window and reports the widget under the pointer.
// Escape, a click in the editor's own window or stop() cancel; either way the filter
// goes again.
class WidgetPicker : public QObject
{
public:
    WidgetPicker(QWidget *ownWindow, std::function<void(QWidget *)> onPicked, std::function<void()> onFinished);
    ~WidgetPicker() override;

    void start();
    void stop();
    bool isActive() const { return active; }

    // A selector for the widget: its class, and "#objectName" when it has one.
    static QString selector(const QWidget *widget);
    // The widget's selector, then the same qualified by each ancestor, nearest first.
    static QStringList selectors(const QWidget *widget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Q_DISABLE_COPY(WidgetPicker)

    QPointer<QWidget> ownWindow;
    QPointer<QWidget> pressed;
    std::function<void(QWidget *)> onPicked;
    std::function<void()> onFinished;
    bool active = false;
    bool awaitingRelease = false;
};
