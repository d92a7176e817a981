#pragma once

// Reading a class's Qt properties the way Designer and style sheets see them.

#include <QMetaObject>
#include <QMetaProperty>
#include <QStringList>

namespace KestTest {

// The properties the class itself declares, in declaration order. A property that
// is not plain (readable, writable, stored, designable, scriptable, without a
// notify signal) carries a trailing "*", so a comparison with plain names fails.
inline QStringList ownProperties(const QMetaObject &mo)
{
    QStringList names;
    for (int i = mo.propertyOffset(); i < mo.propertyCount(); ++i) {
        const QMetaProperty p = mo.property(i);
        const bool plain = p.isReadable() && p.isWritable() && p.isStored() && p.isDesignable()
                           && p.isScriptable() && !p.hasNotifySignal();
        names << QString::fromLatin1(p.name()) + (plain ? QString() : QStringLiteral("*"));
    }
    return names;
}

} // namespace KestTest
