#pragma once

#include <QMetaObject>
#include <QMetaProperty>
#include <QStringList>

namespace KestTest {

// The class's own properties in index order, each as "name" or "name notifySignal",
// with " incomplete" added when one is not readable, writable, stored, designable
// and scriptable. Compare it with the expected list in one QCOMPARE.
inline QStringList ownProperties(const QMetaObject &mo)
{
    QStringList result;
    for (int i = mo.propertyOffset(); i < mo.propertyCount(); ++i) {
        const QMetaProperty p = mo.property(i);
        QString entry = QString::fromLatin1(p.name());
        if (p.hasNotifySignal())
            entry += QLatin1Char(' ') + QString::fromLatin1(p.notifySignal().name());
        if (!(p.isReadable() && p.isWritable() && p.isStored() && p.isDesignable() && p.isScriptable()))
            entry += QLatin1String(" incomplete");
        result << entry;
    }
    return result;
}

} // namespace KestTest
