#pragma once

#include "KestUndoStack.h"

class KestUndoStackPrivate
{
public:
    using CommandList = QVector<QUndoCommand *>;

    // One level of the history: the root, or an open transaction. Like QUndoStack it
    // keeps one list and a position in it: commands before the position can be undone,
    // the rest redone, the most recently undone first. Undo and redo then move the
    // position only, so a long history is neither copied nor held twice.
    struct Level
    {
        Level() = default;
        // Deletes the level's undo commands, newest first, then its redo commands.
        ~Level();
        void clear();
        void push(QUndoCommand *command);
        void undo();
        void redo();
        bool canUndo() const { return undoCount > 0; }
        bool canRedo() const { return undoCount < commands.size(); }
        // Takes the redo commands off the list, the most recently undone first; the
        // caller deletes them.
        CommandList takeRedoCommands();

        CommandList commands;
        int undoCount = 0;

        Q_DISABLE_COPY(Level)
    };

    ~KestUndoStackPrivate();

    Level *current() { return transactions.isEmpty() ? &root : transactions.constLast(); }
    const Level *current() const { return transactions.isEmpty() ? &root : transactions.constLast(); }

    Level root;
    // Open transactions, outermost first.
    QVector<Level *> transactions;
};
