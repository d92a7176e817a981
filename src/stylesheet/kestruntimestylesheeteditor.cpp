#include "KestRuntimeStylesheetEditor.h"

#include "codeeditor_p.h"
#include "colourswatches_p.h"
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

class KestRuntimeStylesheetEditorPrivate
{
public:
    explicit KestRuntimeStylesheetEditorPrivate(KestRuntimeStylesheetEditor *q)
        : q(q)
    {
    }

    void setText(const QString &text);
    void textChanged();
    void check();
    void showStatus(const QString &text) { q->ui->statusLine->setText(text); }
    void applyIfValid();
    void apply();
    void picked(QWidget *widget);

    KestRuntimeStylesheetEditor *q;
    QssHighlighter *highlighter = nullptr;
    QssCompletion *completion = nullptr;
    WidgetPicker *picker = nullptr;
    QTimer *checkTimer = nullptr;
    QMetaObject::Connection autoApplyConnection;
};

void KestRuntimeStylesheetEditorPrivate::setText(const QString &text)
{
    q->editor->setPlainText(text);
}

void KestRuntimeStylesheetEditorPrivate::textChanged()
{
    if (q->editor->document()->characterCount() <= immediateCheckLength)
        check();
    else
        checkTimer->start();
}

void KestRuntimeStylesheetEditorPrivate::check()
{
    checkTimer->stop();
    const Qss::Result result = Qss::check(q->editor->toPlainText());
    q->editor->setMarkedLine(result.valid ? -1 : result.line - 1);
    if (result.valid) {
        showStatus(KestRuntimeStylesheetEditor::tr("Valid style sheet"));
    } else {
        showStatus(KestRuntimeStylesheetEditor::tr("Invalid style sheet: line %1, column %2: %3")
                       .arg(result.line)
                       .arg(result.column)
                       .arg(result.message));
    }
}

void KestRuntimeStylesheetEditorPrivate::applyIfValid()
{
    if (Qss::check(q->editor->toPlainText()).valid)
        apply();
}

void KestRuntimeStylesheetEditorPrivate::apply()
{
    qApp->setStyleSheet(q->editor->toPlainText());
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
    q->setStyleSheet(q->getAntiStyle());
}

void KestRuntimeStylesheetEditorPrivate::picked(QWidget *widget)
{
    const QStringList selectors = WidgetPicker::selectors(widget);
    QTextCursor cursor = q->editor->textCursor();
    const int start = cursor.selectionStart();
    cursor.insertText(selectors.first());
    cursor.setPosition(start, QTextCursor::KeepAnchor);
    q->editor->setTextCursor(cursor);
    q->activateWindow();
    q->editor->setFocus(Qt::OtherFocusReason);
    if (selectors.size() > 1)
        completion->offer(selectors);
}

KestRuntimeStylesheetEditor::KestRuntimeStylesheetEditor(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::KestRuntimeStylesheetEditor)
    , editor(nullptr)
    , d(new KestRuntimeStylesheetEditorPrivate(this))
{
    ui->setupUi(this);
    setWindowFlags(Qt::Window);

    editor = new CodeEditor(ui->styleTextFrame);
    editor->setAccessibleName(tr("Style sheet"));
    ui->styleTextFrameLayout->addWidget(editor);
    editor->setSaveHandler([this] { applyStyle(); });

    d->highlighter = new QssHighlighter(editor);
    const auto stateBefore = [this](const QTextBlock &block) { return d->highlighter->stateBefore(block); };
    d->completion = new QssCompletion(editor, this, stateBefore);
    new ColourSwatches(editor, stateBefore);
    editor->setKeyHooks([this](QKeyEvent *event) { return d->completion->keyBefore(event); },
                        [this](QKeyEvent *event) { d->completion->keyAfter(event); });
    d->picker = new WidgetPicker(
        this, [this](QWidget *widget) { d->picked(widget); }, [this] { ui->pickWidget->setChecked(false); });
    d->checkTimer = new QTimer(this);
    d->checkTimer->setSingleShot(true);
    d->checkTimer->setInterval(checkDelayMs);
    connect(d->checkTimer, &QTimer::timeout, this, [this] { d->check(); });

    connect(ui->browseFile, &QPushButton::clicked, this, &KestRuntimeStylesheetEditor::browseFile);
    connect(ui->loadFromFile, &QPushButton::clicked, this, &KestRuntimeStylesheetEditor::loadFromFile);
    connect(ui->saveToFile, &QPushButton::clicked, this, &KestRuntimeStylesheetEditor::saveToFile);
    connect(ui->applyStyle, &QPushButton::clicked, this, &KestRuntimeStylesheetEditor::applyStyle);
    connect(ui->readAppStyle, &QPushButton::clicked, this, &KestRuntimeStylesheetEditor::readStyle);
    connect(ui->autoApplyStyle, &QCheckBox::toggled, this, &KestRuntimeStylesheetEditor::setAutoApplyStyle);
    connect(ui->search, &QPushButton::clicked, editor, &CodeEditor::showSearchDialog);
    connect(ui->pickWidget, &QPushButton::toggled, this, [this](bool on) {
        if (on)
            d->picker->start();
        else
            d->picker->stop();
    });
    connect(editor, &QPlainTextEdit::textChanged, this, [this] { d->textChanged(); });

    d->setText(qApp->styleSheet());
    d->check();
    setStyleSheet(getAntiStyle());
    editor->setFocus(Qt::ActiveWindowFocusReason);
}

KestRuntimeStylesheetEditor::~KestRuntimeStylesheetEditor()
{
    delete d;
    delete ui;
}

void KestRuntimeStylesheetEditor::browseFile()
{
    const QString fileName = QFileDialog::getSaveFileName(nullptr, QString(), QString(), QString(),
                                                          nullptr, QFileDialog::Options());
    if (!fileName.isEmpty())
        ui->filenameLineEdit->setText(fileName);
}

void KestRuntimeStylesheetEditor::loadFromFile()
{
    const QString fileName = ui->filenameLineEdit->text();
    if (fileName.isEmpty())
        return;
    SheetFile::ReadResult result;
    {
        const BusyCursor busy(QFileInfo(fileName).size() >= busySize);
        result = SheetFile::read(fileName);
    }
    if (!result.ok) {
        const QString message = tr("Could not load %1: %2").arg(fileName, result.error);
        d->showStatus(message);
        Q_EMIT loaded(false, message);
        return;
    }
    const QString message = tr("Loaded %1").arg(fileName);
    // A long text is checked a moment later; until then the status line says it loaded.
    d->showStatus(message);
    {
        const BusyCursor busy(result.text.size() >= busySize);
        d->setText(result.text);
    }
    Q_EMIT loaded(true, message);
}

void KestRuntimeStylesheetEditor::saveToFile()
{
    const QString fileName = ui->filenameLineEdit->text();
    if (fileName.isEmpty())
        return;
    const QString text = editor->toPlainText();
    QString error;
    {
        const BusyCursor busy(text.size() >= busySize);
        error = SheetFile::write(fileName, text);
    }
    const QString message = error.isEmpty() ? tr("Saved %1").arg(fileName)
                                            : tr("Could not save %1: %2").arg(fileName, error);
    d->showStatus(message);
    Q_EMIT saved(error.isEmpty(), message);
}

void KestRuntimeStylesheetEditor::applyStyle()
{
    const Qss::Result result = Qss::check(editor->toPlainText());
    if (!result.valid) {
        const QString question = tr("The style sheet is invalid: line %1, column %2: %3\n\nApply it anyway?")
                                     .arg(result.line)
                                     .arg(result.column)
                                     .arg(result.message);
        if (QMessageBox::question(this, tr("Invalid style sheet"), question, QMessageBox::Apply | QMessageBox::Cancel,
                                  QMessageBox::Cancel)
            != QMessageBox::Apply)
            return;
    }
    d->apply();
}

void KestRuntimeStylesheetEditor::readStyle()
{
    d->setText(qApp->styleSheet());
}

void KestRuntimeStylesheetEditor::setAutoApplyStyle(bool enable)
{
    // Only valid text is applied as it is typed: a half-typed rule would strip the
    // application of its style at every key.
    if (enable)
        d->autoApplyConnection = connect(editor, &QPlainTextEdit::textChanged, this, [this] { d->applyIfValid(); });
    else
        disconnect(d->autoApplyConnection);
}

QString KestRuntimeStylesheetEditor::getAntiStyle() const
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
