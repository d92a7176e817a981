#include "signallog.h"

#include <QDebug>
#include <QMetaMethod>
#include <QPointer>

namespace {

constexpr int MaximumLines = 1000;

QString formatArgument(int type, const void *value)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    const QVariant variant(QMetaType(type), value);
#else
    const QVariant variant(type, value);
#endif
    if (type == QMetaType::QString)
        return QLatin1Char('"') + variant.toString() + QLatin1Char('"');
    if (variant.canConvert<QString>())
        return variant.toString();

    // Qt's debug form of a variant is "QVariant(Type, value)"; keep the value.
    QString text;
    QDebug(&text).nospace() << variant;
    const QString prefix = QStringLiteral("QVariant(%1, ").arg(QString::fromLatin1(variant.typeName()));
    if (text.startsWith(prefix) && text.endsWith(QLatin1Char(')')))
        return text.mid(prefix.size(), text.size() - prefix.size() - 1);
    return text;
}

// Qt 6's moc registers every argument type, also those that have no text form.
bool showsNoValue(int type)
{
    if (type == QMetaType::UnknownType)
        return true;
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    const QMetaType metaType(type);
    return !metaType.hasRegisteredDebugStreamOperator()
        && !QMetaType::canConvert(metaType, QMetaType::fromType<QString>());
#else
    return false;
#endif
}

// Receives the signals of one object through the meta-object system: each signal
// is connected to a slot number of its own that qt_metacall maps back to it, so
// one relay serves any signature without a slot per signal.
class SignalRelay : public QObject
{
public:
    SignalRelay(QObject *sender, SignalLog *log)
        : QObject(log)
        , m_sender(sender)
        , m_log(log)
    {
        const QMetaObject *meta = sender->metaObject();
        const int slotBase = QObject::staticMetaObject.methodCount();
        for (int i = QObject::staticMetaObject.methodCount(); i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            if (method.methodType() != QMetaMethod::Signal)
                continue;
            QMetaObject::connect(sender, i, this, slotBase + m_signals.size(), Qt::DirectConnection);
            m_signals.append(method);
        }
        // The relay goes with whichever of the two dies first.
        connect(sender, &QObject::destroyed, this, &QObject::deleteLater);
    }

    int qt_metacall(QMetaObject::Call call, int id, void **arguments) override
    {
        id = QObject::qt_metacall(call, id, arguments);
        if (id < 0 || call != QMetaObject::InvokeMetaMethod)
            return id;
        if (id < m_signals.size() && m_sender)
            m_log->appendPlainText(describe(m_signals.at(id), arguments));
        return id - m_signals.size();
    }

private:
    QString describe(const QMetaMethod &method, void **arguments) const
    {
        QStringList values;
        for (int i = 0; i < method.parameterCount(); ++i) {
            const int type = method.parameterType(i);
            values.append(showsNoValue(type)
                              ? formatUnregistered(method.parameterTypes().at(i), arguments[i + 1])
                              : formatArgument(type, arguments[i + 1]));
        }
        const QString name = m_sender->objectName().isEmpty()
                                 ? QString::fromLatin1(m_sender->metaObject()->className())
                                 : m_sender->objectName();
        return QStringLiteral("%1: %2(%3)")
            .arg(name, QString::fromLatin1(method.name()), values.join(QLatin1String(", ")));
    }

    // An enum of the sender's class is readable through its meta-enum even before its
    // meta-type is registered; any other unregistered type can only be named.
    QString formatUnregistered(const QByteArray &typeName, const void *value) const
    {
        const QByteArray name = typeName.mid(typeName.lastIndexOf(':') + 1);
        const QMetaObject *meta = m_sender->metaObject();
        const int index = meta->indexOfEnumerator(name.constData());
        if (index < 0)
            return QStringLiteral("<%1>").arg(QString::fromLatin1(typeName));
        const QMetaEnum metaEnum = meta->enumerator(index);
        const int number = *static_cast<const int *>(value);
        return metaEnum.isFlag() ? QString::fromLatin1(metaEnum.valueToKeys(number))
                                 : QString::fromLatin1(metaEnum.valueToKey(number));
    }

    QPointer<QObject> m_sender;
    SignalLog *m_log;
    QVector<QMetaMethod> m_signals;
};

} // namespace

SignalLog::SignalLog(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setObjectName(QStringLiteral("signalLog"));
    setReadOnly(true);
    setMaximumBlockCount(MaximumLines);
    setLineWrapMode(QPlainTextEdit::NoWrap);
}

void SignalLog::watch(QObject *object)
{
    new SignalRelay(object, this);
}
