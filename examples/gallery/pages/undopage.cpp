/*
 * Runs an editor for a list of coloured items whose edits can be undone, redone and grouped into
 * nested transactions. Adding, recolouring or removing goes through edit(), which changes m_items,
 * pushes an EditCommand and files the command's name in the last entry of m_levels. The stack's
 * undo and redo come back through EditCommand to change(), with before and after swapped for undo.
 * m_levels has to move in step with the stack, because the history lists are drawn from it while
 * the Undo and Redo buttons ask the stack itself.
 */
#include "undopage.h"

#include "pagewidgets.h"
#include "signallog.h"

#include <KestUndoStack.h>

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QUndoCommand>
#include <QVBoxLayout>

namespace {

struct Swatch
{
    const char *name;
    const char *rgb;
};

// Added items take these in turn; recolouring moves an item to the next one.
constexpr Swatch Palette[] = {
    {"Teal", "#2a9d8f"}, {"Saffron", "#e9c46a"}, {"Burnt orange", "#e76f51"},
    {"Slate blue", "#5b6ee1"}, {"Moss", "#6a994e"}, {"Plum", "#8e5572"},
};
constexpr int PaletteSize = int(sizeof(Palette) / sizeof(Palette[0]));

// Gives the position of the colour in Palette, or -1 when no swatch matches exactly.
int paletteIndex(const QColor &colour)
{
    for (int i = 0; i < PaletteSize; ++i) {
        if (QColor(QLatin1String(Palette[i].rgb)) == colour)
            return i;
    }
    return -1;
}

QString colourName(const QColor &colour)
{
    const int index = paletteIndex(colour);
    // A colour outside the palette has no name, so its #rrggbb form is shown.
    return index < 0 ? colour.name() : QObject::tr(Palette[index].name);
}

QIcon swatchIcon(const QColor &colour)
{
    // A new pixmap holds undefined pixels until fill() paints it.
    QPixmap pixmap(14, 14);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

QListWidget *historyList(const QString &objectName)
{
    auto *list = new QListWidget;
    list->setObjectName(objectName);
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->setFocusPolicy(Qt::NoFocus);
    return list;
}

QPushButton *button(const QString &text, const QString &objectName)
{
    auto *push = new QPushButton(text);
    push->setObjectName(objectName);
    return push;
}

} // namespace

// Keeps its own copies of the item before and after, so it can replay the edit whatever happens to
// the list later. The row is a plain index: it fits only because commands are undone and redone in
// stack order, which brings the list back to the state the edit met or left.
class UndoPage::EditCommand : public QUndoCommand
{
public:
    EditCommand(UndoPage *page, int row, const std::optional<Item> &before, const std::optional<Item> &after,
                const QString &text)
        : QUndoCommand(text)
        , m_page(page)
        , m_row(row)
        , m_before(before)
        , m_after(after)
    {
    }

    // For an addition this turns "nothing to item" into "item to nothing", which change() carries
    // out as a removal.
    void undo() override { m_page->change(m_row, m_after, m_before); }
    void redo() override { m_page->change(m_row, m_before, m_after); }

private:
    UndoPage *m_page;
    int m_row;
    std::optional<Item> m_before;
    std::optional<Item> m_after;
};

// m_levels starts with one empty level, the one outside any transaction. Commit and rollback
// refuse to remove it, so m_levels.last() is valid throughout. Most widgets are created without a
// parent and get one when their layouts are installed.
UndoPage::UndoPage(SignalLog *log, QWidget *parent)
    : QWidget(parent)
    , m_stack(new KestUndoStack(this))
    , m_levels(1)
    , m_itemList(new QListWidget)
    , m_undoList(historyList(QStringLiteral("undoHistory")))
    , m_redoList(historyList(QStringLiteral("redoHistory")))
    , m_depth(new QLabel)
    , m_recolour(button(tr("Recolour"), QStringLiteral("recolourItem")))
    , m_remove(button(tr("Remove"), QStringLiteral("removeItem")))
    , m_undo(button(tr("Undo"), QStringLiteral("undo")))
    , m_redo(button(tr("Redo"), QStringLiteral("redo")))
    , m_commit(button(tr("Commit"), QStringLiteral("commitTransaction")))
    , m_rollback(button(tr("Rollback"), QStringLiteral("rollbackTransaction")))
{
    // The stack has no signals for the log to show.
    Q_UNUSED(log)
    m_stack->setObjectName(QStringLiteral("undoStack"));
    m_itemList->setObjectName(QStringLiteral("itemList"));
    m_depth->setObjectName(QStringLiteral("transactionDepth"));
    QPushButton *add = button(tr("Add"), QStringLiteral("addItem"));
    QPushButton *start = button(tr("Start transaction"), QStringLiteral("startTransaction"));

    connect(add, &QPushButton::clicked, this, &UndoPage::addItem);
    connect(m_recolour, &QPushButton::clicked, this, &UndoPage::recolourItem);
    connect(m_remove, &QPushButton::clicked, this, &UndoPage::removeItem);
    connect(m_undo, &QPushButton::clicked, this, &UndoPage::undo);
    connect(m_redo, &QPushButton::clicked, this, &UndoPage::redo);
    connect(start, &QPushButton::clicked, this, &UndoPage::startTransaction);
    connect(m_commit, &QPushButton::clicked, this, &UndoPage::commitTransaction);
    connect(m_rollback, &QPushButton::clicked, this, &UndoPage::rollbackTransaction);
    connect(m_itemList, &QListWidget::currentRowChanged, this, &UndoPage::refreshButtons);

    auto *editor = new QGroupBox(tr("Coloured items"));
    auto *editButtons = new QHBoxLayout;
    for (QPushButton *push : {add, m_recolour, m_remove})
        editButtons->addWidget(push);
    editButtons->addStretch(1);
    auto *editorLayout = new QVBoxLayout(editor);
    editorLayout->addWidget(m_itemList);
    editorLayout->addLayout(editButtons);

    auto *history = new QGroupBox(tr("History"));
    auto *historyButtons = new QHBoxLayout;
    for (QPushButton *push : {m_undo, m_redo, start, m_commit, m_rollback})
        historyButtons->addWidget(push);
    historyButtons->addStretch(1);
    auto *lists = new QGridLayout;
    lists->addWidget(new QLabel(tr("Undo (newest last)")), 0, 0);
    lists->addWidget(new QLabel(tr("Redo (next last)")), 0, 1);
    lists->addWidget(m_undoList, 1, 0);
    lists->addWidget(m_redoList, 1, 1);
    auto *historyLayout = new QVBoxLayout(history);
    historyLayout->addLayout(historyButtons);
    historyLayout->addWidget(m_depth);
    historyLayout->addLayout(lists);

    auto *columns = new QHBoxLayout;
    columns->addWidget(editor, 2);
    columns->addWidget(history, 3);
    auto *page = new QVBoxLayout(this);
    page->addWidget(wrappedLabel(
        tr("Each edit is carried out, then pushed to a KestUndoStack as a command that can undo "
           "and redo it. Inside a transaction, undo stops at its start; a commit makes its edits "
           "one step, a rollback undoes them all. Transactions nest.")));
    page->addLayout(columns, 1);

    // A history to start from: every edit undoable, the last one undone.
    for (int i = 0; i < 3; ++i)
        addItem();
    // The actions work on the current row, so it is set before each. Row 1 is Item 2, which goes
    // from Saffron to Burnt orange; row 2 is Item 3, removed and brought back. The undo list then
    // starts with four names and the redo list with one.
    m_itemList->setCurrentRow(1);
    recolourItem();
    m_itemList->setCurrentRow(2);
    removeItem();
    undo();
    m_itemList->setCurrentRow(0);
}

void UndoPage::change(int row, const std::optional<Item> &from, const std::optional<Item> &to)
{
    // Only the presence of an item in from counts; its value is not compared. The row must exist,
    // except that an insertion may use the size of the list, which appends.
    if (from && to)
        m_items[row] = *to;
    else if (to)
        m_items.insert(row, *to);
    else if (from)
        m_items.remove(row);
}

void UndoPage::edit(int row, const std::optional<Item> &before, const std::optional<Item> &after,
                    const QString &text)
{
    change(row, before, after);
    m_stack->push(new EditCommand(this, row, before, after, text));
    Level &level = m_levels.last();
    level.undo.append(text);
    // A new command drops what could be redone, as the stack does.
    level.redo.clear();
    refresh();
}

void UndoPage::addItem()
{
    // The swatch is picked before m_added goes up: Item 1 gets swatch 0, Teal, and Item 7 wraps to
    // 6 % 6 = 0, Teal again. m_added never goes down, so undoing an addition does not free its
    // number.
    const Swatch &swatch = Palette[m_added % PaletteSize];
    const Item item{tr("Item %1").arg(++m_added), QColor(QLatin1String(swatch.rgb))};
    edit(m_items.size(), std::nullopt, item, tr("Add %1").arg(item.name));
    // refresh() has kept the former row current, so the new item is selected only now.
    m_itemList->setCurrentRow(m_items.size() - 1);
}

void UndoPage::recolourItem()
{
    const int row = m_itemList->currentRow();
    if (row < 0)
        return;
    Item after = m_items.at(row);
    // Plum at 5 moves on to (5 + 1) % 6 = 0, Teal. A colour outside the palette gives -1 and lands
    // on 0 as well.
    after.colour = QColor(QLatin1String(Palette[(paletteIndex(after.colour) + 1) % PaletteSize].rgb));
    edit(row, m_items.at(row), after, tr("Recolour %1 to %2").arg(after.name, colourName(after.colour)));
}

void UndoPage::removeItem()
{
    const int row = m_itemList->currentRow();
    if (row < 0)
        return;
    // The item is copied into a temporary optional and the text is built before edit() runs, so
    // both outlast the removal of the row.
    edit(row, m_items.at(row), std::nullopt, tr("Remove %1").arg(m_items.at(row).name));
}

void UndoPage::undo()
{
    // takeLast() below needs a non-empty list, which holds as long as the level has one name for
    // each step the stack can undo.
    if (!m_stack->canUndo())
        return;
    Level &level = m_levels.last();
    // Undoing B and then A leaves the redo names as B, A; redo() takes from the end, so A comes
    // back first.
    level.redo.append(level.undo.takeLast());
    m_stack->undo();
    refresh();
}

void UndoPage::redo()
{
    if (!m_stack->canRedo())
        return;
    Level &level = m_levels.last();
    level.undo.append(level.redo.takeLast());
    m_stack->redo();
    refresh();
}

void UndoPage::startTransaction()
{
    m_stack->startTransaction();
    // Names filed from here on stay apart from the enclosing level's until a commit merges them.
    m_levels.append(Level());
    refresh();
}

void UndoPage::commitTransaction()
{
    if (m_levels.size() < 2)
        return;
    m_stack->commitTransaction();
    const Level closed = m_levels.takeLast();
    // An empty transaction records nothing; undone edits inside it are gone.
    if (!closed.undo.isEmpty()) {
        Level &level = m_levels.last();
        // The closed level shrinks to one name, matching the single step the stack now has: "Add
        // Item 4" and "Remove Item 1" become "Transaction: Add Item 4, Remove Item 1".
        level.undo.append(tr("Transaction: %1").arg(closed.undo.join(QLatin1String(", "))));
        level.redo.clear();
    }
    refresh();
}

void UndoPage::rollbackTransaction()
{
    if (m_levels.size() < 2)
        return;
    // Both lists of the level are dropped, and those of the enclosing level stay as they were.
    m_levels.removeLast();
    m_stack->rollbackTransaction();
    refresh();
}

void UndoPage::refresh()
{
    const int current = m_itemList->currentRow();
    {
        // Clearing and refilling would emit currentRowChanged and run refreshButtons() halfway; it
        // runs once at the end instead.
        const QSignalBlocker blocker(m_itemList);
        m_itemList->clear();
        for (const Item &item : qAsConst(m_items))
            new QListWidgetItem(swatchIcon(item.colour),
                                tr("%1 (%2)").arg(item.name, colourName(item.colour)), m_itemList);
        // The row number is kept, not the item. After removing the last of three items, min(2, 1)
        // selects row 1; an empty list gives -1, no current row.
        m_itemList->setCurrentRow(qMin(current, m_itemList->count() - 1));
    }

    // Open transactions are indented under the level they will commit into.
    m_undoList->clear();
    m_redoList->clear();
    for (int depth = 0; depth < m_levels.size(); ++depth) {
        const QString indent(depth * 4, QLatin1Char(' '));
        if (depth > 0) {
            // The heading sits one step left of its names: at depth 2 the indent is 8 spaces, and
            // mid(4) leaves 4.
            const QString opened = indent.mid(4) + tr("[transaction %1]").arg(depth);
            m_undoList->addItem(opened);
            m_redoList->addItem(opened);
        }
        for (const QString &text : m_levels.at(depth).undo)
            m_undoList->addItem(indent + text);
        for (const QString &text : m_levels.at(depth).redo)
            m_redoList->addItem(indent + text);
    }
    m_depth->setText(tr("Transaction depth: %1").arg(m_levels.size() - 1));
    refreshButtons();
}

// Also runs whenever the current row changes, since Recolour and Remove act on that row. Commit
// and Rollback use the same condition that their slots check.
void UndoPage::refreshButtons()
{
    const bool selected = m_itemList->currentRow() >= 0;
    m_recolour->setEnabled(selected);
    m_remove->setEnabled(selected);
    m_undo->setEnabled(m_stack->canUndo());
    m_redo->setEnabled(m_stack->canRedo());
    m_commit->setEnabled(m_levels.size() > 1);
    m_rollback->setEnabled(m_levels.size() > 1);
}
