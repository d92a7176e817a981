#include "ui_kestform.h"

#include "kestexportedclasses.h"

#include <QFile>
#include <QFileInfo>
#include <QPluginLoader>
#include <QTest>
#include <QUiLoader>
#include <QXmlStreamReader>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>

#include <memory>

namespace {

const QStringList Containers = {QStringLiteral("KestFrame"), QStringLiteral("KestStackedWidget")};

QDesignerCustomWidgetCollectionInterface *collection()
{
    static QPluginLoader loader(QStringLiteral(KEST_DESIGNER_PLUGIN));
    return qobject_cast<QDesignerCustomWidgetCollectionInterface *>(loader.instance());
}

QDesignerCustomWidgetInterface *describedWidget(const QString &className)
{
    const QList<QDesignerCustomWidgetInterface *> widgets = collection()->customWidgets();
    for (QDesignerCustomWidgetInterface *widget : widgets) {
        if (widget->name() == className)
            return widget;
    }
    return nullptr;
}

// The form built by uic's code or by QUiLoader through the plugin.
std::unique_ptr<QWidget> buildForm(const QString &source)
{
    if (source == QLatin1String("uic")) {
        auto form = std::make_unique<QWidget>();
        Ui::KestForm().setupUi(form.get());
        return form;
    }
    QUiLoader loader;
    // Only the plugin under test: the system's plugins are not part of the test.
    loader.clearPluginPaths();
    loader.addPluginPath(QFileInfo(QStringLiteral(KEST_DESIGNER_PLUGIN)).absolutePath());
    QFile file(QStringLiteral(KEST_FORM));
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    return std::unique_ptr<QWidget>(loader.load(&file));
}

} // namespace

class tst_Designer : public QObject
{
    Q_OBJECT

private slots:
    void pluginClasses();
    void description_data();
    void description();
    void form_data();
    void form();
};

void tst_Designer::pluginClasses()
{
    QVERIFY(collection());
    QStringList names;
    const QList<QDesignerCustomWidgetInterface *> widgets = collection()->customWidgets();
    for (const QDesignerCustomWidgetInterface *widget : widgets)
        names.append(widget->name());
    QStringList expected = KestTest::designerClasses();
    names.sort();
    expected.sort();
    QCOMPARE(names, expected);
}

void tst_Designer::description_data()
{
    QTest::addColumn<QString>("className");
    for (const QString &name : KestTest::designerClasses())
        QTest::newRow(qPrintable(name)) << name;
}

void tst_Designer::description()
{
    QFETCH(QString, className);
    QVERIFY(collection());
    QDesignerCustomWidgetInterface *widget = describedWidget(className);
    QVERIFY(widget);

    QCOMPARE(widget->group(), QStringLiteral("Kest Widgets"));
    QVERIFY(QFile::exists(QStringLiteral(KEST_INCLUDE_DIR "/") + widget->includeFile()));
    QVERIFY(!widget->toolTip().isEmpty());
    QVERIFY(!widget->whatsThis().isEmpty());
    QVERIFY(!widget->icon().pixmap(QSize(22, 22)).isNull());
    QCOMPARE(widget->isContainer(), Containers.contains(className));

    QXmlStreamReader xml(widget->domXml());
    QVERIFY(xml.readNextStartElement() && xml.name() == QLatin1String("ui"));
    QVERIFY(xml.readNextStartElement() && xml.name() == QLatin1String("widget"));
    QCOMPARE(xml.attributes().value(QLatin1String("class")).toString(), className);
    QRect geometry;
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("property")
            && xml.attributes().value(QLatin1String("name")) == QLatin1String("geometry")) {
            xml.readNextStartElement(); // rect
            while (xml.readNextStartElement()) {
                const int value = xml.readElementText().toInt();
                if (xml.name() == QLatin1String("width"))
                    geometry.setWidth(value);
                else if (xml.name() == QLatin1String("height"))
                    geometry.setHeight(value);
            }
        }
        xml.skipCurrentElement();
    }
    QVERIFY(!xml.hasError());
    QVERIFY(geometry.width() > 0 && geometry.height() > 0);

    QWidget parent;
    QWidget *made = widget->createWidget(&parent);
    QVERIFY(made);
    QCOMPARE(made->parentWidget(), &parent);
    QCOMPARE(QString::fromLatin1(made->metaObject()->className()), className);
}

void tst_Designer::form_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("value");

    for (const char *source : {"uic", "loader"}) {
        const auto row = [source](const char *name) -> QTestData & {
            return QTest::addRow("%s: %s", source, name) << QString::fromLatin1(source);
        };
        row("frame class") << "frame" << "KestFrame" << QByteArray("frameShape") << QVariant(int(QFrame::StyledPanel));
        row("layoutMargin") << "frame" << "KestFrame" << QByteArray("layoutMargin") << QVariant("1 2 3 4");
        row("layoutMarginLeft") << "frame" << "KestFrame" << QByteArray("layoutMarginLeft") << QVariant(4);
        row("layoutSpacing") << "frame" << "KestFrame" << QByteArray("layoutSpacing") << QVariant("5 6");
        row("layoutWidgetAlign") << "frame" << "KestFrame" << QByteArray("layoutWidgetAlign")
                                 << QVariant("[#okButton] AlignRight|AlignTrailing, [#cancelButton] ");
        row("child") << "okButton" << "QPushButton" << QByteArray("text") << QVariant("OK");
    }
}

void tst_Designer::form()
{
    QFETCH(QString, source);
    QFETCH(QString, object);
    QFETCH(QString, className);
    QFETCH(QByteArray, property);
    QFETCH(QVariant, value);

    const std::unique_ptr<QWidget> form = buildForm(source);
    QVERIFY(form);
    auto *widget = form->findChild<QWidget *>(object);
    QVERIFY(widget);
    QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), className);
    QCOMPARE(widget->property(property.constData()), value);
}

QTEST_MAIN(tst_Designer)
#include "tst_designer.moc"
