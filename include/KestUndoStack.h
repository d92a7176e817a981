#pragma once

#include <KestWidgetExport.h>

#include <QObject>
#include <QScopedPointer>
#include <QUndoCommand>
#include <QVector>

class KestUndoStackPrivate;

/**
 * An undo history of QUndoCommand objects with nested transactions.
 *
 * Unlike QUndoStack, push() records a command that the application has
 * already carried out: it never calls the command's redo(). redo() runs only
 * when the user redoes the command after undoing it.
 *
 * startTransaction() opens a level with its own undo and redo lists. While a
 * transaction is open, push(), undo(), redo(), canUndo() and canRedo() work on
 * the innermost open transaction only, so undo never reaches past its start.
 * commitTransaction() records the transaction's commands as one step of the
 * enclosing level; rollbackTransaction() undoes and deletes them.
 *
 * The stack owns every command pushed to it and deletes each exactly once:
 * when it drops a redo branch, on clear(), on rollback, on destruction, or
 * through the TransactionCommand that a commit records.
 *
 * There are no signals, no undo limit, no clean state and no command merging:
 * each level costs one list of commands and a position in it.
 */
class KESTWIDGET_EXPORT KestUndoStack : public QObject
{
    Q_OBJECT

public:
    /**
     * The undo step that a committed transaction becomes. It owns its commands
     * and deletes them oldest first; it never merges with another command.
     */
    class KESTWIDGET_EXPORT TransactionCommand : public QUndoCommand
    {
    public:
        TransactionCommand();
        ~TransactionCommand() override;

        /** Undoes the held commands, newest first. */
        void undo() override;
        /** Redoes the held commands, oldest first. */
        void redo() override;

        /** The transaction's commands in the order they were pushed, oldest first. */
        QVector<QUndoCommand *> commands;
    };

    explicit KestUndoStack(QObject *parent = nullptr);
    /** Deletes every command of the history and of every open transaction. */
    ~KestUndoStack() override;

    /**
     * Records @p command, already carried out, on the current level and takes
     * ownership of it; deletes that level's redo commands. A null command is
     * ignored and changes nothing.
     */
    void push(QUndoCommand *command);
    /** Whether the current level has a command to undo; false right after startTransaction(). */
    bool canUndo() const;
    /** Whether the current level has a command to redo; false right after startTransaction(). */
    bool canRedo() const;

public Q_SLOTS:
    /**
     * Moves the current level's newest command to its redo list, then calls
     * the command's undo(). Does nothing when there is nothing to undo.
     */
    void undo();
    /**
     * Moves the current level's most recently undone command back to its undo
     * list, then calls the command's redo(). Does nothing when there is nothing to redo.
     */
    void redo();
    /** Opens a new innermost transaction, empty; nesting has no limit. */
    void startTransaction();
    /**
     * Closes the innermost transaction and records its commands as one
     * TransactionCommand on the enclosing level, dropping that level's redo
     * commands as push() does. An empty transaction records nothing and leaves
     * the enclosing level untouched. Commands undone inside the transaction and
     * not redone are deleted. Does nothing when no transaction is open.
     */
    void commitTransaction();
    /**
     * Closes the innermost transaction, undoing its commands newest first, and
     * deletes them. The enclosing level is not touched. Does nothing when no
     * transaction is open.
     */
    void rollbackTransaction();
    /**
     * Deletes the history below any open transaction; open transactions stay
     * open and current.
     */
    void clear();

protected:
    /**
     * Empties the history below any open transaction without deleting a
     * command; the caller takes over the commands.
     */
    void clearNoDelete();
    /**
     * The command at @p index of the undo list below any open transaction
     * (0 is the oldest), or null when @p index is not in [0, count()).
     */
    QUndoCommand *command(int index);
    /** The number of undoable commands below any open transaction. */
    int count() const;

private:
    Q_DECLARE_PRIVATE(KestUndoStack)
    QScopedPointer<KestUndoStackPrivate> const d_ptr;

    Q_DISABLE_COPY(KestUndoStack)
};
