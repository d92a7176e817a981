#include "gallerywindow.h"

#include "pages.h"
#include "signallog.h"

#include <KestRuntimeStylesheetEditor.h>

#include <QAction>
#include <QDockWidget>
#include <QTabWidget>
#include <QToolBar>

GalleryWindow::GalleryWindow(QWidget *parent)
    : QMainWindow(parent)
    , m_tabs(new QTabWidget)
    , m_log(new SignalLog)
{
    setWindowTitle(tr("KestWidget gallery"));
    setObjectName(QStringLiteral("gallery"));

    auto *dock = new QDockWidget(tr("Signal log"));
    dock->setObjectName(QStringLiteral("signalLogDock"));
    dock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    dock->setWidget(m_log);
    addDockWidget(Qt::BottomDockWidgetArea, dock);

    for (const GalleryPage &page : galleryPages()) {
        QWidget *widget = page.create(m_log);
        widget->setObjectName(page.name);
        m_tabs->addTab(widget, page.title);
    }
    setCentralWidget(m_tabs);

    auto *toolBar = addToolBar(tr("Gallery"));
    toolBar->setObjectName(QStringLiteral("toolBar"));
    toolBar->setMovable(false);
    toolBar->addAction(tr("Clear log"), m_log, &SignalLog::clear);
    QAction *styleSheet = toolBar->addAction(tr("Style sheet..."), this, &GalleryWindow::editStyleSheet);
    styleSheet->setObjectName(QStringLiteral("styleSheetAction"));

    resize(1120, 820);
    resizeDocks({dock}, {150}, Qt::Vertical);
}

bool GalleryWindow::setCurrentPage(const QString &name)
{
    for (int i = 0; i < m_tabs->count(); ++i) {
        if (m_tabs->widget(i)->objectName().compare(name, Qt::CaseInsensitive) == 0) {
            m_tabs->setCurrentIndex(i);
            return true;
        }
    }
    return false;
}

void GalleryWindow::editStyleSheet()
{
    // One editor for the window's life: it keeps its text and settings between openings.
    if (!m_styleSheetEditor) {
        m_styleSheetEditor = new KestRuntimeStylesheetEditor(this);
        m_styleSheetEditor->setObjectName(QStringLiteral("styleSheetEditor"));
    }
    m_styleSheetEditor->show();
    m_styleSheetEditor->raise();
    m_styleSheetEditor->activateWindow();
}

QWidget *GalleryWindow::currentPage() const
{
    return m_tabs->currentWidget();
}
