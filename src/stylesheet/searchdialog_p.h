#pragma once

#include <QDialog>

class CodeEditor;
class QCheckBox;
class QLineEdit;
class QPushButton;

// The code editor's find window: each press of "Find" selects the next match from the
// editor's cursor on, without wrapping around.
class SearchDialog : public QDialog
{
public:
    explicit SearchDialog(CodeEditor *editor);

    void setSearchText(const QString &text);

protected:
    void showEvent(QShowEvent *event) override;

private:
    Q_DISABLE_COPY(SearchDialog)

    void find();

    CodeEditor *editor;
    QLineEdit *lineEdit;
    QPushButton *findButton;
    QCheckBox *backwardCheck;
    QCheckBox *caseSensitiveCheck;
    QCheckBox *wholeWordsCheck;
};
