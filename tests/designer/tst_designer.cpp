/*
 * Loads the built Designer plugin and checks its widget descriptions, a form made from them, and
 * its page handling for the stacked widget. The plugin's class names are compared with the list in
 * kestexportedclasses.h, and each description's metadata, default XML and factory are then
 * checked. The same form is built twice, once by uic's generated code and once by QUiLoader
 * through the plugin, and both must give the same property values. The last test initializes a
 * description against a minimal editor and drives the container extension it provides. The tests
 * share one plugin instance, reached through collection(), which has to be checked for null before
 * a description is looked up.
 */
#include "ui_kestform.h"

#include "kestexportedclasses.h"

#include <QColor>
#include <QFile>
#include <QFileInfo>
#include <QPluginLoader>
#include <QTest>
#include <QUiLoader>
#include <QPointer>
#include <QStackedWidget>
#include <QXmlStreamReader>
#include <QtDesigner/QDesignerContainerExtension>
#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QExtensionManager>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>

#include <memory>

namespace {

// The classes that must report isContainer(). The check is an equality, so a class absent from
// this list has to report false, and a new container class needs an entry here.
const QStringList Containers = {QStringLiteral("KestFrame"), QStringLiteral("KestStackedWidget")};

// Returns null when the plugin fails to load or its root object lacks the collection interface.
// Callers verify the result before using it.
QDesignerCustomWidgetCollectionInterface *collection()
{
    // Static, so the plugin is loaded on the first call and later calls get the same root object,
    // with the same description objects.
    static QPluginLoader loader(QStringLiteral(KEST_DESIGNER_PLUGIN));
    return qobject_cast<QDesignerCustomWidgetCollectionInterface *>(loader.instance());
}

// Finds a description by exact class name, or returns null. It uses collection() unchecked, so a
// test verifies that first.
QDesignerCustomWidgetInterface *describedWidget(const QString &className)
{
    const QList<QDesignerCustomWidgetInterface *> widgets = collection()->customWidgets();
    for (QDesignerCustomWidgetInterface *widget : widgets) {
        if (widget->name() == className)
            return widget;
    }
    return nullptr;
}

// The least of Designer that a plugin initializes against: an editor with an extension manager.
class FormEditor : public QDesignerFormEditorInterface
{
public:
    // The manager is a child of the editor and is deleted with it.
    FormEditor() { setExtensionManager(new QExtensionManager(this)); }
};

// The form built by uic's code or by QUiLoader through the plugin.
std::unique_ptr<QWidget> buildForm(const QString &source)
{
    if (source == QLatin1String("uic")) {
        auto form = std::make_unique<QWidget>();
        // The Ui object can be a temporary: it only holds pointers, while the widgets it creates
        // belong to the form.
        Ui::KestForm().setupUi(form.get());
        return form;
    }
    QUiLoader loader;
    // Only the plugin under test: the system's plugins are not part of the test.
    loader.clearPluginPaths();
    // The loader takes directories, not files: for a plugin at /a/b/plugin.so this adds /a/b.
    loader.addPluginPath(QFileInfo(QStringLiteral(KEST_DESIGNER_PLUGIN)).absolutePath());
    QFile file(QStringLiteral(KEST_FORM));
    // Null stands for a failed build, as it does when the loader cannot read the form. form()
    // verifies the pointer before it searches the widget.
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    return std::unique_ptr<QWidget>(loader.load(&file));
}

} // namespace

// Qt Test runs these slots in the order declared, and runs a slot named with the suffix _data
// first to supply the rows that its namesake fetches.
class tst_Designer : public QObject
{
    Q_OBJECT

private slots:
    void pluginClasses();
    void description_data();
    void description();
    void form_data();
    void form();
    void stackedPages();
};

void tst_Designer::pluginClasses()
{
    QVERIFY(collection());
    QStringList names;
    const QList<QDesignerCustomWidgetInterface *> widgets = collection()->customWidgets();
    for (const QDesignerCustomWidgetInterface *widget : widgets)
        names.append(widget->name());
    QStringList expected = KestTest::designerClasses();
    // Both lists are sorted because the plugin's order does not matter. Duplicates stay in, so a
    // class offered twice fails just as a missing or an extra one does.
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
    // The reported header must exist relative to the include directory, since uic writes that name
    // into the code it generates.
    QVERIFY(QFile::exists(QStringLiteral(KEST_INCLUDE_DIR "/") + widget->includeFile()));
    QVERIFY(!widget->toolTip().isEmpty());
    QVERIFY(!widget->whatsThis().isEmpty());
    QVERIFY(!widget->icon().pixmap(QSize(22, 22)).isNull());
    QCOMPARE(widget->isContainer(), Containers.contains(className));

    QXmlStreamReader xml(widget->domXml());
    QVERIFY(xml.readNextStartElement() && xml.name() == QLatin1String("ui"));
    // The widget has to be the first element inside ui; the loop below then walks the widget's
    // direct children.
    QVERIFY(xml.readNextStartElement() && xml.name() == QLatin1String("widget"));
    QCOMPARE(xml.attributes().value(QLatin1String("class")).toString(), className);
    // A default QRect has width and height 0, so XML without a usable size fails the check after
    // the loop.
    QRect geometry;
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("property")
            && xml.attributes().value(QLatin1String("name")) == QLatin1String("geometry")) {
            xml.readNextStartElement(); // rect
            while (xml.readNextStartElement()) {
                // Reading the text moves the reader to the element's end tag, which carries the
                // same name, so the name can still be compared afterwards. x and y are read too,
                // but ignored.
                const int value = xml.readElementText().toInt();
                if (xml.name() == QLatin1String("width"))
                    geometry.setWidth(value);
                else if (xml.name() == QLatin1String("height"))
                    geometry.setHeight(value);
            }
        }
        // Leaves the current child in both cases. After a geometry the reader stands at the end of
        // rect, and this moves it on to the end of property; any other child is skipped whole.
        xml.skipCurrentElement();
    }
    // Malformed XML also ends the loop, so the error has to be checked separately.
    QVERIFY(!xml.hasError());
    QVERIFY(geometry.width() > 0 && geometry.height() > 0);

    QWidget parent;
    QWidget *made = widget->createWidget(&parent);
    QVERIFY(made);
    QCOMPARE(made->parentWidget(), &parent);
    // The meta-object gives the exact class, so a factory that returns a base class, or a subclass
    // with its own Q_OBJECT, fails here.
    QCOMPARE(QString::fromLatin1(made->metaObject()->className()), className);
}

void tst_Designer::form_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("value");

    // Each row is added once per way of building the form, for example "uic: rows" and "loader:
    // rows", so a failure names the path that broke.
    for (const char *source : {"uic", "loader"}) {
        // Fills the source column and returns the row, so that the caller streams the other four
        // columns: object, class, property and expected value.
        const auto row = [source](const char *name) -> QTestData & {
            return QTest::addRow("%s: %s", source, name) << QString::fromLatin1(source);
        };
        row("frame class") << "frame" << "KestFrame" << QByteArray("frameShape")
                           << QVariant::fromValue(QFrame::StyledPanel);
        row("layoutMargin") << "frame" << "KestFrame" << QByteArray("layoutMargin") << QVariant("1 2 3 4");
        // The left margin is the last of the four numbers in the row above: "1 2 3 4" gives 4.
        row("layoutMarginLeft") << "frame" << "KestFrame" << QByteArray("layoutMarginLeft") << QVariant(4);
        row("layoutSpacing") << "frame" << "KestFrame" << QByteArray("layoutSpacing") << QVariant("5 6");
        // AlignRight and AlignTrailing are two names for one Qt value, so both appear. The cancel
        // button has no alignment, and the space after its selector is part of the exact text
        // expected.
        row("layoutWidgetAlign") << "frame" << "KestFrame" << QByteArray("layoutWidgetAlign")
                                 << QVariant("[#okButton] AlignRight|AlignTrailing, [#cancelButton] ");
        row("child") << "okButton" << "QPushButton" << QByteArray("text") << QVariant("OK");
        row("editableInFocus, slider") << "customSlider" << "KestCustomSlider" << QByteArray("editableInFocus")
                                       << QVariant(true);
        row("orientation") << "customSlider" << "KestCustomSlider" << QByteArray("orientation")
                           << QVariant::fromValue(Qt::Horizontal);
        row("multiplier") << "doubleSlider" << "KestDoubleSlider" << QByteArray("multiplier") << QVariant(0.01);
        // The value stays the unscaled integer: 250, not 250 * 0.01 = 2.5.
        row("slider value") << "doubleSlider" << "KestDoubleSlider" << QByteArray("value") << QVariant(250);
        row("shadow") << "sliderButton" << "KestSliderButton" << QByteArray("shadow") << QVariant(false);
        row("sliderHeight") << "sliderButton" << "KestSliderButton" << QByteArray("sliderHeight") << QVariant(200);
        row("grooveOffset") << "slider" << "KestSlider" << QByteArray("grooveOffset") << QVariant(10);
        row("grooveNormalStyle") << "slider" << "KestSlider" << QByteArray("grooveNormalStyle")
                                 << QVariant("background: #2a9d8f;");
        row("slider orientation") << "slider" << "KestSlider" << QByteArray("orientation")
                                  << QVariant::fromValue(Qt::Horizontal);
        row("endTime") << "timeline" << "KestTimelineSlider" << QByteArray("endTime")
                       << QVariant(qlonglong(3600000));
        // Set after the time range, in Designer's property order, so it lands mid-way.
        row("time") << "timeline" << "KestTimelineSlider" << QByteArray("time") << QVariant(qlonglong(1800000));
        row("timeline position") << "timeline" << "KestTimelineSlider" << QByteArray("value") << QVariant(500);
        row("timeline styleTag") << "timeline" << "KestTimelineSlider" << QByteArray("styleTag")
                                 << QVariant("player");
        row("timeline displayFormatList") << "timeline" << "KestTimelineSlider" << QByteArray("displayFormatList")
                                          << QVariant(QStringList{"mm:ss", "hh:mm:ss"});
        row("originalText, label") << "label" << "KestLabel" << QByteArray("originalText") << QVariant("A file name");
        row("elideMode") << "label" << "KestLabel" << QByteArray("elideMode") << QVariant::fromValue(Qt::ElideMiddle);
        row("clickable") << "label" << "KestLabel" << QByteArray("clickable") << QVariant(false);
        // Eliding off, so the field shows the committed text as it stands.
        row("originalText, line edit") << "lineEdit" << "KestLineEdit" << QByteArray("originalText")
                                       << QVariant("/tmp/a file.txt");
        row("displayText") << "comboBox" << "KestComboBox" << QByteArray("displayText") << QVariant("Sort by");
        row("mouseWheelEnabled") << "comboBox" << "KestComboBox" << QByteArray("mouseWheelEnabled") << QVariant(false);
        // count is read-only, so this row shows that the items themselves were added.
        row("combo items") << "comboBox" << "KestComboBox" << QByteArray("count") << QVariant(2);
        row("editableInFocus, spin box") << "spinBox" << "KestSpinBox" << QByteArray("editableInFocus")
                                         << QVariant(true);
        row("spin box value") << "spinBox" << "KestSpinBox" << QByteArray("value") << QVariant(7);
        row("fixupWithStep") << "doubleSpinBox" << "KestDoubleSpinBox" << QByteArray("fixupWithStep")
                             << QVariant(true);
        row("editableInFocus, double spin box") << "doubleSpinBox" << "KestDoubleSpinBox"
                                                << QByteArray("editableInFocus") << QVariant(true);
        row("styleTag") << "timeEdit" << "KestTimeEdit" << QByteArray("styleTag") << QVariant("shrinkWidth");
        row("displayFormatList") << "timeEdit" << "KestTimeEdit" << QByteArray("displayFormatList")
                                 << QVariant(QStringList{"m:ss", "h:mm:ss"});
        // The time comes first, in Designer's property order; the list then picks the format for it.
        row("displayFormat") << "timeEdit" << "KestTimeEdit" << QByteArray("displayFormat") << QVariant("m:ss");
        row("autoFit") << "stack" << "KestStackedWidget" << QByteArray("autoFit") << QVariant(false);
        row("stack pages") << "stack" << "KestStackedWidget" << QByteArray("count") << QVariant(2);
        // The second of the two pages; 0 would also be what a stack shows if the form's setting
        // were lost.
        row("current page") << "stack" << "KestStackedWidget" << QByteArray("currentIndex") << QVariant(1);
        row("page child") << "stackPage2Label" << "QLabel" << QByteArray("text") << QVariant("Second page");
        row("rows") << "ledMatrix" << "QLedMatrix" << QByteArray("rows") << QVariant(4);
        row("columns") << "ledMatrix" << "QLedMatrix" << QByteArray("columns") << QVariant(12);
        row("backgroundColor") << "ledMatrix" << "QLedMatrix" << QByteArray("backgroundColor")
                               << QVariant(QColor(0, 0, 128));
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
    // The search is recursive, so it also reaches widgets nested in the frame or on a stack page.
    auto *widget = form->findChild<QWidget *>(object);
    QVERIFY(widget);
    QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), className);
    // An unknown property reads as an invalid QVariant, which matches none of the expected values.
    QCOMPARE(widget->property(property.constData()), value);
}

void tst_Designer::stackedPages()
{
    QVERIFY(collection());
    QDesignerCustomWidgetInterface *description = describedWidget(QStringLiteral("KestStackedWidget"));
    QVERIFY(description);

    // A new instance from the widget box comes with two pages.
    QXmlStreamReader xml(description->domXml());
    QVERIFY(xml.readNextStartElement() && xml.readNextStartElement()); // ui, the stack
    int pages = 0;
    while (xml.readNextStartElement()) {
        // Adds 1 for a widget element and 0 for any other. The skip that follows keeps widgets
        // nested inside a page from being counted.
        pages += xml.name() == QLatin1String("widget");
        xml.skipCurrentElement();
    }
    QCOMPARE(pages, 2);

    // Declared before the parent widget, so it is destroyed after it and the extension manager
    // outlives the stack.
    FormEditor core;
    description->initialize(&core);
    QVERIFY(description->isInitialized());

    QWidget parent;
    auto *stack = qobject_cast<QStackedWidget *>(description->createWidget(&parent));
    QVERIFY(stack);
    // The lookup goes through the editor's extension manager, so initialize() has to come first.
    // It gives null when no registered factory serves the stack.
    auto *container = qt_extension<QDesignerContainerExtension *>(core.extensionManager(), stack);
    QVERIFY(container);
    // QPointer turns null when its widget is deleted, which lets the test tell a removed page from
    // a deleted one.
    QPointer<QWidget> first = new QWidget;
    auto *second = new QWidget;
    auto *inserted = new QWidget;
    container->addWidget(first);
    container->addWidget(second);
    // The order becomes first, inserted, second. The checks read it through both the stack and the
    // extension, so the two must agree on indexes.
    container->insertWidget(1, inserted);
    QCOMPARE(container->count(), 3);
    QCOMPARE(stack->widget(1), inserted);
    QCOMPARE(container->widget(2), second);
    container->setCurrentIndex(2);
    QCOMPARE(stack->currentWidget(), second);
    QCOMPARE(container->currentIndex(), 2);
    // Removes the first page, leaving inserted and second.
    container->remove(0);
    QCOMPARE(stack->count(), 2);
    QCOMPARE(stack->indexOf(first), -1);
    QVERIFY(first); // Designer keeps a removed page for undo

    // Other stacked widgets stay with Designer's own page handling.
    QStackedWidget plain(&parent);
    QVERIFY(!qt_extension<QDesignerContainerExtension *>(core.extensionManager(), &plain));
    // Removal kept the page alive, so it is deleted here. That works with or without a parent,
    // since a deleted child detaches itself.
    delete first;
}

QTEST_MAIN(tst_Designer)
#include "tst_designer.moc"
