#include "KestUndoStack.h"

namespace {

using CommandList = QVector<QUndoCommand *>;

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

KestUndoStack::KestUndoStack(QObject *parent)
    : QObject(parent)
{
}

KestUndoStack::~KestUndoStack()
{
    removeUndoCommands();
    removeRedoCommands();
    // Open levels delete their own commands; innermost first, so that none is deleted
    // from inside its parent's destructor, however deep the nesting.
    while (!transactions.isEmpty())
        delete transactions.takeLast();
}

void KestUndoStack::push(QUndoCommand *command)
{
    if (command)
        currentStack()->pushImpl(command);
}

bool KestUndoStack::canUndo() const
{
    return currentStack()->canUndoImpl();
}

bool KestUndoStack::canRedo() const
{
    return currentStack()->canRedoImpl();
}

void KestUndoStack::undo()
{
    currentStack()->undoImpl();
}

void KestUndoStack::redo()
{
    currentStack()->redoImpl();
}

void KestUndoStack::startTransaction()
{
    // Each level is the child of the level it is nested in, so that every level has at most
    // one child: Qt looks a closing child up in its parent's list from the front, and
    // 10,000 levels under the root made closing them all quadratic.
    transactions.append(new KestUndoStack(currentStack()));
}

void KestUndoStack::commitTransaction()
{
    if (transactions.isEmpty())
        return;
    KestUndoStack *closing = transactions.takeLast();
    if (!closing->undoCommands.isEmpty()) {
        auto *transaction = new TransactionCommand;
        // The transaction command takes the commands over; the level keeps none of them.
        transaction->commands.swap(closing->undoCommands);
        currentStack()->pushImpl(transaction);
    }
    // What is left on the level's redo list can no longer be redone.
    delete closing;
}

void KestUndoStack::rollbackTransaction()
{
    if (transactions.isEmpty())
        return;
    KestUndoStack *closing = transactions.takeLast();
    while (closing->canUndoImpl())
        closing->undoImpl();
    delete closing;
}

void KestUndoStack::clear()
{
    removeUndoCommands();
    removeRedoCommands();
}

void KestUndoStack::clearNoDelete()
{
    undoCommands.clear();
    redoCommands.clear();
}

QUndoCommand *KestUndoStack::command(int index)
{
    return index >= 0 && index < undoCommands.size() ? undoCommands.at(index) : nullptr;
}

int KestUndoStack::count() const
{
    return undoCommands.size();
}

bool KestUndoStack::canUndoImpl() const
{
    return !undoCommands.isEmpty();
}

bool KestUndoStack::canRedoImpl() const
{
    return !redoCommands.isEmpty();
}

void KestUndoStack::undoImpl()
{
    if (QUndoCommand *command = moveLast(undoCommands, redoCommands))
        command->undo();
}

void KestUndoStack::redoImpl()
{
    if (QUndoCommand *command = moveLast(redoCommands, undoCommands))
        command->redo();
}

void KestUndoStack::pushImpl(QUndoCommand *command)
{
    undoCommands.append(command);
    removeRedoCommands();
}

KestUndoStack *KestUndoStack::currentStack()
{
    return transactions.isEmpty() ? this : transactions.constLast();
}

const KestUndoStack *KestUndoStack::currentStack() const
{
    return transactions.isEmpty() ? this : transactions.constLast();
}

void KestUndoStack::removeRedoCommands()
{
    deleteAll(redoCommands);
}

void KestUndoStack::removeUndoCommands()
{
    deleteAll(undoCommands);
}
