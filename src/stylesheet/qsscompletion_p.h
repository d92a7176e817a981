#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>

class QCompleter;
class QKeyEvent;
class QPlainTextEdit;
class QStringListModel;
class QTextBlock;
class QWidget;

// Completion for the style sheet editor, drawn from the running application: at a
// selector its classes, object names, styleTag and name values, Qt's sub-controls and
// pseudo-states; at a property the style sheet properties and qproperty- with the Qt
// properties of the classes the rule selects; at a value colour names and palette roles.
// Opens on Ctrl+Space and by itself once a word has two characters.
class QssCompletion : public QObject
{
public:
    // Widgets inside `ownWindow` (the editor's window) are left out of the lists;
    // stateBefore gives the packed scanner state before a block, as the highlighter keeps it.
    QssCompletion(QPlainTextEdit *editor, QWidget *ownWindow, std::function<int(const QTextBlock &)> stateBefore);

    // Keys the pop-up answers; true when the key was consumed.
    bool keyBefore(QKeyEvent *event);
    // Opens or updates the pop-up after a typed key.
    void keyAfter(QKeyEvent *event);

    // Opens the pop-up for the word before the cursor, even a short one.
    void complete();
    // Offers items that replace the editor's selected text.
    void offer(const QStringList &items);

    QCompleter *completer() const { return popupCompleter; }

    // The candidates at a position of the document, and where the word they replace starts.
    QStringList candidates(int position, int *wordStart) const;

private:
    Q_DISABLE_COPY(QssCompletion)

    void show(const QStringList &items, int start, const QString &prefix);
    // The text from where the candidates' word starts up to the cursor.
    QString typedPrefix(int start) const;
    void insert(const QString &completion);

    QPlainTextEdit *editor;
    QPointer<QWidget> ownWindow;
    QCompleter *popupCompleter;
    QStringListModel *model;
    std::function<int(const QTextBlock &)> stateBefore;
    int replaceStart = -1;
};
