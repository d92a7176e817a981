// A seeded monkey: the gallery's window, which holds every exported widget, and the style
// sheet editor, shown offscreen, receive thousands of random inputs, property writes, style
// sheets, thumb and undo operations, and the widgets' invariants are checked as they go.
//
// Replay: KEST_MONKEY_SEED=<seed> runs that seed alone; KEST_MONKEY_STEPS=<n> sets the
// number of steps; KEST_MONKEY_CHECK_EVERY=1 checks after every step, to find the step
// that broke an invariant; KEST_MONKEY_TRACE=1 logs every step.

#include "gallerywindow.h"

#include <KestRuntimeStylesheetEditor.h>
#include <KestSlider.h>
#include <KestSliderThumb.h>
#include <KestTimeEdit.h>
#include <KestTimelineSlider.h>
#include <KestUndoStack.h>
#include <QLedMatrix.h>

#include "kestexportedclasses.h"
#include "kesttest.h"

#include <QAbstractSlider>
#include <QApplication>
#include <QDialog>
#include <QDockWidget>
#include <QDoubleSpinBox>
#include <QFile>
#include <QMenu>
#include <QMetaEnum>
#include <QMetaProperty>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSet>
#include <QSpinBox>
#include <QSplitter>
#include <QTest>
#include <QTimer>
#include <QUndoCommand>

#include <climits>
#include <initializer_list>
#include <memory>

namespace {

// One data row of run() per seed, unless KEST_MONKEY_SEED names a single one.
constexpr quint32 DefaultSeeds[] = {0x6b657374, 20261222, 7};
constexpr int DefaultSteps = 3000;
// With the default 3000 steps this gives 60 checks, at steps 50, 100 and so on up to 3000.
constexpr int DefaultCheckInterval = 50;
// Interval the page timers are parked at: the monkey ticks them itself, so a run does not
// depend on how fast the machine is.
constexpr int ParkedInterval = 24 * 3600 * 1000;

// A variable that is unset or does not hold an integer gives the fallback, so a mistyped number is
// not reported.
int envInt(const char *name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

// Qt's warnings (style sheet parse errors, the LED matrix's warnings for an empty grid, ...)
// are expected by the thousand: they are counted and dropped so the log stays readable.
struct MessageTally
{
    // checkLamps() watches this count to learn whether a colorAt() call warned; a plain return
    // value would not tell it.
    int ledOutOfRange = 0;
    int dropped = 0;
    // Set when the handler is installed. Messages that are not dropped go on to it.
    QtMessageHandler previous = nullptr;
};
MessageTally messages;

// Swallows warnings and debug output alone. Information, critical and fatal messages pass through,
// so the seed and trace lines written with qInfo() stay visible and a fatal message still ends the
// run.
void tallyMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtWarningMsg || type == QtDebugMsg) {
        // The prefix has to match the warning's wording: if the two drift apart, the count stands
        // still and checkLamps() reports a lamp outside the grid.
        if (text.startsWith(QLatin1String("QLedMatrix::colorAt:")))
            ++messages.ledOutOfRange;
        ++messages.dropped;
        return;
    }
    messages.previous(type, context, text);
}

bool isLibraryClass(const char *className)
{
    return qstrncmp(className, "Kest", 4) == 0 || qstrcmp(className, "QLedMatrix") == 0;
}

// Climbs the base classes, so a class the gallery derives from a library widget counts as the
// library's too.
bool isLibraryObject(const QObject *object)
{
    for (const QMetaObject *mo = object->metaObject(); mo; mo = mo->superClass()) {
        if (isLibraryClass(mo->className()))
            return true;
    }
    return false;
}

// Gives class and object name, as in KestSlider#rangeSlider; an object without a name ends in a
// bare #.
QString describe(const QObject *object)
{
    return QStringLiteral("%1#%2").arg(QLatin1String(object->metaObject()->className()), object->objectName());
}

// Properties of Qt's base classes that the library's widgets build on.
const QSet<QByteArray> InheritedProperties = {
    "minimum", "maximum", "value", "singleStep", "pageStep", "sliderPosition", "tracking",
    "orientation", "invertedAppearance", "invertedControls", "text", "time", "minimumTime",
    "maximumTime", "currentIndex", "checked", "prefix", "suffix", "wrapping", "readOnly",
};
// Qt's own QDateTimeEdit recurses without end on formats that show a section twice at some
// times; the library's format list avoids them, a direct write would not.
const QSet<QByteArray> SkippedProperties = {"displayFormat"};
// Sizes and counts: extremes would only make Qt allocate without end.
const QSet<QByteArray> SizeProperties = {
    "rows", "columns", "sliderHeight", "grooveOffset", "pointOffset", "parentMargin",
    "layoutMarginTop", "layoutMarginRight", "layoutMarginBottom", "layoutMarginLeft",
    "layoutHSpacing", "layoutVSpacing",
};

// Choice 2 of styleSheet(), set on the whole application. It parses, but holds hostile values:
// negative margins, a thumb whose padding exceeds its maximum width, a grid of 3 rows and no
// columns, text where spacing belongs, and a property that does not exist.
const char OddStyleSheet[] = R"(
KestSliderThumb { min-width: 0px; max-width: 3px; padding: 40px; border: 9px solid red; }
KestSlider { qproperty-grooveOffset: 40; }
KestSlider#rangeSlider {
    qproperty-grooveEmptyStyle: "height: 0px; margin: -30px;";
    qproperty-subPageStyle: "background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 red, stop:1 blue); height: 300px;";
    qproperty-grooveBorderStyle: "";
}
KestTimelineSlider { qproperty-styleTag: "x"; }
KestTimeEdit { qproperty-styleTag: "shrinkWidth"; font-size: 1px; }
QLedMatrix { qproperty-rows: 3; qproperty-columns: 0; }
KestFrame { qproperty-layoutMargin: "-4 0 99"; qproperty-layoutSpacing: "junk"; }
KestLabel, KestLineEdit, KestComboBox { font: 30pt; padding: 0 50px; qproperty-eliding: false; }
KestSpinBox { qproperty-editableInFocus: false; }
KestSliderButton { qproperty-sliderHeight: 1; }
QWidget:focus { border: 3px solid magenta; }
KestSlider { unknown-property: 5; }
)";
// Choice 3 of styleSheet(): brackets that do not pair up and a rule that stops before its value,
// to exercise the parser's error path.
const char BrokenStyleSheet[] = "KestSlider { color: red; ]]] {{ qproperty-grooveOffset: ";
// Sheets for a single widget. The empty first entry takes the widget's own sheet away again, so
// earlier choices do not pile up for the rest of the run.
const char *const WidgetStyleSheets[] = {
    "", "background: yellow; border: 4px solid blue;", "font-size: 1px;", "padding: 60px;",
    "color: #80ff0000; margin: -10px;", "qproperty-styleTag: \"shrinkWidth\";",
};

struct Key
{
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};
// The named keys and shortcuts that key() draws from in 60 of 100 cases; digits and letters make
// up the rest.
const Key Keys[] = {
    {Qt::Key_Left, Qt::NoModifier}, {Qt::Key_Right, Qt::NoModifier}, {Qt::Key_Up, Qt::NoModifier},
    {Qt::Key_Down, Qt::NoModifier}, {Qt::Key_Home, Qt::NoModifier}, {Qt::Key_End, Qt::NoModifier},
    {Qt::Key_PageUp, Qt::NoModifier}, {Qt::Key_PageDown, Qt::NoModifier}, {Qt::Key_Tab, Qt::NoModifier},
    {Qt::Key_Backtab, Qt::ShiftModifier}, {Qt::Key_Return, Qt::NoModifier}, {Qt::Key_Enter, Qt::KeypadModifier},
    {Qt::Key_Escape, Qt::NoModifier}, {Qt::Key_Backspace, Qt::NoModifier}, {Qt::Key_Delete, Qt::NoModifier},
    {Qt::Key_Space, Qt::NoModifier}, {Qt::Key_Z, Qt::ControlModifier},
    {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier}, {Qt::Key_Y, Qt::ControlModifier},
    {Qt::Key_Slash, Qt::ControlModifier}, {Qt::Key_A, Qt::ControlModifier}, {Qt::Key_F, Qt::ControlModifier},
    {Qt::Key_S, Qt::ControlModifier}, {Qt::Key_Left, Qt::ShiftModifier}, {Qt::Key_Right, Qt::ShiftModifier},
    {Qt::Key_Colon, Qt::NoModifier}, {Qt::Key_Minus, Qt::NoModifier}, {Qt::Key_Period, Qt::NoModifier},
};

// What the undo commands have done, counted by the commands themselves.
struct UndoLedger
{
    // Also the next command's number: the constructor takes the present count as its id and raises
    // it, so the ids run from 0 without gaps.
    int made = 0;
    // Ids and not a count, so that a second deletion of one command can be told from the deletion
    // of another.
    QSet<int> deleted;
    // Faults are collected here because undo(), redo() and the destructor have no way to report to
    // the caller; check() and finish() return the first.
    QStringList faults;
    qint64 total = 0;
};

// A command that was carried out when it is made: it adds its delta to the ledger's total,
// undo subtracts it, redo adds it again.
class CountedCommand : public QUndoCommand
{
public:
    // The command keeps a reference to the ledger and writes to it until it is destroyed, so the
    // ledger must outlive the stack that holds the command.
    CountedCommand(UndoLedger &ledger, int delta)
        : m_ledger(ledger)
        , m_id(ledger.made++)
        , m_delta(delta)
    {
        m_ledger.total += delta;
    }
    ~CountedCommand() override
    {
        if (m_ledger.deleted.contains(m_id))
            m_ledger.faults << QStringLiteral("command %1 deleted twice").arg(m_id);
        m_ledger.deleted.insert(m_id);
    }
    // A call out of turn is noted as a fault but still changes the total, so check() can see it in
    // either place.
    void undo() override
    {
        if (!m_done)
            m_ledger.faults << QStringLiteral("command %1 undone while undone").arg(m_id);
        m_done = false;
        m_ledger.total -= m_delta;
    }
    void redo() override
    {
        if (m_done)
            m_ledger.faults << QStringLiteral("command %1 redone while done").arg(m_id);
        m_done = true;
        m_ledger.total += m_delta;
    }

private:
    UndoLedger &m_ledger;
    const int m_id;
    const int m_delta;
    // Starts as done because the constructor has already added the delta. A stack whose push()
    // called redo(), as QUndoStack does, would leave a "redone while done" fault.
    bool m_done = true;
};

// A KestUndoStack driven at random beside a plain model of its levels.
class UndoMonkey
{
public:
    // Shares the caller's generator instead of seeding its own, so undo steps and all other steps
    // draw from one sequence and a seed replays both.
    explicit UndoMonkey(QRandomGenerator &rng)
        : m_rng(rng)
        , m_stack(std::make_unique<KestUndoStack>())
    {
    }

    // Makes one random move on the model and on the real stack. Of 100 rolls, 35 push, 20 undo, 15
    // redo, 10 open a transaction, 10 commit, 8 roll back and 2 clear.
    QString step()
    {
        const int roll = int(m_rng.bounded(100));
        // This refers into m_levels, so it must not be used once a branch has appended or taken
        // away a level.
        Level &top = m_levels.last();
        if (roll < 35) {
            // The range is 1 to 999. Zero is left out because a command of no weight could be lost
            // or run twice without a change in the total.
            const int delta = int(m_rng.bounded(1, 1000));
            m_stack->push(new CountedCommand(m_ledger, delta));
            top.undo << delta;
            // A new command ends what could be redone, in the model as on the stack.
            top.redo.clear();
            m_expected += delta;
            return QStringLiteral("push %1").arg(delta);
        }
        if (roll < 55) {
            // With nothing to undo the model stays as it is, yet the stack is still called: undo()
            // on an empty level must change nothing. Redo below works alike.
            if (!top.undo.isEmpty()) {
                m_expected -= top.undo.last();
                top.redo << top.undo.takeLast();
            }
            m_stack->undo();
            return QStringLiteral("undo");
        }
        if (roll < 70) {
            if (!top.redo.isEmpty()) {
                m_expected += top.redo.last();
                top.undo << top.redo.takeLast();
            }
            m_stack->redo();
            return QStringLiteral("redo");
        }
        // At most five transactions lie open above the bottom level. Once that many are open,
        // rolls 70 to 79 fall through to the commit branch.
        if (roll < 80 && m_levels.size() < 6) {
            m_stack->startTransaction();
            m_levels.append(Level());
            return QStringLiteral("start transaction");
        }
        if (roll < 90) {
            // A commit without a transaction is still sent to the stack and must have no effect.
            if (m_levels.size() > 1) {
                const Level closed = m_levels.takeLast();
                // The closed level becomes one entry below: deltas 5 and 7 turn into a single 12,
                // undone and redone as one. m_expected stays, as both are already in it. A level
                // without commands to undo leaves the redo list below intact.
                if (!closed.undo.isEmpty()) {
                    int sum = 0;
                    for (int delta : closed.undo)
                        sum += delta;
                    m_levels.last().undo << sum;
                    m_levels.last().redo.clear();
                }
            }
            m_stack->commitTransaction();
            return QStringLiteral("commit");
        }
        if (roll < 98) {
            // Takes back the deltas still on the level's undo list; those on its redo list were
            // subtracted when they were undone.
            if (m_levels.size() > 1) {
                for (int delta : m_levels.takeLast().undo)
                    m_expected -= delta;
            }
            m_stack->rollbackTransaction();
            return QStringLiteral("rollback");
        }
        // The model expects clear() to empty the bottom level and leave open transactions alone.
        // The total stays, because commands are dropped without being undone.
        m_stack->clear();
        m_levels.first() = Level();
        return QStringLiteral("clear");
    }

    // Compares what can be seen from outside: whether the innermost level can undo or redo, not
    // how many commands it holds. Wrong amounts or a wrong order show up in the total instead.
    QString check() const
    {
        const Level &top = m_levels.last();
        if (m_stack->canUndo() != !top.undo.isEmpty() || m_stack->canRedo() != !top.redo.isEmpty()) {
            return QStringLiteral("undo stack: canUndo %1, canRedo %2 at depth %3; expected %4 undo and %5 redo commands")
                .arg(m_stack->canUndo())
                .arg(m_stack->canRedo())
                .arg(m_levels.size() - 1)
                .arg(top.undo.size())
                .arg(top.redo.size());
        }
        if (m_ledger.total != m_expected)
            return QStringLiteral("undo stack: the commands add up to %1, expected %2").arg(m_ledger.total).arg(m_expected);
        return m_ledger.faults.isEmpty() ? QString() : QStringLiteral("undo stack: ") + m_ledger.faults.first();
    }

    // Deletes the stack, open transactions and all; every command must be gone exactly once.
    QString finish()
    {
        // Destroying the stack runs the commands' destructors, which fill the ledger read below.
        // step() and check() must not follow, as they use the stack.
        m_stack.reset();
        if (!m_ledger.faults.isEmpty())
            return QStringLiteral("undo stack: ") + m_ledger.faults.first();
        // The set holds distinct ids, so the sizes agree once each command made has gone; one that
        // was leaked leaves the set short.
        if (m_ledger.deleted.size() != m_ledger.made)
            return QStringLiteral("undo stack: %1 of %2 commands deleted").arg(m_ledger.deleted.size()).arg(m_ledger.made);
        return QString();
    }

private:
    // One level of nesting. In both lists the last entry is the next to act: undoing moves the
    // last of undo to the end of redo, and redoing moves it back.
    struct Level
    {
        QVector<int> undo;
        QVector<int> redo;
    };

    QRandomGenerator &m_rng;
    // Declared before m_stack on purpose: members die in reverse order, so the ledger is still
    // there when the stack deletes its commands in the destructor.
    UndoLedger m_ledger;
    std::unique_ptr<KestUndoStack> m_stack;
    // The first entry stands for the stack outside any transaction and is never removed, so last()
    // and first() have something to return.
    QVector<Level> m_levels{Level()};
    // What the ledger's total should be, with the commands of open transactions counted in.
    qint64 m_expected = 0;
};

// Drives one gallery window. Call step() as often as wanted with check() in between, and finish()
// once at the end, since it destroys the undo stack that the other two use.
class Monkey
{
public:
    Monkey(quint32 seed, GalleryWindow *window, const QString &demoSheet)
        : m_rng(seed)
        , m_window(window)
        , m_demoSheet(demoSheet)
        , m_undo(m_rng)
    {
        // The gallery's timers are found by object name. A timer under another name would go on
        // running by the clock, and a seed would no longer give the same run.
        for (QTimer *timer : window->findChildren<QTimer *>()) {
            if (timer->objectName() == QLatin1String("frameTimer") || timer->objectName() == QLatin1String("playTimer"))
                m_pageTimers.append(timer);
        }
    }

    // One random action, then the bookkeeping a user's event loop would do; returns what it did.
    QString step()
    {
        struct Action
        {
            int weight;
            QString (Monkey::*run)();
        };
        // Weights are relative and need not add up to 100: they come to 107 here, so mouse() has
        // 30 chances in 107. Changing a weight or the order changes what a given seed does.
        static const Action actions[] = {
            {30, &Monkey::mouse}, {8, &Monkey::drag}, {10, &Monkey::wheel}, {22, &Monkey::key},
            {5, &Monkey::focus}, {2, &Monkey::page}, {2, &Monkey::resize}, {1, &Monkey::styleSheet},
            {12, &Monkey::writeProperty}, {4, &Monkey::thumbs}, {5, &Monkey::call}, {6, &Monkey::undoStep},
        };
        int total = 0;
        for (const Action &a : actions)
            total += a.weight;
        int roll = int(m_rng.bounded(total));
        QString done;
        // Walks the table, taking off each weight passed. A roll of 40 is past mouse (leaves 10)
        // and drag (leaves 2), and 2 lies below wheel's weight of 10, so wheel() runs.
        for (const Action &a : actions) {
            if (roll < a.weight) {
                done = (this->*a.run)();
                break;
            }
            roll -= a.weight;
        }
        // Runs even when the action found nothing to act on. It draws random numbers too, so it is
        // part of the replayed sequence.
        settle();
        return done;
    }

    // Returns the first broken invariant, or an empty string. It draws no random numbers, so
    // checking after each step replays the same run as checking every fifty.
    QString check() const
    {
        for (QWidget *widget : everyWidget()) {
            const QString problem = checkWidget(widget, m_resetTimeline);
            if (!problem.isEmpty())
                return problem;
        }
        const QString page = checkUndoPage();
        return page.isEmpty() ? m_undo.check() : page;
    }

    // Lets go of every button, as a user's hand leaves the mouse: a drag still under way
    // (a dock widget's title bar, say) ends, so Qt frees what it holds for it. Then deletes
    // the undo stack and counts its commands.
    QString finish()
    {
        // Closing one pop-up may bring up the one below it, hence the loop; the limit of 8 keeps
        // one that refuses to close from hanging the test.
        for (int i = 0; i < 8 && QApplication::activePopupWidget(); ++i)
            QApplication::activePopupWidget()->close();
        // Sent whether or not the button is down, as the steps keep no record of which presses are
        // still open.
        for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
            QTest::mouseRelease(m_window->windowHandle(), button, Qt::NoModifier, QPoint(1, 1));
        // A title-bar press whose release went elsewhere (the press opened a pop-up, or
        // the window routed the release to another widget) leaves the dock widget's drag
        // state behind; a release of its own ends it.
        for (QDockWidget *dock : m_window->findChildren<QDockWidget *>()) {
            // Sent straight to the dock widget, past the window's own routing of mouse events. No
            // button is left in the held state, as after a real release of the last one.
            QMouseEvent release(QEvent::MouseButtonRelease, QPointF(1, 1), QPointF(dock->mapToGlobal(QPoint(1, 1))),
                                Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(dock, &release);
        }
        return m_undo.finish();
    }

private:
    // The gallery's widgets, pop-ups and dialogs included, in the order they were made, so
    // that a seed picks the same widgets in every run (QApplication::allWidgets() is a set).
    QWidgetList everyWidget() const
    {
        QWidgetList all{m_window};
        all.append(m_window->findChildren<QWidget *>());
        return all;
    }

    // Gives 0 to n - 1. The results index lists, so n must be above zero; callers test for an
    // empty list or count on the gallery to hold such a widget.
    int pick(int n) { return int(m_rng.bounded(n)); }
    // A number in [low, high], which may span all of int.
    int between(int low, int high)
    {
        // From INT_MIN to INT_MAX the span is 4294967296, which would be 0 as a quint32, so that
        // case draws 64 bits. Smaller spans take the bounded path: -4 to 10 gives a span of 15.
        const quint64 span = quint64(qint64(high) - low) + 1;
        const quint64 offset = span > 0xffffffffu ? m_rng.generate64() % span : m_rng.bounded(quint32(span));
        // Added in 64 bits, as an offset may exceed INT_MAX: INT_MIN + 4294967295 is INT_MAX.
        return int(low + qint64(offset));
    }
    // A value in @p slider's range or up to @p margin beyond either end.
    int aroundRange(const QAbstractSlider *slider, int margin)
    {
        // The sum may leave the range of int when the slider ends at INT_MAX, so it is made in 64
        // bits and then clamped.
        const qint64 value = qint64(between(slider->minimum(), slider->maximum())) + between(-margin, margin);
        return int(qBound(qint64(INT_MIN), value, qint64(INT_MAX)));
    }
    bool chance(int percent) { return pick(100) < percent; }
    template<typename T>
    T oneOf(std::initializer_list<T> values)
    {
        // The values are worked out before one is picked, so a between() in the list uses a random
        // number even when it is not chosen. Braces evaluate from left to right, which keeps the
        // draws in a fixed order.
        return *(values.begin() + pick(int(values.size())));
    }

    // Visible windows the pointer can reach: only the pop-up while one is open, as it takes
    // all pointer input then.
    QWidgetList windows() const
    {
        if (QWidget *popup = QApplication::activePopupWidget())
            return {popup};
        QWidgetList list;
        for (QWidget *top : everyWidget()) {
            // Tool tips are left out, and a native window handle is required because mouse() and
            // drag() send their events to the QWindow.
            if (top->isWindow() && top->isVisible() && top->windowType() != Qt::ToolTip && top->windowHandle())
                list.append(top);
        }
        return list;
    }

    // A visible widget: half the time one of the library's, else any; one that takes the
    // focus when @p focusable.
    QWidget *randomWidget(bool focusable = false)
    {
        // Null means that there is no window or, when a focusable widget is wanted, that none
        // takes the focus.
        const QWidgetList tops = windows();
        if (tops.isEmpty())
            return nullptr;
        QWidget *top = tops.at(pick(tops.size()));
        QWidgetList all;
        if (!focusable || top->focusPolicy() != Qt::NoFocus)
            all.append(top);
        QWidgetList library;
        for (QWidget *child : top->findChildren<QWidget *>()) {
            // Dialogs and floating docks are children of the gallery too, but windows() lists them
            // in their own right; without the window() test they would be picked through the wrong
            // top-level window.
            if (!child->isVisible() || child->window() != top
                || (focusable && (child->focusPolicy() == Qt::NoFocus || !child->isEnabled())))
                continue;
            all.append(child);
            if (isLibraryObject(child))
                library.append(child);
        }
        // When no library widget is visible, the chance is not drawn at all.
        const QWidgetList &from = !library.isEmpty() && chance(50) ? library : all;
        return from.isEmpty() ? nullptr : from.at(pick(from.size()));
    }

    // A point in @p widget (or just beside it), in its window's coordinates, inside the window.
    QPoint randomPoint(QWidget *widget)
    {
        // Reaches 4 pixels past each edge, then clamps to the window: in a window 800 wide, x =
        // 803 becomes 799. Such points may hit a neighbour, so the widget named in the log is the
        // aim and not necessarily the receiver.
        const QPoint local(between(-4, widget->width() + 3), between(-4, widget->height() + 3));
        const QPoint inWindow = widget->mapTo(widget->window(), local);
        const QSize size = widget->window()->size();
        return QPoint(qBound(0, inWindow.x(), size.width() - 1), qBound(0, inWindow.y(), size.height() - 1));
    }

    Qt::MouseButton randomButton()
    {
        // 85 in 100 are left, 10 right and 5 middle.
        const int roll = pick(100);
        return roll < 85 ? Qt::LeftButton : roll < 95 ? Qt::RightButton : Qt::MiddleButton;
    }

    Qt::KeyboardModifiers randomModifiers()
    {
        // 85 in 100 come without a modifier, 8 with Shift and 7 with Control.
        const int roll = pick(100);
        return roll < 85 ? Qt::NoModifier : roll < 93 ? Qt::ShiftModifier : Qt::ControlModifier;
    }

    // Presses and releases are drawn separately, so a button may stay down over many steps or be
    // released without a press; finish() ends what is left.
    QString mouse()
    {
        QWidget *widget = randomWidget();
        if (!widget)
            return QStringLiteral("mouse: no window");
        QWindow *window = widget->window()->windowHandle();
        const QPoint pos = randomPoint(widget);
        // Button and modifiers are drawn before the action is known, so a plain move uses them up
        // as well, and each kind of action takes the same number of draws.
        const Qt::MouseButton button = randomButton();
        const Qt::KeyboardModifiers modifiers = randomModifiers();
        // Described before the event is sent, as handling it may change or delete the widget.
        const QString target = describe(widget);
        switch (pick(5)) {
        case 0:
            QTest::mousePress(window, button, modifiers, pos);
            return QStringLiteral("press %1 at %2,%3").arg(target).arg(pos.x()).arg(pos.y());
        case 1:
            QTest::mouseRelease(window, button, modifiers, pos);
            return QStringLiteral("release %1 at %2,%3").arg(target).arg(pos.x()).arg(pos.y());
        case 2:
            QTest::mouseDClick(window, button, modifiers, pos);
            return QStringLiteral("double-click %1 at %2,%3").arg(target).arg(pos.x()).arg(pos.y());
        case 3:
            QTest::mouseMove(window, pos);
            return QStringLiteral("move over %1 to %2,%3").arg(target).arg(pos.x()).arg(pos.y());
        default:
            QTest::mouseClick(window, button, modifiers, pos);
            return QStringLiteral("click %1 at %2,%3").arg(target).arg(pos.x()).arg(pos.y());
        }
    }

    // A press, a few moves and a release, as a drag of a thumb or a splitter handle makes them.
    QString drag()
    {
        QWidget *widget = randomWidget();
        if (!widget)
            return QStringLiteral("drag: no window");
        // A press or move may close and destroy the window; the guarded pointer then turns null,
        // the moves stop and no release is sent.
        QPointer<QWindow> window = widget->window()->windowHandle();
        const QPoint from = randomPoint(widget);
        const QPoint to = randomPoint(widget);
        const int moves = between(1, 6);
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, from);
        // Steps evenly along the line and ends on the goal: from x = 0 to 90 in 3 moves goes to
        // 30, 60 and 90.
        for (int i = 1; i <= moves && window; ++i)
            QTest::mouseMove(window, from + (to - from) * i / moves);
        if (window)
            QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, to);
        return QStringLiteral("drag over %1 from %2,%3 to %4,%5 in %6 moves")
            .arg(describe(widget))
            .arg(from.x())
            .arg(from.y())
            .arg(to.x())
            .arg(to.y())
            .arg(moves);
    }

    QString wheel()
    {
        QWidget *widget = randomWidget();
        if (!widget)
            return QStringLiteral("wheel: no window");
        // A widget shrunk to nothing still needs a position, so width and height count as at least
        // 1.
        const QPoint pos(pick(qMax(1, widget->width())), pick(qMax(1, widget->height())));
        // 120 is one notch of a common wheel, 240 two and -360 three backwards; 15 and -40 are the
        // part notches of finer devices, which a widget has to add up or ignore.
        const int angle = oneOf({120, -120, 240, -360, 15, -40});
        const int pixels = chance(20) ? between(-30, 30) : 0;
        KestTest::wheel(widget, pos, angle, pixels, randomModifiers());
        return QStringLiteral("wheel %1 on %2").arg(angle).arg(describe(widget));
    }

    QString key()
    {
        // Typing goes where the focus is; without a focused widget, or now and then, the
        // focus moves first to a widget that takes it, as a click or Tab would move it.
        if (!QApplication::activePopupWidget() && (!QApplication::focusWidget() || chance(20))) {
            // Asks for a widget that takes the focus; when there is none the key goes to one of
            // the fallbacks below.
            if (QWidget *widget = randomWidget(true)) {
                widget->window()->activateWindow();
                widget->setFocus(Qt::MouseFocusReason);
            }
        }
        // The receiver is, in this order: the focus widget inside an open pop-up, the pop-up
        // itself, the focused widget, the active window, the gallery window. The last makes sure
        // that there is one.
        QWidget *target = QApplication::activePopupWidget();
        if (target && target->focusWidget())
            target = target->focusWidget();
        if (!target)
            target = QApplication::focusWidget();
        if (!target)
            target = QApplication::activeWindow();
        if (!target)
            target = m_window;
        Key key;
        // A quarter are digits, 15 in 100 letters, of which a fifth come with Shift, and the rest
        // are drawn from Keys.
        const int roll = pick(100);
        if (roll < 25)
            key = {Qt::Key(Qt::Key_0 + pick(10)), Qt::NoModifier};
        else if (roll < 40)
            key = {Qt::Key(Qt::Key_A + pick(26)), chance(20) ? Qt::ShiftModifier : Qt::NoModifier};
        else
            key = Keys[pick(int(sizeof(Keys) / sizeof(Keys[0])))];
        // Composed before the click, because the key may close or delete its target.
        const QString done = QStringLiteral("key %1 (modifiers %2) to %3")
                                 .arg(int(key.key), 0, 16)
                                 .arg(int(key.modifiers), 0, 16)
                                 .arg(describe(target));
        QTest::keyClick(target, key.key, key.modifiers);
        return done;
    }

    QString focus()
    {
        // One time in four a whole window is raised and activated; otherwise the focus goes to a
        // single widget.
        if (chance(25)) {
            const QWidgetList tops = windows();
            if (tops.isEmpty())
                return QStringLiteral("focus: no window");
            QWidget *top = tops.at(pick(tops.size()));
            top->raise();
            top->activateWindow();
            return QStringLiteral("activate %1").arg(describe(top));
        }
        QWidget *widget = randomWidget();
        if (!widget)
            return QStringLiteral("focus: no window");
        // The widget was not chosen for its focus policy, so setFocus() is also called on widgets
        // that do not accept the focus by click or Tab.
        widget->setFocus(oneOf({Qt::MouseFocusReason, Qt::TabFocusReason, Qt::OtherFocusReason}));
        return QStringLiteral("focus %1").arg(describe(widget));
    }

    QString page()
    {
        if (chance(20)) {
            // May be asked for while the editor is already open.
            m_window->editStyleSheet();
            return QStringLiteral("open the style sheet editor");
        }
        const QString name = oneOf<QString>({QStringLiteral("sliders"), QStringLiteral("inputs"),
                                             QStringLiteral("layout"), QStringLiteral("undo"),
                                             QStringLiteral("ledmatrix")});
        // The names are the gallery's page names; a page added there has to be added to this list
        // before the monkey turns to it.
        m_window->setCurrentPage(name);
        return QStringLiteral("page %1").arg(name);
    }

    QString resize()
    {
        QList<QSplitter *> splitters;
        for (QSplitter *splitter : m_window->findChildren<QSplitter *>()) {
            if (splitter->isVisible())
                splitters.append(splitter);
        }
        if (!splitters.isEmpty() && chance(50)) {
            QSplitter *splitter = splitters.at(pick(splitters.size()));
            QList<int> sizes;
            // 0, 1 and 40 pixels squeeze a pane to nothing or nearly so; the fourth value gives it
            // ordinary room.
            for (int i = 0; i < splitter->count(); ++i)
                sizes.append(oneOf({0, 1, 40, between(0, 900)}));
            splitter->setSizes(sizes);
            return QStringLiteral("split %1").arg(describe(splitter));
        }
        const QWidgetList tops = windows();
        if (tops.isEmpty())
            return QStringLiteral("resize: no window");
        QWidget *top = tops.at(pick(tops.size()));
        // The smallest size, 120 × 90, may lie below what the layout asks for, in which case Qt
        // can keep the window larger than the log says.
        const QSize size(between(120, 1600), between(90, 1200));
        top->resize(size);
        return QStringLiteral("resize %1 to %2x%3").arg(describe(top)).arg(size.width()).arg(size.height());
    }

    QString styleSheet()
    {
        // Three times in ten a single library widget gets a sheet of its own, otherwise the
        // application's sheet is replaced.
        if (chance(30)) {
            QWidgetList library;
            // Hidden widgets are included, so pages that are not showing get styled as well.
            for (QWidget *widget : everyWidget()) {
                if (isLibraryObject(widget))
                    library.append(widget);
            }
            QWidget *widget = library.at(pick(library.size()));
            const char *sheet = WidgetStyleSheets[pick(int(sizeof(WidgetStyleSheets) / sizeof(WidgetStyleSheets[0])))];
            widget->setStyleSheet(QString::fromLatin1(sheet));
            return QStringLiteral("style sheet \"%1\" on %2").arg(QLatin1String(sheet), describe(widget));
        }
        const int which = pick(4);
        // The gallery's own sheet and the empty one are among the choices, so a run also goes back
        // to ordinary looks after an odd sheet.
        const QString sheets[] = {m_demoSheet, QString(), QString::fromLatin1(OddStyleSheet),
                                  QString::fromLatin1(BrokenStyleSheet)};
        qApp->setStyleSheet(sheets[which]);
        return QStringLiteral("application style sheet %1").arg(which);
    }

    int randomInt(const QByteArray &name)
    {
        // The largest grid written here is 40 × 40, or 1600 lamps, which keeps checkLamps() quick,
        // as it reads them one by one. Negative counts go in as well.
        if (name == "rows" || name == "columns")
            return between(-3, 40);
        // Small and negative sizes with a ceiling of 500, instead of the integer limits used for
        // other properties.
        if (SizeProperties.contains(name))
            return oneOf({-20, -1, 0, 1, between(0, 60), between(-100, 500)});
        switch (pick(6)) {
        case 0:
            return between(-5, 105);
        case 1:
            return between(-1000, 1000);
        case 2:
            // The limits and their neighbours find sums and differences that overflow in int.
            return oneOf({INT_MIN, INT_MIN + 1, INT_MAX - 1, INT_MAX});
        case 3:
            return int(m_rng.generate());
        case 4:
            return oneOf({-1, 0, 1});
        default:
            return between(0, 100000);
        }
    }

    qlonglong randomLongLong()
    {
        switch (pick(5)) {
        case 0:
            return between(-1000, 1000);
        case 1:
            return qlonglong(m_rng.bounded(24 * 3600 * 1000));
        case 2:
            // INT_MAX and the number after it, 2147483648, show up any place where a 64-bit time
            // passes through an int.
            return oneOf<qlonglong>({LLONG_MIN, LLONG_MIN + 1, LLONG_MAX - 1, LLONG_MAX, INT_MAX, qlonglong(INT_MAX) + 1});
        case 3:
            return qlonglong(m_rng.generate64());
        default:
            return oneOf<qlonglong>({-1, 0, 1, 30000, 90000});
        }
    }

    double randomDouble()
    {
        switch (pick(4)) {
        case 0:
            // Gives -100 up to, but not including, 100.
            return m_rng.bounded(200.0) - 100.0;
        case 1:
            return oneOf({0.0, -0.0, 1e-9, 1.0, -1.0, 0.5});
        case 2:
            // The last value is 2^31, the first whole number above INT_MAX; all five are too large
            // for a typical range and must be clamped.
            return oneOf({1e300, -1e300, 1e9, -1e9, 2147483648.0});
        default:
            return m_rng.bounded(1e6);
        }
    }

    QString randomText()
    {
        // The choice does not look at the property, so a list of margins may land in a line edit
        // and a time format in a style property.
        static const char *const texts[] = {
            "1 2 3 4", "-5", "0", "6 24", "1.5 2.5", "99999999999", "[QLabel] AlignRight|AlignVCenter",
            "ok AlignLeft; cancel AlignTop", "AlignCenter", "background: red; height: 4px;",
            "hh:mm:ss", "shrinkWidth", "default", " \t\n;{}[]|", "clickable",
        };
        switch (pick(6)) {
        case 0:
            return QString();
        case 1: {
            QString text;
            // One to twelve printable ASCII characters, from the space to the tilde.
            for (int i = between(1, 12); i > 0; --i)
                text.append(QChar(between(0x20, 0x7e)));
            return text;
        }
        case 2: {
            QString numbers;
            for (int i = between(1, 5); i > 0; --i)
                numbers.append(QString::number(between(-20, 99)) + QLatin1Char(' '));
            return numbers.trimmed();
        }
        case 3:
            // The phrase has 22 characters, so this gives 110 to 550 of them, more than a narrow
            // label can show.
            return QStringLiteral("long text without end ").repeated(between(5, 25));
        case 4:
            return QString::fromUtf8("\xc3\x9cn\xc3\xaf" "c\xc3\xb8" "d\xc3\xa9 \xd7\xa2\xd7\x91\xd7\xa8\xd7\x99\xd7\xaa "
                                     "\xd8\xa7\xd9\x84\xd8\xb9\xd8\xb1\xd8\xa8\xd9\x8a\xd8\xa9 \xf0\x9f\x98\x80 "
                                     "\xe2\x80\xae" "backwards\xe2\x80\xac");
        default:
            return QString::fromLatin1(texts[pick(int(sizeof(texts) / sizeof(texts[0])))]);
        }
    }

    QStringList randomFormats()
    {
        static const char *const formats[] = {
            "hh:mm:ss", "hh:mm:ss.zzz", "mm:ss", "h:mm AP", "HH:mm", "ss.zzz", "", "'T'hh",
            "hhh", "h hzz", "mm", "zzz", "hh:mm:ss:zzzz", "AP h", "m mzz", "s",
        };
        QStringList list;
        // Zero to five formats. The list may be empty, hold an empty format or name one format
        // twice.
        for (int i = pick(6); i > 0; --i)
            list.append(QString::fromLatin1(formats[pick(int(sizeof(formats) / sizeof(formats[0])))]));
        return list;
    }

    QTime randomTime()
    {
        switch (pick(4)) {
        case 0:
            // A null time, which is not valid; checkWidget() insists that the edit goes on showing
            // a valid one.
            return QTime();
        case 1:
            return oneOf({QTime(0, 0), QTime(23, 59, 59, 999), QTime(0, 0, 0, 128), QTime(12, 0)});
        default:
            return QTime::fromMSecsSinceStartOfDay(int(m_rng.bounded(24 * 3600 * 1000)));
        }
    }

    QColor randomColour()
    {
        switch (pick(4)) {
        case 0:
            // An invalid colour, as against the transparent one below, which is valid with an
            // alpha of zero.
            return QColor();
        case 1:
            return QColor(Qt::transparent);
        default:
            // The 32 random bits include the alpha channel, so most of these colours are partly
            // see-through.
            return QColor::fromRgba(m_rng.generate());
        }
    }

    // Picks a value by the property's type. An invalid QVariant stands for a type that has no
    // generator here or an enumeration without keys; writeProperty() then writes nothing and says
    // so.
    QVariant randomValue(const QObject *target, const QMetaProperty &property)
    {
        if (property.isEnumType()) {
            const QMetaEnum e = property.enumerator();
            if (e.keyCount() == 0)
                return QVariant();
            if (!property.isFlagType())
                return e.value(pick(e.keyCount()));
            int flags = 0;
            // Joins one to three keys, and the same key may come twice, which changes nothing in
            // an OR.
            for (int i = pick(3); i >= 0; --i)
                flags |= e.value(pick(e.keyCount()));
            return flags;
        }
        switch (property.userType()) {
        case QMetaType::Bool:
            return chance(50);
        case QMetaType::Int:
            return randomInt(property.name());
        case QMetaType::LongLong:
            // 64-bit integers are treated as times here, so they pass through galleryTime() first.
            return galleryTime(target, randomLongLong());
        case QMetaType::Double:
            return randomDouble();
        case QMetaType::QString:
            return randomText();
        case QMetaType::QStringList:
            return randomFormats();
        case QMetaType::QTime:
            return randomTime();
        case QMetaType::QColor:
            return randomColour();
        default:
            return QVariant();
        }
    }

    // A new end of a slider's range, kept off two faults outside the library: Qt's own
    // QStyle::sliderPositionFromValue divides by zero when the maximum lies exactly 2^31
    // above the minimum, in every QSlider that paints (the end moves by one); the gallery
    // steps its multi-thumb slider's thumbs by value() + steps in int (its ends stay clear
    // of the int limits).
    static QVariant sliderEnd(const QAbstractSlider *slider, const QByteArray &name, const QVariant &value)
    {
        // Properties other than the two ends come back untouched, an invalid value included.
        const bool minimum = name == "minimum";
        if (!minimum && name != "maximum")
            return value;
        int end = value.toInt();
        if (slider->objectName() == QLatin1String("rangeSlider"))
            end = qBound(INT_MIN + 1000, end, INT_MAX - 1000);
        // Works out the range that will result: an end set beyond the other one drags that along,
        // which is why qMin() and qMax() are used.
        const qint64 low = minimum ? end : qMin(slider->minimum(), end);
        const qint64 high = minimum ? qMax(slider->maximum(), end) : end;
        // With a maximum of 0, a new minimum of -2147483648 lies exactly 2^31 below it and becomes
        // -2147483647. Either end is moved towards the other, so the correction cannot overflow.
        if (high - low == qint64(1) << 31)
            end += minimum ? 1 : -1;
        return end;
    }

    // A time for @p target: the gallery plays its timeline by adding to the time in qint64,
    // so its times stay clear of the qint64 limits.
    static qlonglong galleryTime(const QObject *target, qlonglong time)
    {
        // 2^62 is half of the qint64 range, so a play step can be added to a time at the limit
        // without overflow. Timelines under other names get the full range.
        constexpr qlonglong limit = qlonglong(1) << 62;
        return target->objectName() == QLatin1String("timeline") ? qBound(-limit, time, limit) : time;
    }

    // The index of the first property that a library class declares.
    static int libraryPropertyOffset(const QMetaObject *mo)
    {
        // Climbs while the classes are the library's and keeps the lowest offset met. When the
        // object's own class is not a library class the loop does not run, and the result, one
        // past the last index, means that no property counts.
        int offset = mo->propertyCount();
        for (; mo && isLibraryClass(mo->className()); mo = mo->superClass())
            offset = mo->propertyOffset();
        return offset;
    }

    QString writeProperty()
    {
        QWidgetList library;
        // Widgets on hidden pages count too, so properties also change while nothing is painted.
        for (QWidget *widget : everyWidget()) {
            if (isLibraryObject(widget))
                library.append(widget);
        }
        QWidget *target = library.at(pick(library.size()));
        const QMetaObject *mo = target->metaObject();
        // From this index on a property is the library's own and always a candidate; below it, the
        // name must be in InheritedProperties. SkippedProperties overrules both.
        const int own = libraryPropertyOffset(mo);
        QVector<QMetaProperty> writable;
        for (int i = 0; i < mo->propertyCount(); ++i) {
            const QMetaProperty p = mo->property(i);
            if (p.isWritable() && !SkippedProperties.contains(p.name())
                && (i >= own || InheritedProperties.contains(p.name())))
                writable.append(p);
        }
        if (writable.isEmpty())
            return QStringLiteral("property: none on %1").arg(describe(target));
        const QMetaProperty property = writable.at(pick(writable.size()));
        QVariant value = randomValue(target, property);
        // Comes after the value is drawn, so a correction to the slider's end does not shift the
        // random sequence.
        if (auto *slider = qobject_cast<QAbstractSlider *>(target))
            value = sliderEnd(slider, property.name(), value);
        if (!value.isValid())
            return QStringLiteral("property %1 of %2: type not generated").arg(QLatin1String(property.name()), describe(target));
        // Texts can run to hundreds of characters, so the log keeps the first 60.
        const QString done = QStringLiteral("property %1 of %2 = %3")
                                 .arg(QLatin1String(property.name()), describe(target), value.toString().left(60));
        property.write(target, value);
        return done;
    }

    // Adds and removes thumbs of its own on a multi-thumb slider, or gives it new ranges.
    QString thumbs()
    {
        QList<KestSlider *> sliders;
        for (QWidget *widget : everyWidget()) {
            if (auto *slider = qobject_cast<KestSlider *>(widget))
                sliders.append(slider);
        }
        // Needs at least one KestSlider in the gallery, as there is no test for an empty list.
        KestSlider *slider = sliders.at(pick(sliders.size()));
        if (chance(20)) {
            QList<KestSlider::Range> ranges;
            // Zero to three ranges. Their ends are drawn independently, so the first may lie above
            // the second, and both may lie up to 10 outside the slider.
            for (int i = pick(4); i > 0; --i) {
                ranges.append({aroundRange(slider, 10), aroundRange(slider, 10), chance(50)});
            }
            slider->setRanges(ranges);
            return QStringLiteral("%1 ranges on %2").arg(ranges.size()).arg(describe(slider));
        }
        // There are four names. A name already on the slider is removed and a free one is added,
        // so the thumbs made here come and go instead of piling up.
        const QString name = QStringLiteral("monkey%1").arg(pick(4));
        if (slider->thumbByName(name)) {
            slider->removeThumb(name);
            return QStringLiteral("remove thumb %1 from %2").arg(name, describe(slider));
        }
        KestSliderThumb *thumb = slider->addThumb(name);
        thumb->setName(name);
        // The value may lie up to 5 outside the slider. The new thumb should pull it back inside,
        // since checkThumbs() lets no thumb without limits of its own stay out.
        thumb->setValue(aroundRange(slider, 5));
        thumb->show();
        // Another thumb may be checked already; checkThumbs() then expects the earlier one to have
        // been unchecked.
        if (chance(30))
            thumb->setChecked(true);
        return QStringLiteral("add thumb %1 to %2 at %3").arg(name, describe(slider)).arg(thumb->value());
    }

    // The calls that are no properties: thumb limits and switches, stick correction,
    // timeline bounds, lamps.
    QString call()
    {
        // Sorts the present widgets by type on each call, as thumbs come and go between steps.
        QList<KestSliderThumb *> thumbs;
        QList<KestSlider *> sliders;
        QList<KestTimelineSlider *> timelines;
        QList<QLedMatrix *> matrices;
        for (QWidget *widget : everyWidget()) {
            if (auto *thumb = qobject_cast<KestSliderThumb *>(widget)) {
                // The default thumb follows the slider's value only while it has no limits of its own.
                if (qobject_cast<KestSlider *>(thumb->parentWidget())->defaultThumb() != thumb)
                    thumbs.append(thumb);
            } else if (auto *matrix = qobject_cast<QLedMatrix *>(widget)) {
                matrices.append(matrix);
            } else if (auto *slider = qobject_cast<KestSlider *>(widget)) {
                // A timeline is a KestSlider as well and goes into both lists, so the stick
                // settings below reach it too.
                sliders.append(slider);
                if (auto *timeline = qobject_cast<KestTimelineSlider *>(widget))
                    timelines.append(timeline);
            }
        }
        switch (pick(4)) {
        case 0: {
            KestSliderThumb *thumb = thumbs.at(pick(thumbs.size()));
            const auto *slider = static_cast<const QAbstractSlider *>(thumb->parentWidget());
            switch (pick(5)) {
            case 0:
                // INT_MIN stands for no lower limit, as INT_MAX does for no upper one below. Half
                // of the calls therefore lift a limit, so that hasOwnRange() can turn false again
                // and the range check applies once more.
                thumb->setMinimum(chance(50) ? INT_MIN : aroundRange(slider, 20));
                break;
            case 1:
                thumb->setMaximum(chance(50) ? INT_MAX : aroundRange(slider, 20));
                break;
            case 2:
                thumb->setIsPositionable(chance(50));
                break;
            case 3:
                thumb->setIsMovableByKeyboard(chance(50));
                break;
            default:
                thumb->setIsMovableByMouseWheel(chance(50));
                break;
            }
            return QStringLiteral("thumb %1: limits [%2, %3]").arg(thumb->name()).arg(thumb->minimum()).arg(thumb->maximum());
        }
        case 1: {
            KestSlider *slider = sliders.at(pick(sliders.size()));
            slider->setStickEnable(chance(50));
            // Covers no distance, a negative one and one so large that adding it to a position in
            // int would overflow.
            slider->setStickDistance(oneOf({0, 20, between(-100, 2000), INT_MAX}));
            if (chance(20))
                slider->updateBackground();
            return QStringLiteral("stick correction on %1").arg(describe(slider));
        }
        case 2: {
            KestTimelineSlider *timeline = timelines.at(pick(timelines.size()));
            switch (pick(5)) {
            case 0:
                timeline->setBoundingMode(chance(50) ? KestTimelineSlider::ScaleToBounds : KestTimelineSlider::LimitToBounds);
                break;
            case 1:
                timeline->removeBoundRange();
                break;
            case 2:
                timeline->reset();
                // Until the value leaves 0, check() excuses this timeline's default thumb from
                // matching it.
                m_resetTimeline = timeline;
                break;
            case 3:
                // Neither end is sorted, so the left bound may come after the right one; the same
                // goes for the time range below.
                timeline->setBoundRange(galleryTime(timeline, randomLongLong()), galleryTime(timeline, randomLongLong()));
                break;
            default:
                timeline->setTimeRange(galleryTime(timeline, randomLongLong()), galleryTime(timeline, randomLongLong()));
                break;
            }
            return QStringLiteral("timeline %1: times [%2, %3], bounds [%4, %5]")
                .arg(describe(timeline))
                .arg(timeline->startTime())
                .arg(timeline->endTime())
                .arg(timeline->leftBound())
                .arg(timeline->rightBound());
        }
        default: {
            QLedMatrix *matrix = matrices.at(pick(matrices.size()));
            const int rows = matrix->rowCount();
            const int columns = matrix->columnCount();
            if (chance(10)) {
                matrix->clear();
            } else if (chance(20)) {
                // The outer index is the column, the inner one the row. Columns can be too few or
                // too many by up to two and each has a length of its own, so the map seldom fits
                // the grid.
                QVector<QVector<uint>> map(between(0, columns + 2));
                for (QVector<uint> &column : map)
                    column.fill(m_rng.generate(), between(0, rows + 2));
                matrix->setColorMap(map);
            } else {
                // Goes two past the grid on each side: with 5 rows, the row runs from -2 to 6, and
                // -2, -1, 5 and 6 are outside.
                matrix->setColorAt(between(-2, rows + 1), between(-2, columns + 1), m_rng.generate());
            }
            return QStringLiteral("lamps of %1").arg(describe(matrix));
        }
        }
    }

    // Plays on a stack of the monkey's own. The gallery's undo page has another, which
    // checkUndoPage() looks at.
    QString undoStep() { return m_undo.step(); }

    // After each step: ticks the page timers, closes a pop-up now and then, and delivers
    // what the step posted (repaints, deferred deletions).
    void settle()
    {
        for (QTimer *timer : qAsConst(m_pageTimers)) {
            // A timer that was deleted leaves a null pointer, and one that is stopped must not
            // tick, as the page has paused.
            if (!timer || !timer->isActive())
                continue;
            // Repeated at each step, because the gallery may start the timer with its own interval
            // again.
            if (timer->interval() != ParkedInterval)
                timer->setInterval(ParkedInterval);
            // Emits timeout() as if the interval had run out, in about three of ten steps. The
            // page moves on by steps, not by the clock.
            if (chance(30))
                QMetaObject::invokeMethod(timer, "timeout");
        }
        // A value other than 0 shows that the slider has changed since reset(), so its default
        // thumb has to follow again.
        if (m_resetTimeline && m_resetTimeline->value() != 0)
            m_resetTimeline = nullptr;
        if (QWidget *popup = QApplication::activePopupWidget()) {
            // A pop-up lives for at most seven steps, as the counter then passes 6, and may go
            // earlier with a chance of 15 in 100 at each. Without this, it would keep taking the
            // input meant for the rest of the gallery.
            if (++m_popupSteps > 6 || chance(15)) {
                popup->close();
                m_popupSteps = 0;
            }
        } else {
            m_popupSteps = 0;
        }
        QCoreApplication::processEvents();
        // processEvents() does not deliver deferred deletions when no event loop is running, so
        // objects passed to deleteLater() would pile up over the whole run without this call.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Takes the numbers as text, so that one message serves integers, doubles and times.
    static QString outOfRange(const QWidget *widget, const QString &value, const QString &low, const QString &high)
    {
        return QStringLiteral("%1: value %2 outside [%3, %4]").arg(describe(widget), value, low, high);
    }

    // The casts are tried in turn, not as alternatives: a KestSlider passes the general slider
    // test first and then has its thumbs checked. Plain Qt sliders and spin boxes in the gallery
    // are held to their ranges too.
    static QString checkWidget(QWidget *widget, const KestSlider *lagging)
    {
        if (auto *slider = qobject_cast<QAbstractSlider *>(widget)) {
            if (slider->value() < slider->minimum() || slider->value() > slider->maximum()) {
                return outOfRange(widget, QString::number(slider->value()), QString::number(slider->minimum()),
                                  QString::number(slider->maximum()));
            }
        }
        if (auto *spin = qobject_cast<QSpinBox *>(widget)) {
            if (spin->value() < spin->minimum() || spin->value() > spin->maximum()) {
                return outOfRange(widget, QString::number(spin->value()), QString::number(spin->minimum()),
                                  QString::number(spin->maximum()));
            }
        }
        if (auto *spin = qobject_cast<QDoubleSpinBox *>(widget)) {
            if (spin->value() < spin->minimum() || spin->value() > spin->maximum()) {
                return outOfRange(widget, QString::number(spin->value()), QString::number(spin->minimum()),
                                  QString::number(spin->maximum()));
            }
        }
        if (auto *edit = qobject_cast<KestTimeEdit *>(widget)) {
            const QTime time = edit->time();
            if (!time.isValid() || time < edit->minimumTime() || time > edit->maximumTime()) {
                return outOfRange(widget, time.toString(Qt::ISODateWithMs), edit->minimumTime().toString(Qt::ISODateWithMs),
                                  edit->maximumTime().toString(Qt::ISODateWithMs));
            }
        }
        // slider == lagging is true for the timeline that was last reset, as long as settle() has
        // not let it go.
        if (auto *slider = qobject_cast<KestSlider *>(widget))
            return checkThumbs(slider, slider == lagging);
        if (auto *matrix = qobject_cast<QLedMatrix *>(widget))
            return checkLamps(matrix);
        return QString();
    }

    // A thumb starts to count as limited when either end differs from the int limits; the value it
    // may take is then no longer tied to the slider's range.
    static bool hasOwnRange(const KestSliderThumb *thumb)
    {
        return thumb->minimum() != INT_MIN || thumb->maximum() != INT_MAX;
    }

    static QString checkThumbs(KestSlider *slider, bool defaultThumbLags)
    {
        KestSliderThumb *checked = nullptr;
        // Direct children alone, so thumbs of a slider nested deeper would not be mixed in.
        for (KestSliderThumb *thumb : slider->findChildren<KestSliderThumb *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (thumb->isChecked()) {
                if (checked)
                    return QStringLiteral("%1: thumbs %2 and %3 both checked").arg(describe(slider), checked->name(), thumb->name());
                checked = thumb;
            }
            // The far edge wraps past INT_MAX when the geometry overflows; a thumb that a
            // style sheet shrinks to 0 px is empty but sound, so the edges are compared
            // in 64 bits rather than asking QRect::isValid().
            const QRect place = thumb->geometry();
            // At x = INT_MAX with a width of 10 the right edge wraps to INT_MIN + 8, far below the
            // left one, and is reported. A thumb 0 wide at x = 5 has its right edge at 4, and 4 +
            // 1 is not below 5, so it passes.
            if (qint64(place.right()) + 1 < place.left() || qint64(place.bottom()) + 1 < place.top())
                return QStringLiteral("%1: thumb %2 placed at %3,%4, where its geometry overflows")
                    .arg(describe(slider), thumb->name())
                    .arg(thumb->x())
                    .arg(thumb->y());
            if (!hasOwnRange(thumb) && (thumb->value() < slider->minimum() || thumb->value() > slider->maximum())) {
                return QStringLiteral("%1: thumb %2 at %3, outside [%4, %5]")
                    .arg(describe(slider), thumb->name())
                    .arg(thumb->value())
                    .arg(slider->minimum())
                    .arg(slider->maximum());
            }
        }
        // Works in one direction: a checked thumb must be the selected one, while a selected thumb
        // that is not checked is accepted.
        if (checked && slider->selectedThumb() != checked)
            return QStringLiteral("%1: thumb %2 checked but not selected").arg(describe(slider), checked->name());
        const KestSliderThumb *defaultThumb = slider->defaultThumb();
        // The default thumb mirrors the slider's value, except on a timeline just reset or while
        // the thumb has limits of its own.
        if (defaultThumb && !defaultThumbLags && !hasOwnRange(defaultThumb) && defaultThumb->value() != slider->value()) {
            return QStringLiteral("%1: default thumb at %2, slider at %3")
                .arg(describe(slider))
                .arg(defaultThumb->value())
                .arg(slider->value());
        }
        return QString();
    }

    // Every lamp of the grid has a colour and no other: reading inside is silent, reading
    // just outside warns.
    static QString checkLamps(const QLedMatrix *matrix)
    {
        // Compares counts because the tally runs over the whole test and is not reset between
        // checks.
        const int before = messages.ledOutOfRange;
        for (int row = 0; row < matrix->rowCount(); ++row) {
            for (int column = 0; column < matrix->columnCount(); ++column)
                matrix->colorAt(row, column);
        }
        if (messages.ledOutOfRange != before)
            return QStringLiteral("%1: a lamp inside the %2 x %3 grid is missing").arg(describe(matrix)).arg(matrix->rowCount()).arg(matrix->columnCount());
        // One read just below the last row and one just right of the last column. On a 0 × 0 grid
        // both are (0, 0), which is outside, so two warnings are due there as well.
        matrix->colorAt(matrix->rowCount(), 0);
        matrix->colorAt(0, matrix->columnCount());
        if (messages.ledOutOfRange != before + 2)
            return QStringLiteral("%1: a lamp outside the %2 x %3 grid exists").arg(describe(matrix)).arg(matrix->rowCount()).arg(matrix->columnCount());
        return QString();
    }

    // The undo page's buttons follow its stack.
    QString checkUndoPage() const
    {
        // The page and one of its buttons share the name "undo", so the page is looked up first
        // and the buttons are searched for inside it.
        const QWidget *page = m_window->findChild<QWidget *>(QStringLiteral("undo"));
        const auto *stack = page ? page->findChild<KestUndoStack *>(QStringLiteral("undoStack")) : nullptr;
        const auto *undo = page ? page->findChild<QPushButton *>(QStringLiteral("undo")) : nullptr;
        const auto *redo = page ? page->findChild<QPushButton *>(QStringLiteral("redo")) : nullptr;
        // A renamed button is reported as a failure; otherwise the comparison below would silently
        // stop taking place.
        if (!stack || !undo || !redo)
            return QStringLiteral("undo page: its stack or buttons are missing");
        if (undo->isEnabled() != stack->canUndo() || redo->isEnabled() != stack->canRedo()) {
            return QStringLiteral("undo page: undo button %1, redo button %2; stack canUndo %3, canRedo %4")
                .arg(undo->isEnabled())
                .arg(redo->isEnabled())
                .arg(stack->canUndo())
                .arg(stack->canRedo());
        }
        return QString();
    }

    // Must stay above m_undo, which keeps a reference to it and is set up in the order of
    // declaration.
    QRandomGenerator m_rng;
    // Owned by run(), which has to keep it alive as long as the monkey is in use.
    GalleryWindow *m_window;
    QString m_demoSheet;
    UndoMonkey m_undo;
    QVector<QPointer<QTimer>> m_pageTimers;
    // reset() moves a timeline to 0 without a signal, so its default thumb stays where it
    // was until the value changes again.
    QPointer<KestTimelineSlider> m_resetTimeline;
    // Steps for which a pop-up has been open without a break, counted by settle().
    int m_popupSteps = 0;
};

} // namespace

class tst_Monkey : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void run_data();
    void run();

private:
    // Modal dialogs and menus run event loops of their own: this closes them from inside.
    QTimer m_guard;
    int m_modalsClosed = 0;
};

void tst_Monkey::initTestCase()
{
    messages.previous = qInstallMessageHandler(tallyMessage);
    // An interval of 0 fires on each pass of any event loop, nested ones included. A dialog's
    // exec() inside a step would otherwise not return, since no later step could close it.
    m_guard.setInterval(0);
    connect(&m_guard, &QTimer::timeout, this, [this] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            // A dialog is rejected, so the code that opened it gets the answer Cancel; other modal
            // windows are just closed.
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
            else
                modal->close();
            ++m_modalsClosed;
        }
        // Pop-ups other than menus are left to settle(), which keeps them open for a few steps so
        // they receive input.
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget()))
            menu->close();
    });
    m_guard.start();
}

void tst_Monkey::cleanupTestCase()
{
    m_guard.stop();
    qInstallMessageHandler(messages.previous);
    // The counts cover all seeds together, as neither is reset between the data rows.
    qInfo("monkey: %d Qt warnings dropped, %d modal windows closed", messages.dropped, m_modalsClosed);
}

void tst_Monkey::run_data()
{
    QTest::addColumn<quint32>("seed");
    bool replay = false;
    // replay becomes true only for a value that parses as an integer; anything else runs the
    // default seeds.
    const int seed = qEnvironmentVariableIntValue("KEST_MONKEY_SEED", &replay);
    if (replay) {
        QTest::newRow("replay") << quint32(seed);
        return;
    }
    for (quint32 s : DefaultSeeds)
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(s))) << s;
}

void tst_Monkey::run()
{
    QFETCH(quint32, seed);
    const int steps = envInt("KEST_MONKEY_STEPS", DefaultSteps);
    // At least 1, since the interval is the divisor in the step loop.
    const int checkInterval = qMax(1, envInt("KEST_MONKEY_CHECK_EVERY", DefaultCheckInterval));
    const bool trace = envInt("KEST_MONKEY_TRACE", 0) != 0;
    // Logged at the start, so the seed is known even when the run crashes or hangs and no failure
    // message appears.
    qInfo("monkey: seed %u, %d steps (replay: KEST_MONKEY_SEED=%u)", seed, steps, seed);

    QFile sheetFile(QStringLiteral(KEST_GALLERY_STYLE_SHEET));
    QVERIFY(sheetFile.open(QIODevice::ReadOnly));
    const QString demoSheet = QString::fromUtf8(sheetFile.readAll());
    // Set before the window is built, so the widgets are made and polished under the sheet the
    // gallery normally uses.
    qApp->setStyleSheet(demoSheet);

    auto window = std::make_unique<GalleryWindow>();
    QVERIFY(KestTest::showAndWait(window.get()));
    // The one exported widget without a page.
    window->editStyleSheet();
    auto *editor = window->findChild<KestRuntimeStylesheetEditor *>();
    QVERIFY(editor);
    // Loading and saving would act on whatever the typing left in the file name field,
    // and browsing opens a modal file dialog.
    for (const char *name : {"browseFile", "loadFromFile", "saveToFile"}) {
        auto *button = editor->findChild<QPushButton *>(QLatin1String(name));
        QVERIFY2(button, name);
        // The monkey does not switch them on again, as "enabled" is not among InheritedProperties.
        button->setEnabled(false);
    }
    window->activateWindow();
    // Key events and focus changes depend on an active window, so the first step waits for it.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));

    // Makes sure that each exported class has an instance before the run, so a widget newly
    // exported but not placed in the gallery is noticed. inherits() accepts derived classes too.
    for (const KestTest::ExportedClass &exported : KestTest::ExportedClasses) {
        bool found = false;
        for (QWidget *widget : QApplication::allWidgets())
            found = found || widget->inherits(exported.className);
        QVERIFY2(found, exported.className);
    }

    Monkey monkey(seed, window.get(), demoSheet);
    for (int step = 1; step <= steps; ++step) {
        const QString done = monkey.step();
        if (trace)
            qInfo("monkey: seed %u, step %d: %s", seed, step, qPrintable(done));
        // The last step is checked even when the count is no multiple of the interval: with 120
        // steps, at 50, 100 and 120.
        if (step % checkInterval == 0 || step == steps) {
            const QString problem = monkey.check();
            // The replay command stops at the failing step and checks after each one, so it shows
            // the first step at which the fault can be seen, up to one interval earlier.
            QVERIFY2(problem.isEmpty(),
                     qPrintable(QStringLiteral("seed %1, found at step %2 (replay: KEST_MONKEY_SEED=%1 "
                                               "KEST_MONKEY_STEPS=%2 KEST_MONKEY_CHECK_EVERY=1): %3")
                                    .arg(seed)
                                    .arg(step)
                                    .arg(problem)));
        }
    }
    // Runs after the final check, as it destroys the stack which that check reads.
    const QString undo = monkey.finish();
    QVERIFY2(undo.isEmpty(), qPrintable(QStringLiteral("seed %1, at the end: %2").arg(seed).arg(undo)));

    // The window goes first, then the sheet, so no widgets are restyled on the way out, and
    // pending deletions are carried out last. The next seed then starts without leftovers of this
    // one.
    window.reset();
    qApp->setStyleSheet(QString());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QTEST_MAIN(tst_Monkey)
#include "tst_monkey.moc"
