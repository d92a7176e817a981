/*
 * Assembles the gallery window and changes the look of the running application from it. The
 * constructor builds the pages from galleryPages() around one shared log, then fills two pickers
 * whose rows, but for the one that opens a file, carry a sheet's text or a palette name as item
 * data. A pick reads that data back and applies it to the whole application. The sheet and palette
 * in force at construction become the "As started" rows, so a caller has to set the starting look
 * before it creates the window.
 */
#include "gallerywindow.h"

#include "gallerylook.h"
#include "pages.h"
#include "signallog.h"

#include <KestRuntimeStylesheetEditor.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QTabWidget>
#include <QToolBar>

namespace {

// The sheet picker's last row opens a file; the others carry their sheet's text.
constexpr int LoadRow = 2;

} // namespace

GalleryWindow::GalleryWindow(QWidget *parent)
    : QMainWindow(parent)
    , m_tabs(new QTabWidget)
    , m_log(new SignalLog)
    , m_sheetPicker(new QComboBox)
    , m_palettePicker(new QComboBox)
    , m_startPalette(QApplication::palette())
{
    setWindowTitle(tr("KestWidget gallery"));
    setObjectName(QStringLiteral("gallery"));

    auto *dock = new QDockWidget(tr("Signal log"));
    dock->setObjectName(QStringLiteral("signalLogDock"));
    // Without the closable feature the dock can be moved and floated but not closed, so the log
    // cannot get lost.
    dock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    dock->setWidget(m_log);
    addDockWidget(Qt::BottomDockWidgetArea, dock);

    for (const GalleryPage &page : galleryPages()) {
        QWidget *widget = page.create(m_log);
        // setCurrentPage() finds a page by this object name, so it has to stay the registered page
        // name.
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

    toolBar->addSeparator();
    toolBar->addWidget(new QLabel(tr("Sheet: ")));
    m_sheetPicker->setObjectName(QStringLiteral("sheetPicker"));
    m_sheetPicker->addItem(tr("As started"), qApp->styleSheet());
    m_sheetPicker->addItem(tr("No sheet"), QString());
    // This row has no data: pickSheet() knows it by its place at the end, so further rows must go
    // above it.
    m_sheetPicker->addItem(tr("Load .qss..."));
    // activated is emitted only for a choice by the user, even of the row already shown. The
    // setCurrentIndex() calls in loadStyleSheet() and pickSheet() therefore do not lead back into
    // pickSheet().
    connect(m_sheetPicker, QOverload<int>::of(&QComboBox::activated), this, &GalleryWindow::pickSheet);
    toolBar->addWidget(m_sheetPicker);
    toolBar->addWidget(new QLabel(tr(" Palette: ")));
    m_palettePicker->setObjectName(QStringLiteral("palettePicker"));
    m_palettePicker->addItem(tr("As started"), QStringLiteral(""));
    m_palettePicker->addItem(tr("Light"), QStringLiteral("light"));
    m_palettePicker->addItem(tr("Dark"), QStringLiteral("dark"));
    connect(m_palettePicker, QOverload<int>::of(&QComboBox::activated), this, &GalleryWindow::pickPalette);
    toolBar->addWidget(m_palettePicker);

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

bool GalleryWindow::loadStyleSheet(const QString &path)
{
    QFile file(path);
    // Fails before the picker or the application's sheet is touched.
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QString sheet = QString::fromUtf8(file.readAll());
    // A new sheet goes in above those loaded earlier, which keeps the row that opens files last.
    // After a.qss and then b.qss the rows are: as started, no sheet, b.qss, a.qss, load.
    m_sheetPicker->insertItem(LoadRow, QFileInfo(path).fileName(), sheet);
    m_sheetPicker->setCurrentIndex(LoadRow);
    qApp->setStyleSheet(sheet);
    return true;
}

void GalleryWindow::pickSheet(int index)
{
    if (index != m_sheetPicker->count() - 1) {
        qApp->setStyleSheet(m_sheetPicker->itemData(index).toString());
        return;
    }
    const QString path = QFileDialog::getOpenFileName(this, tr("Load a style sheet"), QString(),
                                                      tr("Style sheets (*.qss);;All files (*)"));
    if (path.isEmpty() || !loadStyleSheet(path)) {
        // Back to the sheet in force: the row that opens files is no sheet.
        const int shown = m_sheetPicker->findData(qApp->styleSheet());
        m_sheetPicker->setCurrentIndex(shown >= 0 ? shown : 0);
    }
}

void GalleryWindow::pickPalette(int index)
{
    // Begins with the palette saved at construction. A name that paletteByName() does not know
    // leaves it unchanged, which is why the result is not checked.
    QPalette palette = m_startPalette;
    GalleryLook::paletteByName(m_palettePicker->itemData(index).toString(), &palette);
    GalleryLook::applyPalette(palette);
}

QWidget *GalleryWindow::currentPage() const
{
    return m_tabs->currentWidget();
}
