#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QWidget>

#include <optional>

class KestUndoStack;
class QLabel;
class QListWidget;
class QPushButton;
class SignalLog;

/**
 * A small editor of coloured items whose every edit becomes a command on a
 * KestUndoStack: undo, redo, nested transactions that commit into one step or
 * roll back, and a view of both histories.
 *
 * KestUndoStack records commands that the application has already carried
 * out and has no signals, so the page performs each edit itself, pushes the
 * command, and keeps the names of the recorded commands beside the stack, one
 * level per open transaction, to show them.
 */
class UndoPage : public QWidget
{
    Q_OBJECT

public:
    explicit UndoPage(SignalLog *log, QWidget *parent = nullptr);

private:
    Q_DISABLE_COPY(UndoPage)

    struct Item
    {
        QString name;
        QColor colour;
    };

    // One edit of one row, as the stack records it.
    class EditCommand;

    // Turns the row's item from @p from into @p to: no item before is an insertion,
    // no item after a removal, both a recolouring. The caller refreshes the view.
    void change(int row, const std::optional<Item> &from, const std::optional<Item> &to);

    // The editor's actions: each edits the list and records the edit.
    void addItem();
    void recolourItem();
    void removeItem();
    void edit(int row, const std::optional<Item> &before, const std::optional<Item> &after, const QString &text);

    // The history's actions, applied to the stack and to the names kept beside it.
    void undo();
    void redo();
    void startTransaction();
    void commitTransaction();
    void rollbackTransaction();

    // The item list, both histories and the buttons; the buttons alone.
    void refresh();
    void refreshButtons();

    // The names of the commands on one level of the stack, as the stack orders them.
    struct Level
    {
        QStringList undo;
        QStringList redo;
    };

    KestUndoStack *m_stack;
    QVector<Item> m_items;
    QVector<Level> m_levels;
    int m_added = 0;

    QListWidget *m_itemList;
    QListWidget *m_undoList;
    QListWidget *m_redoList;
    QLabel *m_depth;
    QPushButton *m_recolour;
    QPushButton *m_remove;
    QPushButton *m_undo;
    QPushButton *m_redo;
    QPushButton *m_commit;
    QPushButton *m_rollback;
};
