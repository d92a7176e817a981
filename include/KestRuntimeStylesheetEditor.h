#pragma once

#include <KestWidgetExport.h>

#include <QDialog>
#include <QScopedPointer>

class KestRuntimeStylesheetEditorPrivate;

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
 * The text is highlighted in colours derived from the editor's palette and checked
 * as it is typed: the status line under the editor reads "Valid style sheet" or
 * "Invalid style sheet: line L, column C: ...", and the gutter marks the line of the
 * first error. Auto-apply applies valid text only, so a half-typed rule never strips
 * the application's style; "&Apply style" on invalid text asks first and then applies
 * the text unchanged. Ctrl+Space, or typing two characters of a word, offers
 * completions drawn from the running application: its classes, object names and
 * styleTag/name values at a selector, Qt's sub-controls and pseudo-states, the style
 * sheet properties and qproperty- with the Qt properties of the selected classes in
 * a block, colour names and palette roles in a value. "&Pick" lets the next click
 * in any other window of the application choose a widget: the click is swallowed and
 * the widget's selector inserted, with its ancestors' qualified selectors offered;
 * Escape cancels. A swatch before each colour value opens a colour dialog whose
 * choice replaces the value as one undo step.
 *
 * While "Protect style editor" is checked (the default), the window keeps a small
 * style sheet of its own that gives its widgets black 10 pt Courier text, so that
 * a broken application sheet cannot make the editor unreadable; the box takes
 * effect at the next apply.
 *
 * The file name field names a style sheet file. "&Load from file" reads a regular
 * file of at most 64 MiB, decoded by its byte-order mark (UTF-8, UTF-16 LE or BE;
 * UTF-8 without one, invalid bytes becoming replacement characters); a missing or
 * special file, a folder, a larger file or one holding NUL characters is refused and
 * the editor's text stays as it was. "&Save to file" writes the text as UTF-8 without
 * a byte-order mark to a regular file, keeping an existing file's permissions; the
 * file is replaced only once the whole text is written, so a failed save keeps the
 * previous file intact. Each outcome shows in the status line and comes with
 * loaded() or saved(); an empty name does nothing.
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

Q_SIGNALS:
    /// After "&Load from file" with a file name: whether the text was replaced, and the
    /// message the status line shows.
    void loaded(bool ok, const QString &message);
    /// After "&Save to file" with a file name: whether the file now holds the text, and
    /// the message the status line shows.
    void saved(bool ok, const QString &message);

private:
    Q_DECLARE_PRIVATE(KestRuntimeStylesheetEditor)
    QScopedPointer<KestRuntimeStylesheetEditorPrivate> const d_ptr;

    Q_PRIVATE_SLOT(d_func(), void browseFile())
    Q_PRIVATE_SLOT(d_func(), void loadFromFile())
    Q_PRIVATE_SLOT(d_func(), void saveToFile())
    Q_PRIVATE_SLOT(d_func(), void applyStyle())
    Q_PRIVATE_SLOT(d_func(), void readStyle())
    Q_PRIVATE_SLOT(d_func(), void setAutoApplyStyle(bool enable))

    Q_DISABLE_COPY(KestRuntimeStylesheetEditor)
};
