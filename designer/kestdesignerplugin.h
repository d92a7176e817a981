/*
 * Declares the plugin object that Designer loads and the adapter it hands out for each widget
 * class. Designer creates the collection, asks it for customWidgets(), and then works with each
 * adapter through the custom widget interface.
 */
#pragma once

#include "kestdesignerwidgets.h"

#include <QObject>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

/** Qt Designer's view of one row of designerWidgets(). */
class KestDesignerWidget : public QObject, public QDesignerCustomWidgetInterface
{
    Q_OBJECT
    Q_INTERFACES(QDesignerCustomWidgetInterface)

public:
    /* Keeps a reference to row, so the row must outlive this object; those of designerWidgets()
       last as long as the program's static data. */
    KestDesignerWidget(const DesignerWidget &row, QObject *parent);

    QString name() const override;
    QString group() const override;
    QString toolTip() const override;
    QString whatsThis() const override;
    QString includeFile() const override;
    QIcon icon() const override;
    bool isContainer() const override;
    QWidget *createWidget(QWidget *parent) override;
    QString domXml() const override;
    bool isInitialized() const override;
    void initialize(QDesignerFormEditorInterface *core) override;

private:
    Q_DISABLE_COPY(KestDesignerWidget)

    const DesignerWidget &m_row;
    /* Set by the first initialize() that receives an editor; guards against registering extensions
       twice. */
    bool m_initialized = false;
};

/** The plugin: every row of designerWidgets() in the group "Kest Widgets". */
class KestDesignerCollection : public QObject, public QDesignerCustomWidgetCollectionInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QDesignerCustomWidgetCollectionInterface")
    Q_INTERFACES(QDesignerCustomWidgetCollectionInterface)

public:
    explicit KestDesignerCollection(QObject *parent = nullptr);

    /* The collection owns the widgets as their QObject parent; the list holds plain pointers. */
    QList<QDesignerCustomWidgetInterface *> customWidgets() const override;

private:
    Q_DISABLE_COPY(KestDesignerCollection)

    QList<QDesignerCustomWidgetInterface *> m_widgets;
};
