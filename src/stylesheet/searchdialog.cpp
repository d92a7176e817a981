/*
 * Gathers a search text and three options in a small window, then runs the search on the editor's
 * document and moves the editor's cursor. The dialog keeps no search position: the editor's own
 * selection carries it from one press to the next.
 */
#include "searchdialog_p.h"

#include "codeeditor_p.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QVBoxLayout>

SearchDialog::SearchDialog(CodeEditor *editor)
    : QDialog(editor)
    , editor(editor)
    , lineEdit(new QLineEdit(this))
    , findButton(new QPushButton(QStringLiteral("Find"), this))
    , backwardCheck(new QCheckBox(QStringLiteral("Find Backward"), this))
    , caseSensitiveCheck(new QCheckBox(QStringLiteral("Find Case Sensitively"), this))
    , wholeWordsCheck(new QCheckBox(QStringLiteral("Find Whole Words"), this))
{
    setWindowTitle(QStringLiteral("Search"));
    // CustomizeWindowHint drops the default title bar controls, so the ones wanted have to be
    // named here.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lineEdit);
    layout->addWidget(backwardCheck);
    layout->addWidget(caseSensitiveCheck);
    layout->addWidget(wholeWordsCheck);
    layout->addWidget(findButton);

    connect(findButton, &QPushButton::clicked, this, &SearchDialog::find);
}

void SearchDialog::setSearchText(const QString &text)
{
    lineEdit->setText(text);
}

void SearchDialog::showEvent(QShowEvent *event)
{
    lineEdit->setFocus(Qt::ActiveWindowFocusReason);
    QDialog::showEvent(event);
}

void SearchDialog::find()
{
    const QString text = lineEdit->text();
    if (text.isEmpty())
        return;

    QTextDocument::FindFlags flags;
    if (backwardCheck->isChecked())
        flags |= QTextDocument::FindBackward;
    if (caseSensitiveCheck->isChecked())
        flags |= QTextDocument::FindCaseSensitively;
    if (wholeWordsCheck->isChecked())
        flags |= QTextDocument::FindWholeWords;

    // The search starts at the selection's end, or at its start when going backward, so a repeated
    // press moves on: with 4 to 6 selected, it continues from 6, or backward from 4.
    const QTextCursor match = editor->document()->find(text, editor->textCursor(), flags);
    // A null cursor means no match; the selection then stays as it was.
    if (!match.isNull())
        editor->setTextCursor(match);
}
