#pragma once

#include <KestWidgetExport.h>

#include <QDialog>

namespace Ui {
class KestRuntimeStylesheetEditor;
}
class CodeEditor;

/**
 * A window that edits the running application's style sheet and applies it live.
 *
 * It opens with qApp->styleSheet() in a code editor with line numbers, block
 * indentation (Tab, Shift+Tab), block comments (Ctrl+/) and a find window
 * (the Find key sequence or "Search"). "&Apply style" (or the Save key sequence
 * inside the editor) replaces the application style sheet with the editor's text
 * as it stands and re-polishes every widget; "Auto apply style" does so at every
 * change of the text. "&Read style" reloads the application's current sheet,
 * discarding unapplied edits.
 *
 * While "Protect style editor" is checked (the default), the window keeps a small
 * style sheet of its own that gives its widgets black 10 pt Courier text, so that
 * a broken application sheet cannot make the editor unreadable; the box takes
 * effect at the next apply.
 *
 * The file name field names a style sheet file: "&Load from file" reads it as
 * UTF-8 (invalid bytes become replacement characters), "&Save to file" writes the
 * text as UTF-8 without a byte-order mark. A save replaces the file only once the
 * whole text is written, so a failed save keeps the previous file intact. An empty
 * name or a file that cannot be opened changes nothing; no operation reports errors.
 *
 * The window is a top-level window (Qt::Window) even when it has a parent;
 * closing it hides it, and the application style sheet stays as last applied.
 * Texts go through translation with the context "KestRuntimeStylesheetEditor".
 */
class KESTWIDGET_EXPORT KestRuntimeStylesheetEditor : public QDialog
{
    Q_OBJECT

public:
    explicit KestRuntimeStylesheetEditor(QWidget *parent = nullptr);
    ~KestRuntimeStylesheetEditor() override;

private Q_SLOTS:
    void browseFile();
    void loadFromFile();
    void saveToFile();
    void applyStyle();
    void readStyle();
    void setAutoApplyStyle(bool enable);

private:
    Q_DISABLE_COPY(KestRuntimeStylesheetEditor)

    QString getAntiStyle() const;

    Ui::KestRuntimeStylesheetEditor *ui;
    CodeEditor *editor;
};
