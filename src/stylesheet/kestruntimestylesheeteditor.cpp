#include "KestRuntimeStylesheetEditor.h"

#include "codeeditor_p.h"
#include "ui_kestruntimestylesheeteditor.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QSaveFile>
#include <QStyle>

KestRuntimeStylesheetEditor::KestRuntimeStylesheetEditor(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::KestRuntimeStylesheetEditor)
    , editor(nullptr)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Window);

    editor = new CodeEditor(ui->styleTextFrame);
    ui->styleTextFrameLayout->addWidget(editor);
    editor->setSaveHandler([this] { applyStyle(); });

    connect(ui->browseFile, &QPushButton::clicked, this, &KestRuntimeStylesheetEditor::browseFile);
    connect(ui->loadFromFile, &QPushButton::clicked, this, &KestRuntimeStylesheetEditor::loadFromFile);
    connect(ui->saveToFile, &QPushButton::clicked, this, &KestRuntimeStylesheetEditor::saveToFile);
    connect(ui->applyStyle, &QPushButton::clicked, this, &KestRuntimeStylesheetEditor::applyStyle);
    connect(ui->readAppStyle, &QPushButton::clicked, this, &KestRuntimeStylesheetEditor::readStyle);
    connect(ui->autoApplyStyle, &QCheckBox::toggled, this, &KestRuntimeStylesheetEditor::setAutoApplyStyle);
    connect(ui->search, &QPushButton::clicked, editor, &CodeEditor::showSearchDialog);

    editor->setPlainText(qApp->styleSheet());
    setStyleSheet(getAntiStyle());
    editor->setFocus(Qt::ActiveWindowFocusReason);
}

KestRuntimeStylesheetEditor::~KestRuntimeStylesheetEditor()
{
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
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return;
    editor->setPlainText(QString::fromUtf8(file.readAll()));
}

void KestRuntimeStylesheetEditor::saveToFile()
{
    const QString fileName = ui->filenameLineEdit->text();
    if (fileName.isEmpty())
        return;
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return;
    const QByteArray bytes = editor->toPlainText().toUtf8();
    // commit() notices neither a short write nor a failed flush of the write buffer, and
    // would then replace the user's file with a truncated one.
    if (file.write(bytes) != bytes.size() || !file.flush())
        file.cancelWriting();
    file.commit();
}

void KestRuntimeStylesheetEditor::applyStyle()
{
    qApp->setStyleSheet(editor->toPlainText());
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
    setStyleSheet(getAntiStyle());
}

void KestRuntimeStylesheetEditor::readStyle()
{
    editor->setPlainText(qApp->styleSheet());
}

void KestRuntimeStylesheetEditor::setAutoApplyStyle(bool enable)
{
    if (enable)
        connect(editor, &QPlainTextEdit::textChanged, this, &KestRuntimeStylesheetEditor::applyStyle);
    else
        disconnect(editor, &QPlainTextEdit::textChanged, this, &KestRuntimeStylesheetEditor::applyStyle);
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
