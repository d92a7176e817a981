/*
 * Guards the meta-objects of the exported classes against unplanned change. dump() turns a class's
 * own part of its QMetaObject into lines of text, baselineOf() cuts the lines of the same class
 * out of a baseline file, and unchanged() compares the two, one data row per class. initTestCase()
 * first writes the current dumps to a second file in the same layout, so that file can replace the
 * baseline. The last test checks that Classes covers the list of exported classes, so a new one
 * cannot go without a baseline.
 */
#include <KestComboBox.h>
#include <KestCustomSlider.h>
#include <KestDoubleSlider.h>
#include <KestDoubleSpinBox.h>
#include <KestFrame.h>
#include <KestLabel.h>
#include <KestLineEdit.h>
#include <KestRuntimeStylesheetEditor.h>
#include <KestSlider.h>
#include <KestSliderButton.h>
#include <KestSliderThumb.h>
#include <KestSpinBox.h>
#include <KestStackedWidget.h>
#include <KestTimeEdit.h>
#include <KestTimelineSlider.h>
#include <KestUndoStack.h>
#include <QLedMatrix.h>

#include "kestexportedclasses.h"

#include <QFile>
#include <QMetaClassInfo>
#include <QMetaEnum>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QTest>

#include <iterator>

// The meta-object is public interface just as the headers are: Designer, style
// sheets, QML-less scripting, uic and the Python bindings find properties, slots
// and signals by name and index. A baseline of every exported class's own part of
// its meta-object catches a change that the C++ ABI check cannot see.

namespace {

struct Entry
{
    // Names the data row in the test log; the baseline is looked up by the meta-object's
    // className() instead.
    const char *name;
    const QMetaObject *metaObject;
};

// unchanged_data() passes positions in this array to unchanged(), and initTestCase() writes the
// dumps in this order.
const Entry Classes[] = {
    {"KestFrame", &KestFrame::staticMetaObject},
    {"KestCustomSlider", &KestCustomSlider::staticMetaObject},
    {"KestDoubleSlider", &KestDoubleSlider::staticMetaObject},
    {"KestSliderButton", &KestSliderButton::staticMetaObject},
    {"KestSlider", &KestSlider::staticMetaObject},
    {"KestTimelineSlider", &KestTimelineSlider::staticMetaObject},
    {"KestSliderThumb", &KestSliderThumb::staticMetaObject},
    {"KestLabel", &KestLabel::staticMetaObject},
    {"KestLineEdit", &KestLineEdit::staticMetaObject},
    {"KestComboBox", &KestComboBox::staticMetaObject},
    {"KestSpinBox", &KestSpinBox::staticMetaObject},
    {"KestDoubleSpinBox", &KestDoubleSpinBox::staticMetaObject},
    {"KestTimeEdit", &KestTimeEdit::staticMetaObject},
    {"KestStackedWidget", &KestStackedWidget::staticMetaObject},
    {"QLedMatrix", &QLedMatrix::staticMetaObject},
    {"KestRuntimeStylesheetEditor", &KestRuntimeStylesheetEditor::staticMetaObject},
    {"KestUndoStack", &KestUndoStack::staticMetaObject},
};

// Joins the names whose condition holds, in the order given: {true, "read"}, {false, "write"},
// {true, "stored"} gives "read stored". The order at the call is therefore part of the baseline.
QString flags(std::initializer_list<std::pair<bool, const char *>> list)
{
    QStringList set;
    for (const auto &f : list) {
        if (f.first)
            set << QString::fromLatin1(f.second);
    }
    return set.join(QLatin1Char(' '));
}

QString access(QMetaMethod::Access a)
{
    switch (a) {
    case QMetaMethod::Private:
        return QStringLiteral("private");
    case QMetaMethod::Protected:
        return QStringLiteral("protected");
    case QMetaMethod::Public:
        break;
    }
    return QStringLiteral("public");
}

QString kind(QMetaMethod::MethodType t)
{
    switch (t) {
    case QMetaMethod::Signal:
        return QStringLiteral("signal");
    case QMetaMethod::Slot:
        return QStringLiteral("slot");
    case QMetaMethod::Constructor:
        return QStringLiteral("constructor");
    case QMetaMethod::Method:
        break;
    }
    return QStringLiteral("method");
}

// A public signal changed(int value) becomes "  public signal void changed(int value)", so
// renaming a parameter counts as a change too.
QString method(const QMetaMethod &m)
{
    QStringList parameters;
    const QList<QByteArray> types = m.parameterTypes();
    const QList<QByteArray> names = m.parameterNames();
    // names.value(i) is empty for a parameter without a name, and trimmed() then drops the space
    // left behind the type.
    for (int i = 0; i < types.size(); ++i)
        parameters << QString::fromLatin1((types.at(i) + ' ' + names.value(i)).trimmed());
    const QString type = QString::fromLatin1(m.typeName());
    // One arg() call fills all five places at once, so a percent sign in an inserted text cannot
    // be taken for a place marker.
    QString line = QStringLiteral("  %1 %2 %3 %4(%5)")
                       .arg(access(m.access()), kind(m.methodType()), type.isEmpty() ? QStringLiteral("void") : type,
                            QString::fromLatin1(m.name()), parameters.join(QLatin1String(", ")));
    // Revision 0 means that none was declared, and the line then leaves it out.
    if (m.revision())
        line += QStringLiteral(" revision %1").arg(m.revision());
    return line;
}

// The class's own part: what its base classes declare belongs to them.
QStringList dump(const QMetaObject &mo)
{
    // The loops below start at the class's own offsets, where the inherited entries end. Indexes
    // are not printed, but the lines follow them, so swapping two slots changes the dump.
    QStringList lines;
    lines << QStringLiteral("class %1 : %2")
                 .arg(QString::fromLatin1(mo.className()),
                      mo.superClass() ? QString::fromLatin1(mo.superClass()->className()) : QString());
    for (int i = mo.classInfoOffset(); i < mo.classInfoCount(); ++i) {
        const QMetaClassInfo info = mo.classInfo(i);
        lines << QStringLiteral("  classinfo %1 = %2").arg(QString::fromLatin1(info.name()),
                                                           QString::fromLatin1(info.value()));
    }
    for (int i = mo.enumeratorOffset(); i < mo.enumeratorCount(); ++i) {
        const QMetaEnum e = mo.enumerator(i);
        // Keys carry their values, so a renumbered enumerator shows up even when its name stays.
        QStringList keys;
        for (int k = 0; k < e.keyCount(); ++k)
            keys << QStringLiteral("%1=%2").arg(QString::fromLatin1(e.key(k))).arg(e.value(k));
        lines << QStringLiteral("  %1 %2 {%3}")
                     .arg(e.isFlag() ? QStringLiteral("flags") : QStringLiteral("enum"),
                          QString::fromLatin1(e.name()), keys.join(QLatin1String(", ")));
    }
    for (int i = mo.propertyOffset(); i < mo.propertyCount(); ++i) {
        const QMetaProperty p = mo.property(i);
        // Qt 6 spells a flags type out as QFlags<...>; the enumerator names it alike in both.
        const QString type = p.isEnumType() ? QStringLiteral("%1::%2").arg(QString::fromLatin1(p.enumerator().scope()),
                                                                            QString::fromLatin1(p.enumerator().name()))
                                            : QString::fromLatin1(p.typeName());
        QString line = QStringLiteral("  property %1 %2 [%3]")
                           .arg(type, QString::fromLatin1(p.name()),
                                flags({{p.isReadable(), "read"},
                                       {p.isWritable(), "write"},
                                       {p.isResettable(), "reset"},
                                       {p.isDesignable(), "designable"},
                                       {p.isScriptable(), "scriptable"},
                                       {p.isStored(), "stored"},
                                       {p.isUser(), "user"},
                                       {p.isConstant(), "constant"},
                                       {p.isFinal(), "final"},
                                       {p.isEnumType(), "enum"},
                                       {p.isFlagType(), "flags"}}));
        if (p.hasNotifySignal())
            line += QStringLiteral(" notify ") + QString::fromLatin1(p.notifySignal().methodSignature());
        lines << line;
    }
    // Constructors are listed from the last index to the first, and the baseline must hold them in
    // that order.
    for (int i = mo.constructorCount() - 1; i >= 0; --i)
        lines << method(mo.constructor(i));
    for (int i = mo.methodOffset(); i < mo.methodCount(); ++i)
        lines << method(mo.method(i));
    return lines;
}

// Returns the lines from the class's heading up to the next heading, blank separators included. A
// baseline that cannot be opened or lacks the class gives an empty list, which makes unchanged()
// fail at the first line.
QStringList baselineOf(const QString &className)
{
    QFile file(QStringLiteral(KEST_METAOBJECT_BASELINE));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    // The space and colon end the name: without them the heading of KestSliderButton would also
    // match a search for KestSlider.
    const QString header = QStringLiteral("class %1 :").arg(className);
    QStringList lines;
    bool inClass = false;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("class ")))
            inClass = line.startsWith(header);
        if (inClass)
            lines << line;
    }
    return lines;
}

} // namespace

class tst_KestMetaObject : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void unchanged_data();
    void unchanged();
    void everyExportedWidgetChecked();
};

void tst_KestMetaObject::initTestCase()
{
    // The whole current dump, to compare with the baseline by eye or copy over it
    // when a change is deliberate.
    QFile actual(QStringLiteral(KEST_METAOBJECT_ACTUAL));
    QVERIFY(actual.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text));
    for (const Entry &entry : Classes)
        actual.write((dump(*entry.metaObject).join(QLatin1Char('\n')) + QLatin1String("\n\n")).toUtf8());
}

void tst_KestMetaObject::unchanged_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < int(std::size(Classes)); ++i)
        QTest::newRow(Classes[i].name) << i;
}

void tst_KestMetaObject::unchanged()
{
    QFETCH(int, index);
    const QMetaObject *metaObject = Classes[index].metaObject;
    const QStringList actual = dump(*metaObject);
    QStringList expected = baselineOf(QString::fromLatin1(metaObject->className()));
    // initTestCase() writes a blank line after each class and baselineOf() keeps it; dump() ends
    // without one, so trailing blanks go before the comparison.
    while (!expected.isEmpty() && expected.constLast().isEmpty())
        expected.removeLast();
    if (actual != expected) {
        qWarning("Meta-object of %s differs from %s; the current one is in %s", metaObject->className(),
                 KEST_METAOBJECT_BASELINE, KEST_METAOBJECT_ACTUAL);
    }
    // Running to the longer length makes surplus and absent lines fail too, as value() gives an
    // empty string past the end of a list.
    for (int i = 0; i < qMax(actual.size(), expected.size()); ++i)
        QCOMPARE(actual.value(i), expected.value(i));
}

void tst_KestMetaObject::everyExportedWidgetChecked()
{
    QStringList checked;
    for (const Entry &entry : Classes)
        checked << QString::fromLatin1(entry.metaObject->className());
    // The failure message is the name of the class to add to Classes.
    for (const KestTest::ExportedClass &c : KestTest::ExportedClasses)
        QVERIFY2(checked.contains(QString::fromLatin1(c.className)), c.className);
}

QTEST_MAIN(tst_KestMetaObject)
#include "tst_kestmetaobject.moc"
