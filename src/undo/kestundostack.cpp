#include "KestUndoStack.h"

#include "kestundostack_p.h"

namespace {

using CommandList = KestUndoStackPrivate::CommandList;

// Moves the last command of one list to the end of the other, before the
// caller runs it, so that a command looking at the stack from inside its
// undo() or redo() already sees itself moved.
QUndoCommand *moveLast(CommandList &from, CommandList &to)
{
    if (from.isEmpty())
        return nullptr;
    // Room for every command that may follow, so that undoing a long history grows
    // the other list once rather than step by step.
    if (to.capacity() == to.size())
        to.reserve(to.size() + from.size());
    QUndoCommand *command = from.constLast();
    from.removeLast();
    to.append(command);
    return command;
}

// Newest first, the reverse of the order in which the commands were recorded.
void deleteAll(CommandList &list)
{
    while (!list.isEmpty())
        delete list.takeLast();
}

} // namespace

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
    deleteAll(undoCommands);
    deleteAll(redoCommands);
}

void KestUndoStackPrivate::Level::push(QUndoCommand *command)
{
    undoCommands.append(command);
    deleteAll(redoCommands);
}

void KestUndoStackPrivate::Level::undo()
{
    if (QUndoCommand *command = moveLast(undoCommands, redoCommands))
        command->undo();
}

void KestUndoStackPrivate::Level::redo()
{
    if (QUndoCommand *command = moveLast(redoCommands, undoCommands))
        command->redo();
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
    return !d->current()->undoCommands.isEmpty();
}

bool KestUndoStack::canRedo() const
{
    Q_D(const KestUndoStack);
    return !d->current()->redoCommands.isEmpty();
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
    if (!closing->undoCommands.isEmpty()) {
        auto *transaction = new TransactionCommand;
        // The transaction command takes the commands over; the level keeps none of them.
        transaction->commands.swap(closing->undoCommands);
        d->current()->push(transaction);
    }
    // What is left on the level's redo list can no longer be redone; it goes with the level.
}

void KestUndoStack::rollbackTransaction()
{
    Q_D(KestUndoStack);
    if (d->transactions.isEmpty())
        return;
    QScopedPointer<KestUndoStackPrivate::Level> closing(d->transactions.takeLast());
    while (!closing->undoCommands.isEmpty())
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
    d->root.undoCommands.clear();
    d->root.redoCommands.clear();
}

QUndoCommand *KestUndoStack::command(int index)
{
    Q_D(KestUndoStack);
    const CommandList &commands = d->root.undoCommands;
    return index >= 0 && index < commands.size() ? commands.at(index) : nullptr;
}

int KestUndoStack::count() const
{
    Q_D(const KestUndoStack);
    return d->root.undoCommands.size();
}
