#pragma once

#include <QMainWindow>

class QTabWidget;
class SignalLog;

/**
 * The gallery's main window: a tab per registered page, a dock with the log
 * of the signals the pages' widgets emit, and a toolbar.
 */
class GalleryWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit GalleryWindow(QWidget *parent = nullptr);

    /** Makes the page of that name (case-insensitive) current; false when there is none. */
    bool setCurrentPage(const QString &name);
    QWidget *currentPage() const;

private:
    Q_DISABLE_COPY(GalleryWindow)

    QTabWidget *m_tabs;
    SignalLog *m_log;
};
