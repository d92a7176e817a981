/*
 * Lets the user edit, check, load, save and apply the application's style sheet while it runs. The
 * constructor builds the editor and its helpers and connects the buttons to the private class,
 * which does the work. A text change leads to a check, at once or after a pause, that updates the
 * status line and the marked line; with automatic applying on, the same signal also applies valid
 * text. Applying sets the sheet on the application, repaints its windows and then renews the
 * dialog's own protective sheet.
 */
#include "KestRuntimeStylesheetEditor.h"

#include "codeeditor_p.h"
#include "colourswatches_p.h"
#include "kestruntimestylesheeteditor_p.h"
#include "qsscompletion_p.h"
#include "qsshighlighter_p.h"
#include "qsssyntax_p.h"
#include "sheetfile_p.h"
#include "ui_kestruntimestylesheeteditor.h"
#include "widgetpicker_p.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStyle>
#include <QTextBlock>
#include <QTimer>

namespace {

// Texts longer than this are checked once typing pauses, not at every key.
constexpr int immediateCheckLength = 256 * 1024;
constexpr int checkDelayMs = 300;
// Files and texts from this size on show a busy cursor while they load or save.
constexpr qint64 busySize = 4 * 1024 * 1024;

// Holds the busy cursor for a scope. Override cursors form a stack, so each one set must be
// restored exactly once, on early returns as well; the flag makes the destructor match the
// constructor.
class BusyCursor
{
public:
    explicit BusyCursor(bool busy)
        : busy(busy)
    {
        if (busy)
            QApplication::setOverrideCursor(Qt::BusyCursor);
    }
    ~BusyCursor()
    {
        if (busy)
            QApplication::restoreOverrideCursor();
    }

private:
    Q_DISABLE_COPY(BusyCursor)
    bool busy;
};

} // namespace

// Creates the form object without filling it. Its widgets exist only after setupUi() in the
// dialog's constructor, and editor stays null until set there, so the other methods must not run
// earlier.
KestRuntimeStylesheetEditorPrivate::KestRuntimeStylesheetEditorPrivate(KestRuntimeStylesheetEditor *q)
    : q_ptr(q)
    , ui(new Ui::KestRuntimeStylesheetEditor)
{
}

// Defined here, where the form class is complete, because the scoped pointer has to delete it.
KestRuntimeStylesheetEditorPrivate::~KestRuntimeStylesheetEditorPrivate() = default;

void KestRuntimeStylesheetEditorPrivate::showStatus(const QString &text)
{
    ui->statusLine->setText(text);
}

// Replacing the whole text clears the undo history and emits textChanged, so loaded or reread
// sheets are checked like typed ones, and applied too if automatic applying is on.
void KestRuntimeStylesheetEditorPrivate::setText(const QString &text)
{
    editor->setPlainText(text);
}

void KestRuntimeStylesheetEditorPrivate::textChanged()
{
    // Starting a running timer begins its interval again, so a long text is checked 300 ms after
    // the last change.
    if (editor->document()->characterCount() <= immediateCheckLength)
        check();
    else
        checkTimer->start();
}

void KestRuntimeStylesheetEditorPrivate::check()
{
    // Cancels a pending delayed check, which would only repeat this one.
    checkTimer->stop();
    const Qss::Result result = Qss::check(editor->toPlainText());
    editor->setMarkedLine(result.valid ? -1 : result.line - 1);
    if (result.valid) {
        showStatus(KestRuntimeStylesheetEditor::tr("Valid style sheet"));
    } else {
        showStatus(KestRuntimeStylesheetEditor::tr("Invalid style sheet: line %1, column %2: %3")
                       .arg(result.line)
                       .arg(result.column)
                       .arg(result.message));
    }
}

// Runs its own check, because for a long text the one behind the status line may still be waiting
// for the timer.
void KestRuntimeStylesheetEditorPrivate::applyIfValid()
{
    if (Qss::check(editor->toPlainText()).valid)
        apply();
}

void KestRuntimeStylesheetEditorPrivate::apply()
{
    Q_Q(KestRuntimeStylesheetEditor);
    qApp->setStyleSheet(editor->toPlainText());
    // Fetched after the sheet is set, since setting it can replace the application's style object.
    QStyle *style = QApplication::style();
    style->unpolish(qApp);
    style->polish(qApp);
    // Every widget is marked dirty, then each window paints all of them in one pass before
    // this returns: a repaint per widget would flush its window once per widget.
    const QWidgetList widgets = QApplication::allWidgets();
    for (QWidget *widget : widgets)
        widget->update();
    for (QWidget *widget : widgets) {
        if (widget->isWindow())
            widget->repaint();
    }
    // Reads the protection checkbox again, so a changed setting takes effect with this apply.
    q->setStyleSheet(getAntiStyle());
}

// Puts the widget's first selector in place of the selection and leaves it selected, then offers
// the list if there are alternatives. It relies on selectors() returning at least one entry.
void KestRuntimeStylesheetEditorPrivate::picked(QWidget *widget)
{
    Q_Q(KestRuntimeStylesheetEditor);
    const QStringList selectors = WidgetPicker::selectors(widget);
    QTextCursor cursor = editor->textCursor();
    // Taken before the insertion, which collapses the cursor to the end of the new text; moving
    // back to this position selects exactly what was inserted.
    const int start = cursor.selectionStart();
    cursor.insertText(selectors.first());
    cursor.setPosition(start, QTextCursor::KeepAnchor);
    editor->setTextCursor(cursor);
    q->activateWindow();
    editor->setFocus(Qt::OtherFocusReason);
    if (selectors.size() > 1)
        completion->offer(selectors);
}

KestRuntimeStylesheetEditor::KestRuntimeStylesheetEditor(QWidget *parent)
    : QDialog(parent)
    , d_ptr(new KestRuntimeStylesheetEditorPrivate(this))
{
    Q_D(KestRuntimeStylesheetEditor);
    Ui::KestRuntimeStylesheetEditor *ui = d->ui.data();
    ui->setupUi(this);
    // Replaces the dialog flags, so the editor is an ordinary window even when it has a parent.
    setWindowFlags(Qt::Window);

    CodeEditor *editor = new CodeEditor(ui->styleTextFrame);
    d->editor = editor;
    editor->setAccessibleName(tr("Style sheet"));
    ui->styleTextFrameLayout->addWidget(editor);
    // The Save key sequence applies the sheet; writing the file is left to its own button.
    editor->setSaveHandler([d] { d->applyStyle(); });

    d->highlighter = new QssHighlighter(editor);
    // Looks the highlighter up through d at each call, so completion and swatches start scanning
    // from the same stored states.
    const auto stateBefore = [d](const QTextBlock &block) { return d->highlighter->stateBefore(block); };
    d->completion = new QssCompletion(editor, this, stateBefore);
    // No pointer is kept: the editor's viewport owns the overlay.
    new ColourSwatches(editor, stateBefore);
    editor->setKeyHooks([d](QKeyEvent *event) { return d->completion->keyBefore(event); },
                        [d](QKeyEvent *event) { d->completion->keyAfter(event); });
    // Unticking the button in the last callback emits toggled, whose handler below calls stop().
    // The picker's stop() can therefore run from within that callback.
    d->picker = new WidgetPicker(
        this, [d](QWidget *widget) { d->picked(widget); }, [ui] { ui->pickWidget->setChecked(false); });
    d->checkTimer = new QTimer(this);
    d->checkTimer->setSingleShot(true);
    d->checkTimer->setInterval(checkDelayMs);
    connect(d->checkTimer, &QTimer::timeout, this, [d] { d->check(); });

    connect(ui->browseFile, &QPushButton::clicked, this, [d] { d->browseFile(); });
    connect(ui->loadFromFile, &QPushButton::clicked, this, [d] { d->loadFromFile(); });
    connect(ui->saveToFile, &QPushButton::clicked, this, [d] { d->saveToFile(); });
    connect(ui->applyStyle, &QPushButton::clicked, this, [d] { d->applyStyle(); });
    connect(ui->readAppStyle, &QPushButton::clicked, this, [d] { d->readStyle(); });
    connect(ui->autoApplyStyle, &QCheckBox::toggled, this, [d](bool enable) { d->setAutoApplyStyle(enable); });
    connect(ui->search, &QPushButton::clicked, editor, &CodeEditor::showSearchDialog);
    connect(ui->pickWidget, &QPushButton::toggled, this, [d](bool on) {
        if (on)
            d->picker->start();
        else
            d->picker->stop();
    });
    connect(editor, &QPlainTextEdit::textChanged, this, [d] { d->textChanged(); });

    d->setText(qApp->styleSheet());
    // Checks at once whatever the length, so the window opens with a verdict even where setText()
    // has only started the timer.
    d->check();
    setStyleSheet(d->getAntiStyle());
    editor->setFocus(Qt::ActiveWindowFocusReason);
}

KestRuntimeStylesheetEditor::~KestRuntimeStylesheetEditor() = default;

void KestRuntimeStylesheetEditorPrivate::browseFile()
{
    // A save dialog also accepts a name that does not exist yet, so one button serves loading and
    // saving. Cancelling leaves the current name in place.
    const QString fileName = QFileDialog::getSaveFileName(nullptr, QString(), QString(), QString(),
                                                          nullptr, QFileDialog::Options());
    if (!fileName.isEmpty())
        ui->filenameLineEdit->setText(fileName);
}

void KestRuntimeStylesheetEditorPrivate::loadFromFile()
{
    Q_Q(KestRuntimeStylesheetEditor);
    const QString fileName = ui->filenameLineEdit->text();
    if (fileName.isEmpty())
        return;
    SheetFile::ReadResult result;
    {
        // A missing file has size 0 and shows no busy cursor. The inner scope restores the cursor
        // before the outcome is reported.
        const BusyCursor busy(QFileInfo(fileName).size() >= busySize);
        result = SheetFile::read(fileName);
    }
    // A failed read leaves the editor's text as it was.
    if (!result.ok) {
        const QString message =
            KestRuntimeStylesheetEditor::tr("Could not load %1: %2").arg(fileName, result.error);
        showStatus(message);
        Q_EMIT q->loaded(false, message);
        return;
    }
    const QString message = KestRuntimeStylesheetEditor::tr("Loaded %1").arg(fileName);
    // A long text is checked a moment later; until then the status line says it loaded.
    showStatus(message);
    {
        const BusyCursor busy(result.text.size() >= busySize);
        setText(result.text);
    }
    Q_EMIT q->loaded(true, message);
}

void KestRuntimeStylesheetEditorPrivate::saveToFile()
{
    Q_Q(KestRuntimeStylesheetEditor);
    const QString fileName = ui->filenameLineEdit->text();
    if (fileName.isEmpty())
        return;
    const QString text = editor->toPlainText();
    QString error;
    {
        // The length counts UTF-16 units, not the bytes that will be written. An empty string from
        // write() means success.
        const BusyCursor busy(text.size() >= busySize);
        error = SheetFile::write(fileName, text);
    }
    const QString message = error.isEmpty()
        ? KestRuntimeStylesheetEditor::tr("Saved %1").arg(fileName)
        : KestRuntimeStylesheetEditor::tr("Could not save %1: %2").arg(fileName, error);
    showStatus(message);
    Q_EMIT q->saved(error.isEmpty(), message);
}

// Checks afresh, as the status line may lag behind a long text. Invalid text is applied only after
// confirmation, with Cancel as the default button.
void KestRuntimeStylesheetEditorPrivate::applyStyle()
{
    Q_Q(KestRuntimeStylesheetEditor);
    const Qss::Result result = Qss::check(editor->toPlainText());
    if (!result.valid) {
        const QString question =
            KestRuntimeStylesheetEditor::tr("The style sheet is invalid: line %1, column %2: %3\n\nApply it anyway?")
                .arg(result.line)
                .arg(result.column)
                .arg(result.message);
        if (QMessageBox::question(q, KestRuntimeStylesheetEditor::tr("Invalid style sheet"), question,
                                  QMessageBox::Apply | QMessageBox::Cancel, QMessageBox::Cancel)
            != QMessageBox::Apply)
            return;
    }
    apply();
}

void KestRuntimeStylesheetEditorPrivate::readStyle()
{
    setText(qApp->styleSheet());
}

// Keeps the connection's handle because a lambda can only be disconnected through it. Switching on
// applies nothing by itself; the next text change does.
void KestRuntimeStylesheetEditorPrivate::setAutoApplyStyle(bool enable)
{
    // Only valid text is applied as it is typed: a half-typed rule would strip the
    // application of its style at every key.
    if (enable)
        autoApplyConnection =
            QObject::connect(editor, &QPlainTextEdit::textChanged, q_ptr, [this] { applyIfValid(); });
    else
        QObject::disconnect(autoApplyConnection);
}

// A widget's own sheet wins over the application's, so these rules keep the editor readable under
// a broken sheet. The selectors match the class name, so renaming the class means changing them
// too. With the box unticked the result is empty, and the application's sheet styles the dialog as
// well.
QString KestRuntimeStylesheetEditorPrivate::getAntiStyle() const
{
    QString antiStyle;
    if (ui->protectStyleEditor->isChecked()) {
        antiStyle += QLatin1String("/*BEGIN_ANTISTYLE*/");
        // A fixed pair of colours, whatever the application's sheet and palette: black on white.
        antiStyle += QLatin1String("KestRuntimeStylesheetEditor, KestRuntimeStylesheetEditor * {color: black; "
                                   "background-color: white; selection-color: white; "
                                   "selection-background-color: #2f6fa3; font-family: \"Courier\"; font-size: 10pt;}"
                                   "KestRuntimeStylesheetEditor QPushButton {border: 1px solid #767676; "
                                   "padding: 3px 8px;}");
        antiStyle += QLatin1String("/*END_ANTISTYLE*/");
    }
    return antiStyle;
}

#include "moc_KestRuntimeStylesheetEditor.cpp"
