// Forms made in Designer's own form editor, saved, compiled through uic and loaded
// through QUiLoader: the three must agree, and Designer must have nothing to complain about.
#include "formdump.h"
#include "kestexportedclasses.h"

#include <QDir>
#include <QFrame>
#include <QFile>
#include <QLayout>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>
#include <QUiLoader>
#include <QtDesigner/QDesignerComponents>
#include <QtDesigner/QDesignerDynamicPropertySheetExtension>
#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QDesignerFormWindowCursorInterface>
#include <QtDesigner/QDesignerFormWindowInterface>
#include <QtDesigner/QDesignerFormWindowManagerInterface>
#include <QtDesigner/QDesignerIntegration>
#include <QtDesigner/QDesignerObjectInspectorInterface>
#include <QtDesigner/QDesignerPropertyEditorInterface>
#include <QtDesigner/QDesignerPropertySheetExtension>
#include <QtDesigner/QDesignerWidgetBoxInterface>
#include <QtDesigner/QExtensionManager>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>

#include <memory>

namespace {

// A Qt message handler is a plain function with no room for state, so the list being filled and
// the handler to pass on to are kept at file scope. That allows one DesignerSession at a time. The
// pointer is null outside a session.
QStringList *capturedMessages = nullptr;
QtMessageHandler passOn = nullptr;

void captureMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // Debug and info messages are passed on without being collected; warnings and worse are both
    // collected and passed on, so the test log still shows them.
    if (capturedMessages && type != QtDebugMsg && type != QtInfoMsg)
        capturedMessages->append(message);
    passOn(type, context, message);
}

// Designer's form editor with the tool windows of the Designer application, loading the
// plugins of one folder only; every warning it prints meanwhile lands in messages.
class DesignerSession
{
public:
    // The handler goes in before the form editor is created, so messages printed while plugins
    // load are collected too. The caller owns the list, and it must outlive the session because
    // the destructor can still add to it.
    DesignerSession(const QString &pluginRoot, QStringList *messages)
    {
        capturedMessages = messages;
        passOn = qInstallMessageHandler(captureMessage);
        // Library paths are global to the application. They are kept here so that the destructor
        // can put them back for the code that runs after the session.
        m_libraryPaths = QCoreApplication::libraryPaths();
        // Designer looks for its plugins in the "designer" subfolder of each library path, so
        // pluginRoot has to be the folder above it.
        QCoreApplication::setLibraryPaths({pluginRoot});

        m_core = QDesignerComponents::createFormEditor(nullptr);
        QDesignerComponents::initializePlugins(m_core);
        // This widget is the parent of the three tool windows below. It is never shown; it gives
        // them one owner that can be deleted before the form editor they work with.
        m_tools = std::make_unique<QWidget>();
        m_core->setTopLevel(m_tools.get());
        m_core->setWidgetBox(QDesignerComponents::createWidgetBox(m_core, m_tools.get()));
        m_core->setPropertyEditor(QDesignerComponents::createPropertyEditor(m_core, m_tools.get()));
        m_core->setObjectInspector(QDesignerComponents::createObjectInspector(m_core, m_tools.get()));
        // The integration is a child of the core and is deleted with it, so the destructor doesn't
        // delete it separately.
        m_integration = new QDesignerIntegration(m_core, m_core);
    }

    // The order matters: the form window and the tool windows work with the core, so they go
    // first. The message handler is restored after that, so warnings printed during the teardown
    // still count. The list pointer is cleared last, when captureMessage can no longer be called
    // through Qt.
    ~DesignerSession()
    {
        delete m_form;
        m_tools.reset();
        delete m_core;
        QCoreApplication::setLibraryPaths(m_libraryPaths);
        qInstallMessageHandler(passOn);
        capturedMessages = nullptr;
    }

    QDesignerFormEditorInterface *core() const { return m_core; }

    // A form window showing the form, as after File > Open.
    QDesignerFormWindowInterface *open(const QString &ui)
    {
        // The window has no parent, so the session deletes it itself. m_form holds a single
        // window, which makes this one form per session. A session that never opens a form is fine
        // too, since deleting null does nothing.
        m_form = m_core->formWindowManager()->createFormWindow(nullptr, Qt::Window);
        m_form->setContents(ui);
        m_core->formWindowManager()->setActiveFormWindow(m_form);
        m_form->editWidgets();
        return m_form;
    }

    // What the property editor does when the user selects the object.
    void select(QObject *object)
    {
        // Handing over the object makes the property editor read its property sheet, which is
        // where a badly described property would make Designer print a warning. open() must have
        // run before, because the object inspector is given m_form.
        m_core->propertyEditor()->setObject(object);
        m_core->objectInspector()->setFormWindow(m_form);
    }

    // The result is null when the extension manager has no property sheet for the object. The
    // extension manager side owns the sheet, so callers don't delete it.
    QDesignerPropertySheetExtension *sheet(QObject *object) const
    {
        return qt_extension<QDesignerPropertySheetExtension *>(m_core->extensionManager(), object);
    }

private:
    QStringList m_libraryPaths;
    QDesignerFormEditorInterface *m_core = nullptr;
    std::unique_ptr<QWidget> m_tools;
    QDesignerIntegration *m_integration = nullptr;
    QDesignerFormWindowInterface *m_form = nullptr;
};

// The text passed in takes the place of %1 and must consist of complete elements. The form has no
// layout of its own, so the inserted widgets stay at the geometry their own XML gives.
QString formXml(const QString &widgets)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<ui version=\"4.0\">\n"
                          " <class>DesignerForm</class>\n"
                          " <widget class=\"QWidget\" name=\"DesignerForm\">\n"
                          "  <property name=\"geometry\"><rect><x>0</x><y>0</y><width>400</width><height>900</height></rect></property>\n"
                          "%1"
                          " </widget>\n"
                          "</ui>\n")
        .arg(widgets);
}

// The <widget> element of a new instance from the widget box.
QString newInstance(QDesignerFormEditorInterface *core, const QString &className)
{
    // The first alternative is greedy and lets the dot match line breaks, so it runs from the
    // first opening tag to the last closing one: nested widgets stay in, while a surrounding <ui>
    // element is dropped. The second alternative takes a widget written as a single self-closing
    // tag.
    const QRegularExpression element(QStringLiteral("<widget .*</widget>|<widget [^>]*/>"),
                                     QRegularExpression::DotMatchesEverythingOption);
    const QObjectList plugins = core->pluginInstances();
    for (QObject *plugin : plugins) {
        // Plugins that don't implement the collection interface are skipped, so a class is found
        // only if a collection describes it. An unknown class gives an empty string, which
        // designWithPlugin() turns into a failure naming the class.
        auto *collection = qobject_cast<QDesignerCustomWidgetCollectionInterface *>(plugin);
        if (!collection)
            continue;
        const QList<QDesignerCustomWidgetInterface *> described = collection->customWidgets();
        for (QDesignerCustomWidgetInterface *widget : described) {
            if (widget->name() == className)
                return element.match(widget->domXml()).captured(0);
        }
    }
    return QString();
}

// Lowers the first letter only: "KestFrame" gives "kestFrame" and "QLedMatrix" gives "qLedMatrix".
// The class name must not be empty. The rows below and the lookups in the form rely on the
// plugin's XML using these names.
QString instanceName(const QString &className)
{
    return className.at(0).toLower() + className.mid(1);
}

// Replacing zero characters is an insertion. The last closing tag belongs to the outermost widget,
// so the children end up directly inside it, after whatever it already holds. The widget must be
// written with a closing tag.
QString withChildren(QString widget, const QString &children)
{
    return widget.replace(widget.lastIndexOf(QLatin1String("</widget>")), 0, children);
}

// The same new instance under the name Designer gives the next one ("kestFrame_2", ...).
QString numbered(QString widget, const QString &name, int number)
{
    // The closing quote is part of the search text, so a longer name that merely begins with this
    // one is left alone.
    return widget.replace(QStringLiteral("name=\"%1\"").arg(name), QStringLiteral("name=\"%1_%2\"").arg(name).arg(number));
}

// Works on the text alone: each "<y>0</y>" becomes the new position, and a widget without one
// comes back unchanged.
QString moved(QString widget, int y)
{
    return widget.replace(QLatin1String("<y>0</y>"), QStringLiteral("<y>%1</y>").arg(y));
}

// Splits at the first equals sign, so a value may contain more of them: "a.text=x=y" gives key
// "a.text" and value "x=y". If a key occurs twice, the later line wins.
QHash<QString, QString> byKey(const QStringList &lines)
{
    QHash<QString, QString> result;
    for (const QString &line : lines) {
        const int equals = line.indexOf(QLatin1Char('='));
        result.insert(line.left(equals), line.mid(equals + 1));
    }
    return result;
}

// Each row: the property set through the object's property sheet (none for the properties
// a new instance starts with), and where the value shows in the built form, as text.
struct Row
{
    // Becomes the name of the test row, so it should be unique enough to tell which row failed.
    const char *name;
    const char *object;
    // An empty string, not a null pointer, marks a row that sets nothing: the code looks at the
    // first character without checking the pointer.
    const char *setProperty;
    // Enum values are given as int here, while the expected text uses the name of the enum value.
    QVariant value;
    // May differ from the object that was set, for instance when a property set on a frame has to
    // arrive on its layout.
    const char *readObject;
    const char *readProperty;
    const char *text;
    // Designer keeps a layout's size constraint off the layout while the form is edited
    // (it would fix the size of the form in the editor): saved, but not shown there.
    bool shownInDesigner;
};

// The rows are applied in this order to one form, and the values are read after the last one, so
// rows can build on each other. Setting layoutSpacing to 20 on kestFrame_2 is also checked by the
// next row, which sets nothing, and layoutMargin "1 2 3 4" must give a left margin of 4, its last
// number. A row's index is also its key in m_setErrors.
const QVector<Row> &rows()
{
    // For a property that is read back from the same object under the same name, and is expected
    // in Designer's own widgets as well.
    const auto own = [](const char *name, const char *object, const char *property, const QVariant &value,
                        const char *text) { return Row{name, object, property, value, object, property, text, true}; };
    // For a value a new instance must already have. The empty property name makes the setting loop
    // pass over it, but all three forms are still checked.
    const auto start = [](const char *name, const char *object, const char *property, const char *text) {
        return Row{name, object, "", QVariant(), object, property, text, true};
    };
    static const QVector<Row> table = {
        // Designer's layout properties of a frame land on its layout; the frame reads them back.
        {"box frame: Designer's layoutSpacing", "kestFrame_2", "layoutSpacing", 20, "frameBoxLayout", "spacing", "20", true},
        {"box frame: the frame's spacing text", "kestFrame_2", "", QVariant(), "kestFrame_2", "layoutSpacing", "20", true},
        {"box frame: Designer's layoutSizeConstraint", "kestFrame_2", "layoutSizeConstraint",
         int(QLayout::SetFixedSize), "frameBoxLayout", "sizeConstraint", "SetFixedSize", false},
        {"box frame: the frame's size constraint", "kestFrame_2", "", QVariant(), "kestFrame_2",
         "layoutSizeConstraint", "SetFixedSize", false},
        {"box frame: Designer's layoutLeftMargin", "kestFrame_2", "layoutLeftMargin", 7, "kestFrame_2",
         "layoutMarginLeft", "7", true},
        {"grid frame: Designer's layoutHorizontalSpacing", "kestFrame", "layoutHorizontalSpacing", 11, "kestFrame",
         "layoutHSpacing", "11", true},
        {"grid frame: Designer's layoutVerticalSpacing", "kestFrame", "layoutVerticalSpacing", 13, "kestFrame",
         "layoutVSpacing", "13", true},
        {"grid frame: Designer's layoutName", "kestFrame", "layoutName", QStringLiteral("buttonGrid"), "buttonGrid",
         "objectName", "buttonGrid", true},
        {"frame saved with a spacing number: on the layout", "kestFrame_5", "", QVariant(), "oldBoxLayout", "spacing",
         "20", true},
        {"frame saved with a size constraint: on the layout", "kestFrame_5", "", QVariant(), "oldBoxLayout",
         "sizeConstraint", "SetFixedSize", false},
        {"frame saved with the spacing text: horizontal", "kestFrame_6", "", QVariant(), "kestFrame_6",
         "layoutHSpacing", "5", true},
        {"frame saved with the spacing text: vertical", "kestFrame_6", "", QVariant(), "kestFrame_6",
         "layoutVSpacing", "8", true},
        own("frame: layoutMargin text", "kestFrame", "layoutMargin", QStringLiteral("1 2 3 4"), "1 2 3 4"),
        {"frame: layoutMargin text on the layout", "kestFrame", "", QVariant(), "kestFrame", "layoutMarginLeft", "4", true},
        own("frame: layoutWidgetAlign", "kestFrame", "layoutWidgetAlign", QStringLiteral("[#okButton] AlignRight"),
            "[#okButton] AlignRight|AlignTrailing, [#cancelButton] "),
        own("frame: frameShape", "kestFrame", "frameShape", int(QFrame::StyledPanel), "StyledPanel"),
        own("frame: a dynamic property", "kestFrame", "note", QStringLiteral("A note"), "A note"),

        start("custom slider: starts horizontal", "kestCustomSlider", "orientation", "Horizontal"),
        own("custom slider: editableInFocus", "kestCustomSlider", "editableInFocus", true, "true"),
        start("double slider: starts horizontal", "kestDoubleSlider", "orientation", "Horizontal"),
        own("double slider: multiplier", "kestDoubleSlider", "multiplier", 0.25, "0.25"),
        own("slider button: sliderHeight", "kestSliderButton", "sliderHeight", 200, "200"),
        own("slider button: shadow", "kestSliderButton", "shadow", false, "false"),
        start("slider: starts horizontal", "kestSlider", "orientation", "Horizontal"),
        own("slider: grooveOffset", "kestSlider", "grooveOffset", 10, "10"),
        own("slider: grooveNormalStyle", "kestSlider", "grooveNormalStyle", QStringLiteral("background: #2a9d8f;"),
            "background: #2a9d8f;"),
        start("timeline: starts horizontal", "kestTimelineSlider", "orientation", "Horizontal"),
        own("timeline: endTime", "kestTimelineSlider", "endTime", qlonglong(3600000), "3600000"),
        own("timeline: time", "kestTimelineSlider", "time", qlonglong(1800000), "1800000"),
        own("timeline: displayFormatList", "kestTimelineSlider", "displayFormatList",
            QStringList{QStringLiteral("mm:ss"), QStringLiteral("hh:mm:ss")}, "mm:ss | hh:mm:ss"),
        own("label: originalText", "kestLabel", "originalText", QStringLiteral("A file name"), "A file name"),
        own("label: elideMode", "kestLabel", "elideMode", int(Qt::ElideMiddle), "ElideMiddle"),
        own("label: clickable", "kestLabel", "clickable", false, "false"),
        own("line edit: originalText", "kestLineEdit", "originalText", QStringLiteral("/tmp/a file.txt"),
            "/tmp/a file.txt"),
        own("combo box: displayText", "kestComboBox", "displayText", QStringLiteral("Sort by"), "Sort by"),
        own("combo box: mouseWheelEnabled", "kestComboBox", "mouseWheelEnabled", false, "false"),
        own("combo box: widePopupEnabled", "kestComboBox", "widePopupEnabled", true, "true"),
        own("spin box: editableInFocus", "kestSpinBox", "editableInFocus", true, "true"),
        own("spin box: value", "kestSpinBox", "value", 7, "7"),
        own("double spin box: fixupWithStep", "kestDoubleSpinBox", "fixupWithStep", true, "true"),
        own("time edit: styleTag", "kestTimeEdit", "styleTag", QStringLiteral("shrinkWidth"), "shrinkWidth"),
        own("time edit: displayFormatList", "kestTimeEdit", "displayFormatList",
            QStringList{QStringLiteral("m:ss"), QStringLiteral("h:mm:ss")}, "m:ss | h:mm:ss"),
        own("stacked widget: autoFit", "kestStackedWidget", "autoFit", false, "false"),
        own("stacked widget: currentIndex", "kestStackedWidget", "currentIndex", 1, "1"),
        start("LED matrix: starts with 8 rows", "qLedMatrix", "rows", "8"),
        start("LED matrix: starts with 16 columns", "qLedMatrix", "columns", "16"),
        own("LED matrix: backgroundColor", "qLedMatrix", "backgroundColor", QColor(0, 0, 128), "#ff000080"),
    };
    return table;
}

// What the property editor offers on a frame, by the layout the frame has.
struct FrameProperty
{
    const char *object;
    const char *property;
    const char *group; // nullptr: not offered
};

// kestFrame has a grid layout, kestFrame_2 a box layout, kestFrame_3 a form layout and kestFrame_4
// none. Hence row stretch is expected for the grid only, the growth policy for the form layout
// only, and nothing in the "Layout" group for the last. The order must stay fixed while the test
// runs, as m_offered is matched by index.
const QVector<FrameProperty> &frameProperties()
{
    static const QVector<FrameProperty> table = {
        {"kestFrame", "layoutName", "Layout"},
        {"kestFrame", "layoutLeftMargin", "Layout"},
        {"kestFrame", "layoutHorizontalSpacing", "Layout"},
        {"kestFrame", "layoutRowStretch", "Layout"},
        {"kestFrame", "layoutSizeConstraint", "Layout"},
        {"kestFrame", "layoutSpacing", nullptr},
        {"kestFrame", "layoutStretch", nullptr},
        {"kestFrame", "layoutFieldGrowthPolicy", nullptr},
        {"kestFrame", "layoutMargin", "KestFrame"},
        {"kestFrame", "layoutAlign", "KestFrame"},
        {"kestFrame", "layoutWidgetAlign", "KestFrame"},
        {"kestFrame", "layoutMarginLeft", nullptr},
        {"kestFrame", "layoutHSpacing", nullptr},
        {"kestFrame", "layoutVSpacing", nullptr},
        {"kestFrame", "frameShape", "QFrame"},
        {"kestFrame_2", "layoutSpacing", "Layout"},
        {"kestFrame_2", "layoutStretch", "Layout"},
        {"kestFrame_2", "layoutHorizontalSpacing", nullptr},
        {"kestFrame_2", "layoutSizeConstraint", "Layout"},
        {"kestFrame_3", "layoutFieldGrowthPolicy", "Layout"},
        {"kestFrame_3", "layoutHorizontalSpacing", "Layout"},
        {"kestFrame_3", "layoutRowStretch", nullptr},
        {"kestFrame_4", "layoutLeftMargin", nullptr},
        {"kestFrame_4", "layoutSpacing", nullptr},
        {"kestFrame_4", "layoutSizeConstraint", nullptr},
        {"kestFrame_4", "layoutMargin", "KestFrame"},
    };
    return table;
}

// An unknown property and a hidden one both give an empty string, because the user sees neither.
// The sheet must not be null.
QString offered(QDesignerPropertySheetExtension *sheet, const char *property)
{
    const int index = sheet->indexOf(QLatin1String(property));
    return index >= 0 && sheet->isVisible(index) ? sheet->propertyGroup(index) : QString();
}

// Names that the property editor shows more than once on the object.
QStringList repeatedNames(QDesignerPropertySheetExtension *sheet)
{
    // The first time a name turns up it goes into seen, each further time into repeated: a, b, a
    // gives just a, and a third a would list it twice. Hidden properties don't count, so a hidden
    // one may share its name with a visible one.
    QStringList seen, repeated;
    for (int i = 0; i < sheet->count(); ++i) {
        if (!sheet->isVisible(i))
            continue;
        const QString name = sheet->propertyName(i);
        (seen.contains(name) ? repeated : seen).append(name);
    }
    return repeated;
}


} // namespace

// initTestCase() does all the slow work once: it designs and saves the form, builds and runs a
// program from it, and loads it through QUiLoader. The results are kept in the members below, and
// the test functions only compare them. A property is therefore checked in up to three dumps:
// Designer's live widgets, the uic build and the loader. If initTestCase() fails, Qt Test skips
// the other functions.
class tst_DesignerRoundTrip : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void noDesignerWarnings();
    void formCompiles();
    void roundTrip_data();
    void roundTrip();
    void uicAndLoaderAgree();
    void undoLayoutProperty();
    void frameSheet_data();
    void frameSheet();

private:
    // Not a slot, because Qt Test would run a private slot as a test of its own.
    void designWithPlugin();
    void buildConsumer();

    QTemporaryDir m_scratch;
    QString m_pluginRoot;
    QString m_formFile;
    QStringList m_baselineMessages;
    QStringList m_pluginMessages;
    QHash<QString, QString> m_designer;  // the form as Designer's own widgets stood before saving
    // Keyed by the index in rows(): why Designer could not set that row's property. No entry means
    // it was set, or that there was nothing to set.
    QHash<int, QString> m_setErrors;
    QStringList m_undo;             // before, after the edit, its state, after undo, its state
    QStringList m_offered;          // per row of frameProperties(): the group, or empty
    QStringList m_repeatedNames;
    // The output of configuring and building, or the program's error output if it was built but
    // failed when run.
    QString m_buildLog;
    // The lines printed by the compiled program. Empty means that it could not be built or run, so
    // the tests check this before they compare.
    QStringList m_uic;
    QStringList m_loader;
};

void tst_DesignerRoundTrip::roundTrip_data()
{
    // The index is passed rather than the row itself, so that roundTrip() can look up m_setErrors
    // with it too.
    QTest::addColumn<int>("row");
    for (int i = 0; i < rows().size(); ++i)
        QTest::newRow(rows().at(i).name) << i;
}

void tst_DesignerRoundTrip::initTestCase()
{
    QVERIFY(m_scratch.isValid());
    // Designer reads its settings and ~/.designer/plugins: none of the user's may take part.
    qputenv("HOME", QFile::encodeName(m_scratch.filePath(QStringLiteral("home"))));
    // HOME alone would not do: a value already set for XDG_CONFIG_HOME takes precedence over the
    // .config folder in HOME.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_scratch.filePath(QStringLiteral("home/.config"))));

    // Without the plugin: what Designer prints anyway.
    QVERIFY(QDir(m_scratch.path()).mkpath(QStringLiteral("none/designer")));
    {
        // The inner block ends this session before the next begins, since both use the same global
        // handler and library paths. It goes through the same steps as the session with the
        // plugin: open, select each widget, ask for the contents.
        DesignerSession designer(m_scratch.filePath(QStringLiteral("none")), &m_baselineMessages);
        QDesignerFormWindowInterface *form = designer.open(formXml(QStringLiteral(
            "  <widget class=\"QFrame\" name=\"frame\">\n"
            "   <layout class=\"QVBoxLayout\" name=\"frameLayout\">\n"
            "    <item><widget class=\"QLabel\" name=\"label\"/></item>\n"
            "   </layout>\n"
            "  </widget>\n")));
        QVERIFY(form->mainContainer());
        const QList<QWidget *> widgets = form->mainContainer()->findChildren<QWidget *>();
        for (QWidget *widget : widgets)
            designer.select(widget);
        QVERIFY(!form->contents().isEmpty());
    }

    m_pluginRoot = m_scratch.filePath(QStringLiteral("plugins"));
    QVERIFY(QDir(m_scratch.path()).mkpath(QStringLiteral("plugins/designer")));
    // The plugin is copied to a folder of its own, so that nothing lying next to it in the build
    // tree is loaded along with it.
    QVERIFY(QFile::copy(QStringLiteral(KEST_DESIGNER_PLUGIN),
                        m_pluginRoot + QStringLiteral("/designer/")
                            + QFileInfo(QStringLiteral(KEST_DESIGNER_PLUGIN)).fileName()));
    // A failed QVERIFY inside designWithPlugin() returns from that function only, so the failure
    // has to be asked for here before going on with a form that may not exist.
    designWithPlugin();
    if (QTest::currentTestFailed())
        return;
    // A failed build doesn't stop here. It leaves m_uic empty, which formCompiles() reports
    // together with the log.
    buildConsumer();

    QUiLoader loader;
    // Without this the loader would also search its default folders and might take the widgets
    // from another copy of the plugin. Unlike Designer's library paths, the path added next is the
    // plugin folder itself.
    loader.clearPluginPaths();
    loader.addPluginPath(m_pluginRoot + QStringLiteral("/designer"));
    QFile file(m_formFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The loaded form has no parent, so it is owned here; its lines are taken before it is deleted
    // at the end of the function.
    const std::unique_ptr<QWidget> loaded(loader.load(&file));
    QVERIFY2(loaded, qPrintable(loader.errorString()));
    m_loader = KestFormDump::lines(loaded.get());
}

void tst_DesignerRoundTrip::designWithPlugin()
{
    DesignerSession designer(m_pluginRoot, &m_pluginMessages);
    QDesignerFormEditorInterface *core = designer.core();

    // One new instance of each widget of the plugin, one below the other; the frames (numbered
    // as Designer numbers further instances) laid out as Designer lays them out.
    const QStringList frames = {
        QStringLiteral("   <layout class=\"QGridLayout\" name=\"frameGridLayout\">\n"
                       "    <item row=\"0\" column=\"0\"><widget class=\"QPushButton\" name=\"okButton\"/></item>\n"
                       "    <item row=\"0\" column=\"1\"><widget class=\"QPushButton\" name=\"cancelButton\"/></item>\n"
                       "   </layout>\n"),
        QStringLiteral("   <layout class=\"QVBoxLayout\" name=\"frameBoxLayout\">\n"
                       "    <item><widget class=\"QLabel\" name=\"frameLabel\"/></item>\n"
                       "   </layout>\n"),
        QStringLiteral("   <layout class=\"QFormLayout\" name=\"frameFormLayout\">\n"
                       "    <item row=\"0\" column=\"0\"><widget class=\"QLabel\" name=\"formLabel\"/></item>\n"
                       "    <item row=\"0\" column=\"1\"><widget class=\"QLineEdit\" name=\"formEdit\"/></item>\n"
                       "   </layout>\n"),
        QString(), // not laid out
        // As forms saved the frame's layout properties before: on the frame itself, a number
        // and an enum (as an older plugin wrote them) or the frame's spacing text.
        QStringLiteral("   <property name=\"layoutSpacing\"><number>20</number></property>\n"
                       "   <property name=\"layoutSizeConstraint\"><enum>SetFixedSize</enum></property>\n"
                       "   <layout class=\"QVBoxLayout\" name=\"oldBoxLayout\">\n"
                       "    <item><widget class=\"QLabel\" name=\"oldBoxLabel\"/></item>\n"
                       "   </layout>\n"),
        QStringLiteral("   <property name=\"layoutSpacing\"><string>5 8</string></property>\n"
                       "   <layout class=\"QGridLayout\" name=\"oldGridLayout\">\n"
                       "    <item row=\"0\" column=\"0\"><widget class=\"QLabel\" name=\"oldGridLabel\"/></item>\n"
                       "   </layout>\n"),
    };
    QString widgets;
    // The lambda keeps its own y between calls, so the widgets are placed at 0, 130, 260 and so
    // on, in the order of the calls.
    auto place = [&widgets, y = 0](const QString &widget) mutable {
        widgets += moved(widget, y);
        y += 130;
    };
    const QStringList classes = KestTest::designerClasses();
    for (const QString &className : classes) {
        const QString widget = newInstance(core, className);
        QVERIFY2(!widget.isEmpty(), qPrintable(className));
        if (className != QLatin1String("KestFrame")) {
            place(widget);
            continue;
        }
        // One frame for each entry of frames. The first keeps the name kestFrame; entry 1 becomes
        // kestFrame_2 and entry 5 kestFrame_6, the names that the row tables use.
        for (int i = 0; i < frames.size(); ++i) {
            const QString frame = i == 0 ? widget : numbered(widget, instanceName(className), i + 1);
            place(withChildren(frame, frames.at(i)));
        }
    }
    QDesignerFormWindowInterface *form = designer.open(formXml(widgets));
    QWidget *main = form->mainContainer();
    QVERIFY(main);
    // The search is recursive, so it also selects the widgets inside the frames and those the
    // custom widgets create for themselves.
    const QList<QWidget *> all = main->findChildren<QWidget *>();
    for (QWidget *widget : all)
        designer.select(widget);

    // Only the frames are checked for repeated names, since they have layout properties of their
    // own next to the ones Designer adds.
    for (QWidget *widget : all) {
        const QStringList repeated = widget->inherits("KestFrame") ? repeatedNames(designer.sheet(widget)) : QStringList();
        if (!repeated.isEmpty())
            m_repeatedNames.append(widget->objectName() + QStringLiteral(": ") + repeated.join(QLatin1String(", ")));
    }
    // Asked before any property is set, so the answers depend only on the layout each frame has. A
    // missing frame gets a text that matches no group, as an empty one would pass for "not
    // offered".
    for (const FrameProperty &row : frameProperties()) {
        QObject *frame = main->findChild<QObject *>(QLatin1String(row.object));
        m_offered.append(frame ? offered(designer.sheet(frame), row.property) : QStringLiteral("<no frame>"));
    }
    for (const QString &className : classes) {
        QObject *object = main->findChild<QObject *>(instanceName(className));
        QVERIFY2(object, qPrintable(className));
        // Each class of the plugin needs at least one row that sets a property on its first
        // instance. A widget added to the plugin without such a row fails here instead of going
        // untested.
        const bool hasRow = std::any_of(rows().cbegin(), rows().cend(), [&](const Row &row) {
            return *row.setProperty && instanceName(className) == QLatin1String(row.object);
        });
        QVERIFY2(hasRow, qPrintable(className + QStringLiteral(" has no property set in the round trip")));
    }

    // Added in the property editor's "+" menu, then set.
    auto *dynamic = qt_extension<QDesignerDynamicPropertySheetExtension *>(
        core->extensionManager(), main->findChild<QObject *>(QStringLiteral("kestFrame")));
    // This has to come before the loop: the row for "note" looks the property up in the sheet,
    // which doesn't know it until it has been added. A negative index means that it was refused.
    QVERIFY(dynamic && dynamic->addDynamicProperty(QStringLiteral("note"), QString()) >= 0);

    // As the user would, in the property editor.
    for (int i = 0; i < rows().size(); ++i) {
        const Row &row = rows().at(i);
        if (!*row.setProperty)
            continue;
        QObject *object = main->findChild<QObject *>(QLatin1String(row.object));
        QDesignerPropertySheetExtension *sheet = object ? designer.sheet(object) : nullptr;
        const int index = sheet ? sheet->indexOf(QLatin1String(row.setProperty)) : -1;
        // The problem is noted rather than failing at once, so only the test row concerned fails
        // and the others still get their results.
        if (index < 0 || !sheet->isVisible(index)) {
            m_setErrors.insert(i, QStringLiteral("Designer does not offer %1.%2").arg(row.object, row.setProperty));
            continue;
        }
        designer.select(object);
        sheet->setProperty(index, row.value);
        // Designer saves the properties marked as changed. Without the mark the value would show
        // on the widget here but be missing from the saved form.
        sheet->setChanged(index, true);
    }
    // Taken after all rows are set and before the undo check below, so it shows just what the rows
    // did.
    m_designer = byKey(KestFormDump::lines(main));

    // An edit of a layout property through the property editor's command, then Edit > Undo.
    auto *formFrame = main->findChild<QWidget *>(QStringLiteral("kestFrame_3"));
    QVERIFY(formFrame);
    QDesignerPropertySheetExtension *formSheet = designer.sheet(formFrame);
    const int spacing = formSheet->indexOf(QStringLiteral("layoutVerticalSpacing"));
    m_undo.append(KestFormDump::propertyText(formFrame, "layoutVSpacing"));
    // Unlike the direct calls to the sheet above, the cursor puts a command on the form's undo
    // stack, and it is this edit that undo() then takes back.
    form->cursor()->setWidgetProperty(formFrame, QStringLiteral("layoutVerticalSpacing"), 17);
    m_undo.append(KestFormDump::propertyText(formFrame, "layoutVSpacing"));
    m_undo.append(formSheet->isChanged(spacing) ? QStringLiteral("changed") : QStringLiteral("unchanged"));
    form->commandHistory()->undo();
    m_undo.append(KestFormDump::propertyText(formFrame, "layoutVSpacing"));
    m_undo.append(formSheet->isChanged(spacing) ? QStringLiteral("changed") : QStringLiteral("unchanged"));

    // Saved after the undo, so the file must hold the spacing from before the edit and not 17.
    // undoLayoutProperty() checks that in the compiled form.
    m_formFile = m_scratch.filePath(QStringLiteral("designerform.ui"));
    QFile file(m_formFile);
    // The file is closed when this function returns, which writes out anything still buffered
    // before uic and the loader read it.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(form->contents().toUtf8());
}

// Compiles the saved form into a program, as an application's build does, and runs it.
void tst_DesignerRoundTrip::buildConsumer()
{
    // A fresh build folder, so that nothing of an earlier form can stand in for this one.
    const QString build = m_scratch.filePath(QStringLiteral("formconsumer"));
    QProcess process;
    // Errors and ordinary output stay in the order they were printed, which keeps the build log
    // readable.
    process.setProcessChannelMode(QProcess::MergedChannels);
    // True only if the program finished within 240 seconds, did not crash and returned 0. A
    // program that could not be started also gives false.
    const auto run = [&](const QString &program, const QStringList &arguments) {
        process.start(program, arguments);
        const bool done = process.waitForFinished(240000) && process.exitStatus() == QProcess::NormalExit
                          && process.exitCode() == 0;
        return done;
    };
    const QString cmake = QStringLiteral(KEST_CMAKE_COMMAND);
    const QStringList configure = {
        QStringLiteral("-S"), QStringLiteral(KEST_CONSUMER_SOURCE_DIR), QStringLiteral("-B"), build,
        QStringLiteral("-G"), QStringLiteral(KEST_CMAKE_GENERATOR),
        QStringLiteral("-DCMAKE_CXX_COMPILER=" KEST_CXX_COMPILER),
        QStringLiteral("-DCMAKE_CXX_FLAGS=" KEST_SANITIZE_FLAGS),
        QStringLiteral("-DCMAKE_EXE_LINKER_FLAGS=" KEST_SANITIZE_FLAGS),
        QStringLiteral("-DKEST_QT=" KEST_QT),
        QStringLiteral("-DKEST_FORM=") + m_formFile,
        QStringLiteral("-DKEST_INCLUDE_DIR=" KEST_INCLUDE_DIR),
        QStringLiteral("-DKEST_GENERATED_INCLUDE_DIR=" KEST_GENERATED_INCLUDE_DIR),
        QStringLiteral("-DKEST_DUMP_DIR=" KEST_DUMP_DIR),
        QStringLiteral("-DKEST_LIBRARY=" KEST_LIBRARY),
    };
    // The build starts only if configuring succeeded. The same process object is used for both
    // and, later, for the compiled program.
    const bool built = run(cmake, configure) && run(cmake, {QStringLiteral("--build"), build});
    // Reading the output here also empties it before the compiled program runs, so build messages
    // can't end up among the dumped lines.
    m_buildLog = QString::fromLocal8Bit(process.readAll());
    if (!built)
        return;
    // From here the standard output is the dump itself; a warning on the error channel must not be
    // taken for one of its lines.
    process.setProcessChannelMode(QProcess::SeparateChannels);
    if (!run(build + QStringLiteral("/formconsumer"), {})) {
        m_buildLog = QString::fromLocal8Bit(process.readAllStandardError());
        return;
    }
    // The newline after the last line would otherwise give an empty entry that the loader's list
    // doesn't have, and the two would never agree.
    m_uic = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void tst_DesignerRoundTrip::noDesignerWarnings()
{
    // Each baseline message cancels one equal message. If Designer prints a text twice without the
    // plugin and three times with it, one remains and fails the test. A baseline message that
    // didn't come again changes nothing.
    QStringList caused = m_pluginMessages;
    for (const QString &message : qAsConst(m_baselineMessages))
        caused.removeOne(message);
    QVERIFY2(caused.isEmpty(), qPrintable(caused.join(QLatin1Char('\n'))));
}

void tst_DesignerRoundTrip::formCompiles()
{
    QVERIFY2(!m_uic.isEmpty(), qPrintable(m_buildLog));
}

void tst_DesignerRoundTrip::roundTrip()
{
    QFETCH(int, row);
    const Row &r = rows().at(row);
    // Checked first, as a property that Designer didn't offer would otherwise show up as a
    // puzzling difference in the values.
    QVERIFY2(!m_setErrors.contains(row), qPrintable(m_setErrors.value(row)));
    // The key has the form the dumps use, for example "frameBoxLayout.spacing".
    const QString key = QLatin1String(r.readObject) + QLatin1Char('.') + QLatin1String(r.readProperty);
    const QString text = QString::fromUtf8(r.text);
    if (r.shownInDesigner)
        QCOMPARE(m_designer.value(key), text);
    QVERIFY2(!m_uic.isEmpty(), "the saved form did not compile");
    // A key missing from a dump gives an empty string, and no row expects an empty text, so a
    // missing object or property fails as well.
    QCOMPARE(byKey(m_uic).value(key), text);
    QCOMPARE(byKey(m_loader).value(key), text);
}

void tst_DesignerRoundTrip::undoLayoutProperty()
{
    // Guards the at() calls below, which need all five entries.
    QCOMPARE(m_undo.size(), 5);
    QCOMPARE(m_undo.at(1), QStringLiteral("17"));
    QCOMPARE(m_undo.at(2), QStringLiteral("changed"));
    // Compared with the value noted before the edit rather than a fixed number, as the default
    // spacing may depend on the style.
    QCOMPARE(m_undo.at(3), m_undo.at(0));
    QCOMPARE(m_undo.at(4), QStringLiteral("unchanged"));
    // value() gives an empty string for a missing key, which could equal an empty text noted
    // before the edit; this makes sure the compiled form has the line at all.
    QVERIFY(byKey(m_uic).contains(QStringLiteral("frameFormLayout.verticalSpacing")));
    QCOMPARE(byKey(m_uic).value(QStringLiteral("frameFormLayout.verticalSpacing")), m_undo.at(0));
}

void tst_DesignerRoundTrip::frameSheet_data()
{
    QTest::addColumn<int>("row");
    for (int i = 0; i < frameProperties().size(); ++i) {
        const FrameProperty &row = frameProperties().at(i);
        // Gives rows such as "kestFrame_2.layoutSpacing", so one frame or property can be picked
        // on the command line.
        QTest::addRow("%s.%s", row.object, row.property) << i;
    }
}

void tst_DesignerRoundTrip::frameSheet()
{
    QFETCH(int, row);
    // A null group becomes a null string, which compares equal to the empty string that offered()
    // gives for a property not shown.
    QCOMPARE(m_offered.value(row), QString::fromLatin1(frameProperties().at(row).group));
    // Repeated names are gathered for all frames together, so a single one fails each row of this
    // test.
    QVERIFY2(m_repeatedNames.isEmpty(), qPrintable(m_repeatedNames.join(QLatin1Char('\n'))));
}

void tst_DesignerRoundTrip::uicAndLoaderAgree()
{
    QVERIFY(!m_uic.isEmpty());
    QStringList onlyUic, onlyLoader;
    // std::set_difference needs both lists sorted in the same order. It gives just what the first
    // has beyond the second, hence the second call with the lists swapped. A property whose value
    // differs shows up on both sides, once with each value.
    std::set_difference(m_uic.cbegin(), m_uic.cend(), m_loader.cbegin(), m_loader.cend(), std::back_inserter(onlyUic));
    std::set_difference(m_loader.cbegin(), m_loader.cend(), m_uic.cbegin(), m_uic.cend(), std::back_inserter(onlyLoader));
    QVERIFY2(onlyUic.isEmpty() && onlyLoader.isEmpty(),
             qPrintable(QStringLiteral("uic only:\n  %1\nQUiLoader only:\n  %2")
                            .arg(onlyUic.join(QLatin1String("\n  ")), onlyLoader.join(QLatin1String("\n  ")))));
}

// Creates the application object before any test runs. By the time a session replaces the library
// paths, Qt has already loaded its platform plugin from the usual ones.
QTEST_MAIN(tst_DesignerRoundTrip)
#include "tst_designerroundtrip.moc"
