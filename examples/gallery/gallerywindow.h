#pragma once

#include <QMainWindow>

class KestRuntimeStylesheetEditor;
class QTabWidget;
class SignalLog;

/**
 * The gallery's main window: a tab per registered page, a dock with the log
 * of the signals the pages' widgets emit, and a toolbar that also opens the
 * style sheet editor.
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

private:
    Q_DISABLE_COPY(GalleryWindow)

    QTabWidget *m_tabs;
    SignalLog *m_log;
    KestRuntimeStylesheetEditor *m_styleSheetEditor = nullptr;
};
