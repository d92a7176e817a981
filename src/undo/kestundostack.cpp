#include "KestUndoStack.h"

#include "kestundostack_p.h"

#include <utility>

KestUndoStack::TransactionCommand::TransactionCommand() = default;

KestUndoStack::TransactionCommand::~TransactionCommand()
{
    for (QUndoCommand *command : qAsConst(commands))
        delete command;
}

void KestUndoStack::TransactionCommand::undo()
{
    for (auto it = commands.crbegin(); it != commands.crend(); ++it)
        (*it)->undo();
}

void KestUndoStack::TransactionCommand::redo()
{
    for (QUndoCommand *command : qAsConst(commands))
        command->redo();
}

KestUndoStackPrivate::Level::~Level()
{
    clear();
}

void KestUndoStackPrivate::Level::clear()
{
    // Off the list first, so that the level never holds a command already deleted.
    CommandList all;
    all.swap(commands);
    const int undoable = std::exchange(undoCount, 0);
    for (int i = undoable - 1; i >= 0; --i)
        delete all.at(i);
    qDeleteAll(all.cbegin() + undoable, all.cend());
}

KestUndoStackPrivate::CommandList KestUndoStackPrivate::Level::takeRedoCommands()
{
    CommandList redo;
    if (undoCount == 0) {
        // Whole: mid() would share the list and resize() then copy it.
        redo.swap(commands);
    } else if (canRedo()) {
        redo = commands.mid(undoCount);
        commands.resize(undoCount);
    }
    return redo;
}

void KestUndoStackPrivate::Level::push(QUndoCommand *command)
{
    CommandList redo;
    if (canRedo())
        redo = takeRedoCommands();
    commands.append(command);
    ++undoCount;
    // Deleted once the new command is recorded, and off the list, so a command's
    // destructor never finds the stack holding one already deleted.
    qDeleteAll(redo);
}

// The position moves before the command runs, so that a command looking at the stack
// from inside its undo() or redo() already sees itself moved.
void KestUndoStackPrivate::Level::undo()
{
    if (canUndo())
        commands.at(--undoCount)->undo();
}

void KestUndoStackPrivate::Level::redo()
{
    if (canRedo())
        commands.at(undoCount++)->redo();
}

KestUndoStackPrivate::~KestUndoStackPrivate()
{
    root.clear();
    // Innermost first, the order in which they were opened reversed.
    while (!transactions.isEmpty())
        delete transactions.takeLast();
}

KestUndoStack::KestUndoStack(QObject *parent)
    : QObject(parent)
    , d_ptr(new KestUndoStackPrivate)
{
}

KestUndoStack::~KestUndoStack() = default;

void KestUndoStack::push(QUndoCommand *command)
{
    Q_D(KestUndoStack);
    if (command)
        d->current()->push(command);
}

bool KestUndoStack::canUndo() const
{
    Q_D(const KestUndoStack);
    return d->current()->canUndo();
}

bool KestUndoStack::canRedo() const
{
    Q_D(const KestUndoStack);
    return d->current()->canRedo();
}

void KestUndoStack::undo()
{
    Q_D(KestUndoStack);
    d->current()->undo();
}

void KestUndoStack::redo()
{
    Q_D(KestUndoStack);
    d->current()->redo();
}

void KestUndoStack::startTransaction()
{
    Q_D(KestUndoStack);
    d->transactions.append(new KestUndoStackPrivate::Level);
}

void KestUndoStack::commitTransaction()
{
    Q_D(KestUndoStack);
    if (d->transactions.isEmpty())
        return;
    QScopedPointer<KestUndoStackPrivate::Level> closing(d->transactions.takeLast());
    // Undone inside the transaction and not redone: they can no longer be redone.
    const KestUndoStackPrivate::CommandList undone = closing->takeRedoCommands();
    if (closing->canUndo()) {
        auto *transaction = new TransactionCommand;
        // The transaction command takes the commands over; the level keeps none of them.
        transaction->commands.swap(closing->commands);
        closing->undoCount = 0;
        d->current()->push(transaction);
    }
    qDeleteAll(undone);
}

void KestUndoStack::rollbackTransaction()
{
    Q_D(KestUndoStack);
    if (d->transactions.isEmpty())
        return;
    QScopedPointer<KestUndoStackPrivate::Level> closing(d->transactions.takeLast());
    while (closing->canUndo())
        closing->undo();
}

void KestUndoStack::clear()
{
    Q_D(KestUndoStack);
    d->root.clear();
}

void KestUndoStack::clearNoDelete()
{
    Q_D(KestUndoStack);
    d->root.commands.clear();
    d->root.undoCount = 0;
}

QUndoCommand *KestUndoStack::command(int index)
{
    Q_D(KestUndoStack);
    return index >= 0 && index < d->root.undoCount ? d->root.commands.at(index) : nullptr;
}

int KestUndoStack::count() const
{
    Q_D(const KestUndoStack);
    return d->root.undoCount;
}
