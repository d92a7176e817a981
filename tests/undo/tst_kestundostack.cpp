/*
 * Runs KestUndoStack through scripted steps, seeded random operations and very deep nesting, and
 * checks the order of calls, the root history, what can be undone or redone, and that commands die
 * exactly once. Test commands append to a journal that the test reads back. For the random runs, a
 * model made of plain values writes its own journal, which must match entry by entry. Journals and
 * counters are written from command destructors, so they are declared before the stack and outlive
 * it, even when a failed check returns early.
 */
#include <KestUndoStack.h>

#include <QMetaMethod>
#include <QTest>

#include <functional>
#include <memory>
#include <random>

namespace {

// Writes "u<name>", "r<name>" and "~<name>" into a shared journal, so a test
// sees the order of undo, redo and deletion calls across all commands.
class LoggedCommand : public QUndoCommand
{
public:
    LoggedCommand(const QString &name, QStringList *journal)
        : name(name), journal(journal)
    {
    }
    ~LoggedCommand() override { journal->append(QLatin1Char('~') + name); }
    void undo() override
    {
        journal->append(QLatin1Char('u') + name);
        // Runs after the journal entry is written, so a callback sees the call already logged.
        // Empty by default, and an empty std::function must not be called.
        if (onCall)
            onCall();
    }
    void redo() override
    {
        journal->append(QLatin1Char('r') + name);
        if (onCall)
            onCall();
    }

    const QString name;
    QStringList *const journal;
    std::function<void()> onCall;
};

// Reaches the members kept for subclasses.
class TestStack : public KestUndoStack
{
public:
    using KestUndoStack::clearNoDelete;
    using KestUndoStack::command;
    using KestUndoStack::count;
};

// "A B {C D}": the names of the commands, a committed transaction in braces.
QString describe(const QUndoCommand *command)
{
    // The transaction type is tested first because the fallback below is an unchecked cast:
    // whatever is not a transaction must be a LoggedCommand. Null or another command type must not
    // be passed in.
    if (auto transaction = dynamic_cast<const KestUndoStack::TransactionCommand *>(command)) {
        QStringList parts;
        for (const QUndoCommand *child : transaction->commands)
            parts << describe(child);
        return QLatin1Char('{') + parts.join(QLatin1Char(' ')) + QLatin1Char('}');
    }
    return static_cast<const LoggedCommand *>(command)->name;
}

// Covers the root's undo list alone, whatever is open: "push:A start push:B" still gives "A".
QString describeRoot(TestStack &stack)
{
    QStringList parts;
    for (int i = 0; i < stack.count(); ++i)
        parts << describe(stack.command(i));
    return parts.join(QLatin1Char(' '));
}

// How often each command was deleted, read from the journal.
QHash<QString, int> deletions(const QStringList &journal)
{
    // A command that was not deleted has no entry, so value() yields 0 for it and contains() is
    // false.
    QHash<QString, int> counts;
    for (const QString &entry : journal) {
        if (entry.startsWith(QLatin1Char('~')))
            ++counts[entry.mid(1)];
    }
    return counts;
}

// A reference model of the levels: plain values, no ownership.
class Model
{
public:
    // A node carries either a name or children. Because the empty name marks a transaction, pushed
    // names must not be empty.
    struct Node
    {
        QString name; // empty for a committed transaction
        QVector<Node> children;
    };
    // The last element of each list is the next one to undo or redo. Undoing B from undo [A B]
    // gives undo [A], redo [B].
    struct Level
    {
        QVector<Node> undo;
        QVector<Node> redo;
    };

    explicit Model(QStringList *journal) : journal(journal) {}

    // Writes no "r" entry, since pushing does not execute. The journal grows only by the deletions
    // of the redo list this push invalidates.
    void push(const QString &name)
    {
        levels.last().undo.append(Node{name, {}});
        drop(levels.last().redo);
    }
    void undo() { move(levels.last().undo, levels.last().redo, &Model::undoNode); }
    void redo() { move(levels.last().redo, levels.last().undo, &Model::redoNode); }
    void start() { levels.append(Level()); }
    // The order of the two drops shows in the journal: the enclosing redo list goes first, then
    // the commands undone inside the transaction. With nothing left to commit, the enclosing redo
    // list survives: "push:A undo start push:B undo commit" deletes B but keeps A redoable.
    void commit()
    {
        if (levels.size() == 1)
            return;
        Level closing = levels.takeLast();
        if (!closing.undo.isEmpty()) {
            levels.last().undo.append(Node{QString(), closing.undo});
            drop(levels.last().redo);
        }
        drop(closing.redo);
    }
    // Undoes the rest newest first, stacking it on what was already undone, then deletes from the
    // end. For A, B pushed in the transaction: uB uA leaves redo [B A], which drops as ~A ~B. The
    // enclosing level's redo list is not touched.
    void rollback()
    {
        if (levels.size() == 1)
            return;
        Level closing = levels.takeLast();
        while (!closing.undo.isEmpty())
            move(closing.undo, closing.redo, &Model::undoNode);
        drop(closing.redo);
    }
    // Acts on the root even while transactions are open; their levels keep their commands.
    void clear()
    {
        drop(levels.first().undo);
        drop(levels.first().redo);
    }

    // Looks at the innermost level only, so history outside an open transaction is out of reach
    // until that transaction ends.
    bool canUndo() const { return !levels.last().undo.isEmpty(); }
    bool canRedo() const { return !levels.last().redo.isEmpty(); }
    // The root is always present, because commit and rollback return early when it is the only
    // level. Depth 0 therefore means no open transaction.
    int depth() const { return levels.size() - 1; }
    QString describeRoot() const
    {
        QStringList parts;
        for (const Node &node : levels.first().undo)
            parts << describe(node);
        return parts.join(QLatin1Char(' '));
    }

private:
    static QString describe(const Node &node)
    {
        if (!node.name.isEmpty())
            return node.name;
        QStringList parts;
        for (const Node &child : node.children)
            parts << describe(child);
        return QLatin1Char('{') + parts.join(QLatin1Char(' ')) + QLatin1Char('}');
    }
    // Shared by undo, redo and rollback, which differ in the lists and in the node function
    // passed. The node is in its new list before the call, and the call must not change that list
    // because it works on a reference into it.
    void move(QVector<Node> &from, QVector<Node> &to, void (Model::*call)(const Node &))
    {
        if (from.isEmpty())
            return;
        to.append(from.takeLast());
        (this->*call)(to.last());
    }
    void undoNode(const Node &node)
    {
        if (!node.name.isEmpty())
            journal->append(QLatin1Char('u') + node.name);
        // Undo walks the children backwards and redo walks them forwards: {A B} gives uB uA, then
        // rA rB.
        for (auto it = node.children.crbegin(); it != node.children.crend(); ++it)
            undoNode(*it);
    }
    void redoNode(const Node &node)
    {
        if (!node.name.isEmpty())
            journal->append(QLatin1Char('r') + node.name);
        for (const Node &child : node.children)
            redoNode(child);
    }
    // Children go oldest first, unlike the lists in drop(), which empty from the newest end. The
    // journal comparison depends on both orders.
    void deleteNode(const Node &node)
    {
        if (!node.name.isEmpty())
            journal->append(QLatin1Char('~') + node.name);
        for (const Node &child : node.children)
            deleteNode(child);
    }
    void drop(QVector<Node> &list)
    {
        while (!list.isEmpty())
            deleteNode(list.takeLast());
    }

    QStringList *journal;
    QVector<Level> levels{Level()};
};

} // namespace

class tst_KestUndoStack : public QObject
{
    Q_OBJECT

private slots:
    void metaObject();
    // Qt Test calls a slot ending in _data before the test of the same name, which then runs once
    // per row.
    void scripted_data();
    void scripted();
    void commandSeesItselfMoved();
    void randomAgainstModel_data();
    void randomAgainstModel();
    void deepNesting_data();
    void deepNesting();
};

void tst_KestUndoStack::metaObject()
{
    const QMetaObject &mo = KestUndoStack::staticMetaObject;
    QCOMPARE(mo.className(), "KestUndoStack");
    // Equal values mean the class adds no properties to those it inherits.
    QCOMPARE(mo.propertyCount(), mo.propertyOffset());
    const QList<QByteArray> expected = {"undo()", "redo()", "startTransaction()", "commitTransaction()",
                                     "rollbackTransaction()", "clear()"};
    // Subtracting the offset leaves out inherited methods. A new signal, slot or invokable method
    // changes the count and fails here.
    QCOMPARE(mo.methodCount() - mo.methodOffset(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        // Compares by position, so the list above must follow the declaration order in the class.
        const QMetaMethod method = mo.method(mo.methodOffset() + i);
        QCOMPARE(method.methodSignature(), expected.at(i));
        QCOMPARE(method.methodType(), QMetaMethod::Slot);
        QCOMPARE(method.access(), QMetaMethod::Public);
    }
}

// A script is a list of steps: "push:X", "push:null", "undo", "redo", "start",
// "commit", "rollback", "clear" and "take:X,Y" (clearNoDelete, the test then
// owning the root's commands X and Y, which command() alone cannot reach). After it the stack is deleted, with transactions still open.
void tst_KestUndoStack::scripted_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("journal"); // calls and deletions up to the end of the script
    QTest::addColumn<QString>("root");    // the root's undo list through command(i)
    QTest::addColumn<bool>("canUndo");
    QTest::addColumn<bool>("canRedo");

    QTest::newRow("push does not execute") << "push:A" << "" << "A" << true << false;
    QTest::newRow("undo then redo") << "push:A undo redo" << "uA rA" << "A" << true << false;
    QTest::newRow("push drops redo") << "push:A push:B undo push:C" << "uB ~B" << "A C" << true << false;
    QTest::newRow("null push changes nothing") << "push:A undo push:null" << "uA" << "" << false << true;
    QTest::newRow("nothing to undo or redo") << "undo redo push:A redo" << "" << "A" << true << false;
    QTest::newRow("clear") << "push:A push:B undo clear" << "uB ~A ~B" << "" << false << false;
    QTest::newRow("take") << "push:A push:B undo take:A,B" << "uB" << "" << false << false;

    QTest::newRow("commit is one step") << "start push:A push:B commit" << "" << "{A B}" << true << false;
    QTest::newRow("committed undo newest first")
        << "start push:A push:B commit undo" << "uB uA" << "" << false << true;
    QTest::newRow("committed redo oldest first")
        << "start push:A push:B commit undo redo" << "uB uA rA rB" << "{A B}" << true << false;
    QTest::newRow("single command commit") << "start push:A commit" << "" << "{A}" << true << false;
    QTest::newRow("empty commit keeps redo") << "push:A undo start commit redo" << "uA rA" << "A" << true << false;
    QTest::newRow("undone-only commit")
        << "push:A undo start push:B undo commit" << "uA uB ~B" << "" << false << true;
    QTest::newRow("commit drops enclosing redo")
        << "push:A undo start push:B commit" << "uA ~A" << "{B}" << true << false;
    // B is undone before the commit, so it is deleted and only A enters the transaction.
    QTest::newRow("commit drops undone commands")
        << "start push:A push:B undo commit" << "uB ~B" << "{A}" << true << false;
    QTest::newRow("commit with nothing open") << "push:A undo commit" << "uA" << "" << false << true;

    QTest::newRow("rollback") << "push:P push:R undo start push:A push:B rollback"
                              << "uR uB uA ~A ~B" << "P" << true << true;
    QTest::newRow("rollback keeps enclosing redo")
        << "push:P push:R undo start push:A rollback redo" << "uR uA ~A rR" << "P R" << true << false;
    QTest::newRow("rollback with nothing open") << "push:A undo rollback" << "uA" << "" << false << true;

    QTest::newRow("transaction hides history") << "push:A push:B undo start" << "uB" << "A" << false << false;
    // The first undo and redo find an empty level and do nothing. After B is undone, the last undo
    // stops as well, leaving A in the root.
    QTest::newRow("undo stops at transaction start")
        << "push:A start undo redo push:B undo undo" << "uB" << "A" << false << true;
    QTest::newRow("count ignores open transaction") << "push:A start push:B" << "" << "A" << true << false;
    QTest::newRow("clear keeps open transaction")
        << "push:A start push:B clear commit" << "~A" << "{B}" << true << false;
    QTest::newRow("take keeps open transaction")
        << "push:A start push:B take:A commit" << "" << "{B}" << true << false;

    QTest::newRow("nested commit") << "start push:A start push:B commit" << "" << "" << true << false;
    QTest::newRow("nested commits")
        << "start push:A start push:B commit commit" << "" << "{A {B}}" << true << false;
    QTest::newRow("nested rollback")
        << "start push:A start push:B commit rollback" << "uB uA ~A ~B" << "" << false << false;
    QTest::newRow("nested undo through transaction")
        << "start push:A start push:B push:C commit undo" << "uC uB" << "" << true << true;
    // The journal column ends before the stack is deleted, so no "~" entries appear. The flags
    // describe the innermost level: D can be undone, E redone.
    QTest::newRow("deleted with transactions open")
        << "push:A push:B undo start push:C start push:D push:E undo" << "uB uE" << "A" << true << true;
}

void tst_KestUndoStack::scripted()
{
    QFETCH(QString, script);
    QFETCH(QString, journal);
    QFETCH(QString, root);
    QFETCH(bool, canUndo);
    QFETCH(bool, canRedo);

    QStringList log;
    // Keyed by name, so a script must use each name once. The pointers may dangle once the stack
    // deletes a command; at the end only the keys are read.
    QHash<QString, QUndoCommand *> pushed;
    QVector<QUndoCommand *> adopted;
    auto stack = std::make_unique<TestStack>();
    for (const QString &step : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // Must precede the general "push:" test, which would otherwise create a command named
        // "null".
        if (step == QLatin1String("push:null")) {
            stack->push(nullptr);
        } else if (step.startsWith(QLatin1String("push:"))) {
            const QString name = step.mid(5);
            pushed.insert(name, new LoggedCommand(name, &log));
            stack->push(pushed.value(name));
        } else if (step == QLatin1String("undo")) {
            stack->undo();
        } else if (step == QLatin1String("redo")) {
            stack->redo();
        } else if (step == QLatin1String("start")) {
            stack->startTransaction();
        } else if (step == QLatin1String("commit")) {
            stack->commitTransaction();
        } else if (step == QLatin1String("rollback")) {
            stack->rollbackTransaction();
        } else if (step == QLatin1String("clear")) {
            stack->clear();
        } else if (step.startsWith(QLatin1String("take:"))) {
            stack->clearNoDelete();
            for (const QString &name : step.mid(5).split(QLatin1Char(',')))
                adopted << pushed.value(name);
        } else {
            QFAIL(qPrintable(QLatin1String("bad step ") + step));
        }
    }
    // Compared while the stack is alive, before its destructor adds more deletions.
    QCOMPARE(log.join(QLatin1Char(' ')), journal);
    QCOMPARE(describeRoot(*stack), root);
    QCOMPARE(stack->canUndo(), canUndo);
    QCOMPARE(stack->canRedo(), canRedo);
    QVERIFY(!stack->command(-1));
    QVERIFY(!stack->command(stack->count()));

    stack.reset();
    // Taken before the adopted commands are deleted, to show that the stack let go of them. The
    // second count below then includes them, and every pushed name must come to exactly 1.
    const QHash<QString, int> gone = deletions(log);
    for (QUndoCommand *command : qAsConst(adopted))
        QVERIFY(!gone.contains(static_cast<LoggedCommand *>(command)->name));
    qDeleteAll(adopted);
    const QHash<QString, int> all = deletions(log);
    for (auto it = pushed.cbegin(); it != pushed.cend(); ++it)
        QVERIFY2(all.value(it.key()) == 1, qPrintable(it.key()));
}

void tst_KestUndoStack::commandSeesItselfMoved()
{
    QStringList log;
    TestStack stack;
    auto *first = new LoggedCommand(QStringLiteral("A"), &log);
    auto *second = new LoggedCommand(QStringLiteral("B"), &log);
    QStringList seen;
    // Only the second command reports, once on undo and once on redo.
    second->onCall = [&] {
        seen << QStringLiteral("%1 undo=%2 redo=%3")
                    .arg(stack.count())
                    .arg(stack.canUndo())
                    .arg(stack.canRedo());
    };
    stack.push(first);
    stack.push(second);
    stack.undo();
    stack.redo();
    // During B's undo it has already left the undo list: count 1, A undoable, B redoable. During
    // its redo it is back: count 2 and nothing to redo.
    QCOMPARE(seen, QStringList({"1 undo=1 redo=1", "2 undo=1 redo=0"}));
}

// Counts its own deletions, so that a test of many commands checks each went exactly once.
class CountedCommand : public QUndoCommand
{
public:
    explicit CountedCommand(int *deletions) : deletions(deletions) {}
    ~CountedCommand() override { ++*deletions; }

private:
    int *const deletions;
};

void tst_KestUndoStack::deepNesting_data()
{
    QTest::addColumn<int>("depth");
    QTest::addColumn<QString>("close"); // how the levels end: "delete", "rollback" or "commit"

    // Far deeper than a stack of nested destructors survives.
    QTest::newRow("deleted open") << 100000 << "delete";
    QTest::newRow("rolled back one by one") << 100000 << "rollback";
    // A commit nests a transaction command in the next one, and those are deleted recursively.
    QTest::newRow("committed one by one") << 10000 << "commit";
}

void tst_KestUndoStack::deepNesting()
{
    QFETCH(int, depth);
    QFETCH(QString, close);

    int deletions = 0;
    auto stack = std::make_unique<KestUndoStack>();
    // Belongs to the root, outside all transactions, which makes the total depth + 1.
    stack->push(new CountedCommand(&deletions));
    for (int level = 0; level < depth; ++level) {
        stack->startTransaction();
        stack->push(new CountedCommand(&deletions));
        QVERIFY(stack->canUndo());
    }
    if (close == QLatin1String("rollback")) {
        for (int level = 0; level < depth; ++level)
            stack->rollbackTransaction();
        // Each rollback deletes the one command of its level; the root's command remains.
        QCOMPARE(deletions, depth);
    } else if (close == QLatin1String("commit")) {
        for (int level = 0; level < depth; ++level)
            stack->commitTransaction();
        // Committing only moves commands into the enclosing level, so nothing is deleted yet.
        QCOMPARE(deletions, 0);
        // The root's command and the one step holding all the others.
        stack->undo();
        QVERIFY(stack->canUndo());
        stack->undo();
        QVERIFY(!stack->canUndo());
    }
    stack.reset();
    // For "delete" this is the first check of the count: 100000 open levels plus the root's
    // command give 100001.
    QCOMPARE(deletions, depth + 1);
}

void tst_KestUndoStack::randomAgainstModel_data()
{
    QTest::addColumn<quint32>("seed");
    // Fixed seeds make a failing sequence repeatable, as std::mt19937 yields the same numbers
    // everywhere.
    for (quint32 seed : {1u, 7u, 42u, 2024u, 99991u})
        QTest::addRow("seed %u", seed) << seed;
}

void tst_KestUndoStack::randomAgainstModel()
{
    QFETCH(quint32, seed);
    std::mt19937 random(seed);
    QStringList actual;
    QStringList expected;
    QHash<QString, int> deleted;
    int pushed = 0;
    auto *stack = new TestStack;
    Model model(&expected);

    // Applies one operation to both sides. Out of 100 rolls, 34 push, 20 undo, 16 redo, 10 start,
    // 9 commit, 8 roll back and 3 clear.
    auto step = [&](unsigned roll) {
        if (roll < 34) {
            // Running numbers give unique, non-empty names, as the model and the deletion counts
            // require.
            const QString name = QString::number(pushed++);
            stack->push(new LoggedCommand(name, &actual));
            model.push(name);
        } else if (roll < 54) {
            stack->undo();
            model.undo();
        } else if (roll < 70) {
            stack->redo();
            model.redo();
        } else if (roll < 80) {
            // At five open transactions a start does nothing on either side.
            if (model.depth() < 5) {
                stack->startTransaction();
                model.start();
            }
        } else if (roll < 89) {
            stack->commitTransaction();
            model.commit();
        } else if (roll < 97) {
            stack->rollbackTransaction();
            model.rollback();
        } else {
            stack->clear();
            model.clear();
        }
    };

    for (int i = 0; i < 3000; ++i) {
        step(random() % 100);
        QCOMPARE(actual, expected);
        QCOMPARE(stack->canUndo(), model.canUndo());
        QCOMPARE(stack->canRedo(), model.canRedo());
        QCOMPARE(describeRoot(*stack), model.describeRoot());
        for (const QString &name : qAsConst(actual)) {
            if (name.startsWith(QLatin1Char('~')))
                ++deleted[name.mid(1)];
        }
        // Each comparison covers a single step, so deletions are added to the running count before
        // the journals are emptied.
        actual.clear();
        expected.clear();
    }
    // Leave history at every level, then delete the stack with transactions open.
    for (int level = 0; level < 3; ++level) {
        // Rolls 0, 0 and 35 mean push, push, undo, leaving one command to undo and one to redo at
        // this level.
        step(0);
        step(0);
        step(35);
        stack->startTransaction();
        model.start();
    }
    delete stack;
    // Counts the destructor's deletions along with those from the loop above, whose entries were
    // not cleared. Their order is not compared, since the model has no counterpart to deleting the
    // stack.
    for (const QString &name : qAsConst(actual)) {
        if (name.startsWith(QLatin1Char('~')))
            ++deleted[name.mid(1)];
    }
    // As many distinct names as pushes means no command leaked; the loop below rules out a second
    // deletion.
    QCOMPARE(deleted.size(), pushed);
    for (auto it = deleted.cbegin(); it != deleted.cend(); ++it)
        QVERIFY2(it.value() == 1, qPrintable(it.key()));
}

// Starts without a GUI application object, so no display is needed. The moc include after it is
// required because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(tst_KestUndoStack)
#include "tst_kestundostack.moc"
