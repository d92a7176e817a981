// The undo stack: a long history, one big transaction committed, one rolled back, against
// QUndoStack doing the same with its push, undo, redo and macros. QUndoStack also emits its
// signals and keeps merge, undo limit and clean state on every step; ours has none of them.
// Both sides pay the same two heap blocks per command (the command and QUndoCommand's own
// data), which is most of our time: a bare vector of the commands with a position in it
// comes to about 0.38 of QUndoStack, and more on a cold or fragmented heap.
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

// Both stacks behind the same few calls, so that the case runs one sequence for both.
struct OurStack {
    KestUndoStack stack;
    // Our push records work already done, so the caller has carried it out.
    void push(long &counter)
    {
        ++counter;
        stack.push(new Trivial(counter));
    }
    void begin() { stack.startTransaction(); }
    void commit() { stack.commitTransaction(); }
    void rollback() { stack.rollbackTransaction(); }
};

struct QtStack {
    QUndoStack stack;
    void push(long &counter) { stack.push(new Trivial(counter)); }
    void begin() { stack.beginMacro(QString()); }
    void commit() { stack.endMacro(); }
    // No rollback of its own: the macro undone, its commands go with the stack.
    void rollback()
    {
        stack.endMacro();
        stack.undo();
    }
};

template<typename Stack>
void run(benchmark::State &state)
{
    const int history = historyLength();
    const int transaction = transactionLength();
    for (auto _ : state) {
        long counter = 0;
        {
            Stack s;
            for (int i = 0; i < history; ++i)
                s.push(counter);
            while (s.stack.canUndo())
                s.stack.undo();
            while (s.stack.canRedo())
                s.stack.redo();

            s.begin();
            for (int i = 0; i < transaction; ++i)
                s.push(counter);
            s.commit();
            s.stack.undo();
            s.stack.redo();

            s.begin();
            for (int i = 0; i < transaction; ++i)
                s.push(counter);
            s.rollback();
        }
        if (!KestBench::check(state, counter == history + transaction, "the commands ran unevenly"))
            return;
    }
}

// Transactions nested Depth deep, one command in each, then all committed: the root
// gets one step holding them. QUndoStack does the same with nested macros.
template<typename Stack, int Depth>
void nested(benchmark::State &state)
{
    const int depth = KestBench::size(Depth, 10);
    for (auto _ : state) {
        long counter = 0;
        {
            Stack s;
            for (int i = 0; i < depth; ++i) {
                s.begin();
                s.push(counter);
            }
            for (int i = 0; i < depth; ++i)
                s.commit();
            if (!KestBench::check(state, s.stack.canUndo() && !s.stack.canRedo(), "the commit left no step"))
                return;
        }
        if (!KestBench::check(state, counter == depth, "the commands ran unevenly"))
            return;
    }
}

} // namespace

#define KEST_NESTED_BASELINE "`QUndoStack` nested `beginMacro`/`endMacro` (which also emits its signals and keeps merge, undo limit and clean state)"
KEST_BENCH_CASE(nested1, {"4b-2500", "undo stack: transactions nested 2,500 deep, one command each, all committed",
                          KEST_NESTED_BASELINE, 2.0, KestBench::Painting::None, nested<OurStack, 2500>,
                          nested<QtStack, 2500>, 2500});
KEST_BENCH_CASE(nested2, {"4b-5000", "undo stack: transactions nested 5,000 deep", KEST_NESTED_BASELINE, 2.0,
                          KestBench::Painting::None, nested<OurStack, 5000>, nested<QtStack, 5000>, 5000});
KEST_BENCH_CASE(nested3, {"4b-10000", "undo stack: transactions nested 10,000 deep", KEST_NESTED_BASELINE, 2.0,
                          KestBench::Painting::None, nested<OurStack, 10000>, nested<QtStack, 10000>, 10000});

KEST_BENCH_CASE(undo, {"4", "undo stack: 1,000,000 pushed, undone, redone; transactions of 100,000 "
                            "committed, undone, redone, and rolled back",
                       "`QUndoStack` push/undo/redo, `beginMacro`/`endMacro` (which also emit its signals and keep merge, "
                       "undo limit and clean state)",
                       0.5,
                       KestBench::Painting::None, run<OurStack>, run<QtStack>});
