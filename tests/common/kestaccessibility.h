#pragma once

// Reading widgets as assistive technology does: their accessible interfaces,
// and the accessibility events they send, caught through Qt's update handler.

#include <QAccessible>
#include <QGuiApplication>
#include <QMetaEnum>
#include <QObject>
#include <QStringList>
#include <QVariant>

#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <initializer_list>

namespace KestTest {

// Switches accessibility on as a screen reader's arrival does: without it, Qt sends no
// events, not even to an installed update handler. Needs the application object.
inline bool activateAccessibility()
{
    QPlatformAccessibility *platform = QGuiApplicationPrivate::platformIntegration()->accessibility();
    if (!platform)
        return false;
    platform->setActive(true);
    return QAccessible::isActive();
}

inline QAccessibleInterface *accessible(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

// The names of the states that matter to these tests, in a fixed order.
inline QStringList stateNames(const QAccessible::State &state)
{
    QStringList names;
    const std::pair<bool, const char *> flags[] = {
        {bool(state.focusable), "focusable"}, {bool(state.focused), "focused"},
        {bool(state.checkable), "checkable"}, {bool(state.checked), "checked"},
        {bool(state.selectable), "selectable"}, {bool(state.selected), "selected"},
        {bool(state.hasPopup), "hasPopup"},   {bool(state.expandable), "expandable"},
        {bool(state.expanded), "expanded"},   {bool(state.editable), "editable"},
        {bool(state.readOnly), "readOnly"},   {bool(state.invisible), "invisible"},
    };
    for (const auto &flag : flags) {
        if (flag.first)
            names.append(QString::fromLatin1(flag.second));
    }
    return names;
}

// Records the events of the given types as lines "<event> <object name>[ <detail>]"
// while it lives: the value of a value change, the states of a state change, the
// removed and inserted text of a text update. Only one recorder at a time.
class AccessibleEvents
{
public:
    explicit AccessibleEvents(std::initializer_list<QAccessible::Event> types)
        : m_types(types)
    {
        s_current = this;
        QAccessible::installUpdateHandler(&AccessibleEvents::record);
    }
    ~AccessibleEvents()
    {
        QAccessible::installUpdateHandler(nullptr);
        s_current = nullptr;
    }
    AccessibleEvents(const AccessibleEvents &) = delete;
    AccessibleEvents &operator=(const AccessibleEvents &) = delete;

    QStringList lines() const { return m_lines; }
    void clear() { m_lines.clear(); }

private:
    static void record(QAccessibleEvent *event)
    {
        AccessibleEvents *self = s_current;
        if (!self || !self->m_types.contains(event->type()))
            return;
        QString line = QString::fromLatin1(QMetaEnum::fromType<QAccessible::Event>().valueToKey(event->type()));
        line += QLatin1Char(' ') + (event->object() ? event->object()->objectName() : QStringLiteral("?"));
        switch (event->type()) {
        case QAccessible::ValueChanged:
            line += QLatin1Char(' ') + static_cast<QAccessibleValueChangeEvent *>(event)->value().toString();
            break;
        case QAccessible::StateChanged:
            line += QLatin1Char(' ') + stateNames(static_cast<QAccessibleStateChangeEvent *>(event)->changedStates()).join(QLatin1Char(','));
            break;
        case QAccessible::TextUpdated: {
            auto *update = static_cast<QAccessibleTextUpdateEvent *>(event);
            line += QStringLiteral(" -\"%1\" +\"%2\"").arg(update->textRemoved(), update->textInserted());
            break;
        }
        default:
            break;
        }
        self->m_lines.append(line);
    }

    QList<QAccessible::Event> m_types;
    QStringList m_lines;
    static inline AccessibleEvents *s_current = nullptr;
};

} // namespace KestTest
