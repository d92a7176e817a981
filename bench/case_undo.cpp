// The undo stack: a long history, one big transaction committed, one rolled back, against
// QUndoStack doing the same with its push, undo, redo and macros.
#include "kestbench.h"

#include <KestUndoStack.h>

#include <QUndoStack>

namespace {

int historyLength() { return KestBench::size(1000000, 100); }
int transactionLength() { return KestBench::size(100000, 10); }

// Trivial commands: both stacks pay the same allocation and deletion for each.
class Trivial : public QUndoCommand
{
public:
    explicit Trivial(long &counter) : counter(counter) {}
    void undo() override { --counter; }
    void redo() override { ++counter; }

private:
    long &counter;
};

void ours(benchmark::State &state)
{
    const int history = historyLength();
    const int transaction = transactionLength();
    for (auto _ : state) {
        long counter = 0;
        {
            KestUndoStack stack;
            // Our push records work already done, so the caller has carried it out.
            const auto push = [&] {
                ++counter;
                stack.push(new Trivial(counter));
            };
            for (int i = 0; i < history; ++i)
                push();
            while (stack.canUndo())
                stack.undo();
            while (stack.canRedo())
                stack.redo();

            stack.startTransaction();
            for (int i = 0; i < transaction; ++i)
                push();
            stack.commitTransaction();
            stack.undo();
            stack.redo();

            stack.startTransaction();
            for (int i = 0; i < transaction; ++i)
                push();
            stack.rollbackTransaction();
        }
        if (!KestBench::check(state, counter == history + transaction, "the commands ran unevenly"))
            return;
    }
}

void baseline(benchmark::State &state)
{
    const int history = historyLength();
    const int transaction = transactionLength();
    for (auto _ : state) {
        long counter = 0;
        {
            QUndoStack stack;
            const auto push = [&] { stack.push(new Trivial(counter)); };
            for (int i = 0; i < history; ++i)
                push();
            while (stack.canUndo())
                stack.undo();
            while (stack.canRedo())
                stack.redo();

            stack.beginMacro(QString());
            for (int i = 0; i < transaction; ++i)
                push();
            stack.endMacro();
            stack.undo();
            stack.redo();

            // No rollback of its own: the macro undone, its commands go with the stack.
            stack.beginMacro(QString());
            for (int i = 0; i < transaction; ++i)
                push();
            stack.endMacro();
            stack.undo();
        }
        if (!KestBench::check(state, counter == history + transaction, "the commands ran unevenly"))
            return;
    }
}

} // namespace

KEST_BENCH_CASE(undo, {"4", "undo stack: 1,000,000 pushed, undone, redone; transactions of 100,000 "
                            "committed, undone, redone, and rolled back",
                       "`QUndoStack` push/undo/redo, `beginMacro`/`endMacro`", 0.5,
                       KestBench::Painting::None, ours, baseline});
