#pragma once

#include <QMainWindow>
#include <QPalette>

class KestRuntimeStylesheetEditor;
class QComboBox;
class QTabWidget;
class SignalLog;

/**
 * The gallery's main window: a tab per registered page, a dock with the log
 * of the signals the pages' widgets emit, and a toolbar that also opens the
 * style sheet editor and picks the look: the style sheet (the one in force when
 * the window opened, none, or any .qss file) and the palette (light or dark).
 */
class GalleryWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit GalleryWindow(QWidget *parent = nullptr);

    /** Makes the page of that name (case-insensitive) current; false when there is none. */
    bool setCurrentPage(const QString &name);
    QWidget *currentPage() const;

    /** Shows the style sheet editor, made at the first call, on the running application. */
    void editStyleSheet();

    /** Applies the style sheet in the file and adds it to the sheet picker; false when it cannot be read. */
    bool loadStyleSheet(const QString &path);

private:
    Q_DISABLE_COPY(GalleryWindow)

    void pickSheet(int index);
    void pickPalette(int index);

    QTabWidget *m_tabs;
    SignalLog *m_log;
    KestRuntimeStylesheetEditor *m_styleSheetEditor = nullptr;
    QComboBox *m_sheetPicker;
    QComboBox *m_palettePicker;
    QPalette m_startPalette;
};
