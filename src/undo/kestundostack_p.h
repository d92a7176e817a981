#pragma once

#include "KestUndoStack.h"

class KestUndoStackPrivate
{
public:
    using CommandList = QVector<QUndoCommand *>;

    // One level of the history: the root, or an open transaction.
    struct Level
    {
        Level() = default;
        // Deletes the level's commands, undo list first.
        ~Level();
        void clear();
        void push(QUndoCommand *command);
        void undo();
        void redo();

        CommandList undoCommands;
        CommandList redoCommands;

        Q_DISABLE_COPY(Level)
    };

    ~KestUndoStackPrivate();

    Level *current() { return transactions.isEmpty() ? &root : transactions.constLast(); }
    const Level *current() const { return transactions.isEmpty() ? &root : transactions.constLast(); }

    Level root;
    // Open transactions, outermost first.
    QVector<Level *> transactions;
};
