/*
 * Turns the rows of designerWidgets() into the custom widgets that Designer loads. The collection
 * makes one KestDesignerWidget per row, and the getters convert the row's fields on demand.
 * Designer calls initialize() with its editor, which registers extension factories for the widgets
 * with pages and for KestFrame, and uses domXml() for a newly dropped widget.
 */
#include "kestdesignerplugin.h"

#include "kestdesignerframesheet.h"
#include "kestdesignerpages.h"

#include <KestFrame.h>

#include <QIcon>
#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QExtensionManager>

KestDesignerWidget::KestDesignerWidget(const DesignerWidget &row, QObject *parent)
    : QObject(parent)
    , m_row(row)
{
}

QString KestDesignerWidget::name() const
{
    return QString::fromLatin1(m_row.className);
}

QString KestDesignerWidget::group() const
{
    return QStringLiteral("Kest Widgets");
}

QString KestDesignerWidget::toolTip() const
{
    return QString::fromUtf8(m_row.toolTip);
}

QString KestDesignerWidget::whatsThis() const
{
    return QString::fromUtf8(m_row.whatsThis);
}

QString KestDesignerWidget::includeFile() const
{
    return QString::fromLatin1(m_row.includeFile);
}

QIcon KestDesignerWidget::icon() const
{
    return QIcon(QString::fromLatin1(m_row.icon));
}

bool KestDesignerWidget::isContainer() const
{
    // Pages count as well as plain child widgets.
    return m_row.children != DesignerChildren::None;
}

QWidget *KestDesignerWidget::createWidget(QWidget *parent)
{
    return m_row.create(parent);
}

QString KestDesignerWidget::domXml() const
{
    // The object name Designer numbers for new instances: "kestFrame", "kestFrame_2", ...
    QString objectName = name();
    // Needs a class name that is not empty. Only the first letter changes: "QLedMatrix" becomes
    // "qLedMatrix".
    objectName[0] = objectName.at(0).toLower();
    // A paged widget starts with two empty pages.
    const QString pages = m_row.children == DesignerChildren::Pages
                              ? QStringLiteral("  <widget class=\"QWidget\" name=\"page\"/>\n"
                                               "  <widget class=\"QWidget\" name=\"page_2\"/>\n")
                              : QString();
    // Each arg() call fills the lowest markers left, so the order matters: class and object name,
    // then width and height, then properties and pages. KestSlider gets 200 for %3 and 24 for %4.
    // The property text goes in last, so no later call searches it for markers.
    return QStringLiteral("<ui language=\"c++\">\n"
                          " <widget class=\"%1\" name=\"%2\">\n"
                          "  <property name=\"geometry\">\n"
                          "   <rect><x>0</x><y>0</y><width>%3</width><height>%4</height></rect>\n"
                          "  </property>\n"
                          "%5%6"
                          " </widget>\n"
                          "</ui>\n")
        .arg(name(), objectName)
        .arg(m_row.defaultSize.width())
        .arg(m_row.defaultSize.height())
        .arg(QString::fromLatin1(m_row.startProperties), pages);
}

bool KestDesignerWidget::isInitialized() const
{
    return m_initialized;
}

void KestDesignerWidget::initialize(QDesignerFormEditorInterface *core)
{
    // Without an editor there is nothing to set up, and an editor may still come.
    if (m_initialized || !core)
        return;
    // Set before registering, so a second call does not register the factories again.
    m_initialized = true;
    QExtensionManager *manager = core->extensionManager();
    if (manager && m_row.children == DesignerChildren::Pages)
        manager->registerExtensions(new KestStackedPagesFactory(m_row.className, manager),
                                    Q_TYPEID(QDesignerContainerExtension));
    // The frame's layout properties share names with the ones Designer gives every container.
    if (manager && qstrcmp(m_row.className, KestFrame::staticMetaObject.className()) == 0) {
        // One factory serves both ids, so a frame gets the same sheet for each. The manager is its
        // parent and owns it.
        auto *sheets = new KestFrameSheetFactory(core, manager);
        manager->registerExtensions(sheets, Q_TYPEID(QDesignerPropertySheetExtension));
        manager->registerExtensions(sheets, Q_TYPEID(QDesignerDynamicPropertySheetExtension));
    }
}

KestDesignerCollection::KestDesignerCollection(QObject *parent)
    : QObject(parent)
{
    // The loop variable must stay a reference, since each widget keeps a reference to its row and
    // a copy would be gone after the loop.
    for (const DesignerWidget &row : designerWidgets())
        m_widgets.append(new KestDesignerWidget(row, this));
}

QList<QDesignerCustomWidgetInterface *> KestDesignerCollection::customWidgets() const
{
    return m_widgets;
}
