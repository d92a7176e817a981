#pragma once

#include <QColor>
#include <QFont>
#include <QLocale>
#include <QMetaProperty>
#include <QObject>
#include <QRect>
#include <QSizePolicy>
#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <utility>

// A form as text: every writable, stored property and every dynamic property of every
// named object of the form,
// one "object.property=value" line each, so that two ways of building a form compare
// line by line, and across processes.
namespace KestFormDump {

inline QString valueText(const QMetaProperty &property, const QVariant &value)
{
    if (property.isFlagType())
        return QString::fromLatin1(property.enumerator().valueToKeys(value.toInt()));
    if (property.isEnumType()) {
        const char *key = property.enumerator().valueToKey(value.toInt());
        return key ? QString::fromLatin1(key) : QString::number(value.toInt());
    }
    switch (value.userType()) {
    case QMetaType::QStringList:
        return value.toStringList().join(QLatin1String(" | "));
    case QMetaType::QColor:
        return value.value<QColor>().name(QColor::HexArgb);
    case QMetaType::QFont:
        return value.value<QFont>().toString();
    case QMetaType::QLocale:
        return value.toLocale().name();
    case QMetaType::QRect: {
        const QRect r = value.toRect();
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    }
    case QMetaType::QSize:
        return QStringLiteral("%1x%2").arg(value.toSize().width()).arg(value.toSize().height());
    case QMetaType::QSizePolicy: {
        const auto policy = value.value<QSizePolicy>();
        return QStringLiteral("%1/%2 %3/%4")
            .arg(policy.horizontalPolicy())
            .arg(policy.verticalPolicy())
            .arg(policy.horizontalStretch())
            .arg(policy.verticalStretch());
    }
    default:
        break;
    }
    if (value.canConvert<QString>())
        return value.toString().replace(QLatin1Char('\n'), QLatin1String("\\n"));
    // Palettes, icons, cursors: compared no further than their type.
    return QStringLiteral("<%1>").arg(QString::fromLatin1(value.typeName()));
}

inline QString propertyText(const QObject *object, const char *name)
{
    const QMetaObject *meta = object->metaObject();
    const int index = meta->indexOfProperty(name);
    if (index < 0)
        return QStringLiteral("<no property>");
    const QMetaProperty property = meta->property(index);
    return valueText(property, property.read(object));
}

inline QStringList lines(QWidget *form)
{
    QList<QObject *> objects = form->findChildren<QObject *>();
    objects.prepend(form);
    QStringList result;
    for (const QObject *object : std::as_const(objects)) {
        const QString name = object->objectName();
        // Qt's own parts of a widget (a spin box's line edit, ...) are not in the form.
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
            continue;
        const QMetaObject *meta = object->metaObject();
        for (int i = 0; i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            if (property.isWritable() && property.isStored())
                result.append(name + QLatin1Char('.') + QLatin1String(property.name()) + QLatin1Char('=')
                              + valueText(property, property.read(object)));
        }
        // QUiLoader leaves the layout properties that QLayout lacks (leftMargin, ...) on a
        // layout as dynamic properties, after applying them: only widgets' count.
        const QList<QByteArray> dynamic = object->isWidgetType() ? object->dynamicPropertyNames() : QList<QByteArray>();
        for (const QByteArray &property : dynamic) {
            if (!property.startsWith("_q_"))
                result.append(name + QLatin1Char('.') + QLatin1String(property) + QLatin1Char('=')
                              + object->property(property.constData()).toString());
        }
    }
    std::sort(result.begin(), result.end());
    return result;
}

} // namespace KestFormDump
