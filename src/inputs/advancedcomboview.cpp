#include "advancedcomboview_p.h"

#include "KestComboBox.h"

#include <QAbstractItemDelegate>
#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>
#include <QStyleOptionComboBox>
#include <QStyleOptionMenuItem>
#include <QTimer>

namespace {

// Lays the view's items out again when it dies, one event-loop pass after a
// font or style change, once the change has reached every item.
class Helper : public QObject
{
    Q_OBJECT

public:
    explicit Helper(QListView *view)
        : QObject(view)
        , m_view(view)
    {
    }

    ~Helper() override
    {
        if (m_view)
            m_view->setFlow(QListView::TopToBottom);
    }

    // A view in its destructor deletes its children while a QPointer to it is
    // still set: the view detaches its helpers first.
    void detach() { m_view = nullptr; }

private:
    QListView *m_view;
};

} // namespace

AdvancedComboView::AdvancedComboView(KestComboBox *combo, bool wide)
    : m_combo(combo)
    , m_wide(wide)
{
    if (m_wide)
        setTextElideMode(Qt::ElideNone);
}

AdvancedComboView::~AdvancedComboView()
{
    for (Helper *helper : findChildren<Helper *>(QString(), Qt::FindDirectChildrenOnly))
        helper->detach();
}

void AdvancedComboView::paintEvent(QPaintEvent *event)
{
    if (m_combo) {
        QStyleOptionComboBox comboOption;
        comboOption.initFrom(m_combo);
        comboOption.editable = m_combo->isEditable();
        QStyle *style = m_combo->style();
        if (style->styleHint(QStyle::SH_ComboBox_Popup, &comboOption, m_combo)) {
            QStyleOptionMenuItem menuOption;
            menuOption.initFrom(this);
            menuOption.palette = palette();
            menuOption.state = QStyle::State_None;
            menuOption.checkType = QStyleOptionMenuItem::NotCheckable;
            menuOption.menuRect = event->rect();
            menuOption.maxIconWidth = 0;
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
            menuOption.reservedShortcutWidth = 0;
#else
            menuOption.tabWidth = 0;
#endif
            // Closed before the list paints: a device takes one painter at a time.
            QPainter painter(viewport());
            style->drawControl(QStyle::CE_MenuEmptyArea, &menuOption, &painter, this);
        }
    }
    QListView::paintEvent(event);
}

void AdvancedComboView::resizeEvent(QResizeEvent *event)
{
    resizeContents(viewport()->width(), contentsSize().height());
    QListView::resizeEvent(event);
    if (m_wide && m_combo) {
        prepareItems();
        // A menu-like pop-up keeps its scroll bar off and scrolls with arrows; a
        // bar never laid out still has a default width, so take the one it will get.
        const QScrollBar *bar = verticalScrollBar();
        const bool barShown = verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff && bar->maximum() != 0;
        // The pop-up container honours this minimum.
        setMinimumWidth(m_items.widest + (barShown ? bar->sizeHint().width() : 0));
    }
}

void AdvancedComboView::prepareItems()
{
    if (!m_combo)
        return;
    if (model() != m_items.model) {
        for (const QMetaObject::Connection &connection : qAsConst(m_modelConnections))
            disconnect(connection);
        m_modelConnections.clear();
        m_items.model = model();
        m_items.measured = false;
        if (QAbstractItemModel *items = model()) {
            const auto forget = [this] { forgetItems(); };
            m_modelConnections = {
                connect(items, &QAbstractItemModel::dataChanged, this, forget),
                connect(items, &QAbstractItemModel::layoutChanged, this, forget),
                connect(items, &QAbstractItemModel::modelReset, this, forget),
                connect(items, &QAbstractItemModel::rowsInserted, this, forget),
                connect(items, &QAbstractItemModel::rowsRemoved, this, forget),
                connect(items, &QAbstractItemModel::rowsMoved, this, forget),
                connect(items, &QAbstractItemModel::columnsInserted, this, forget),
                connect(items, &QAbstractItemModel::columnsRemoved, this, forget),
                connect(items, &QAbstractItemModel::columnsMoved, this, forget),
            };
        }
    }
    // The items are drawn in the combo box's font (see viewOptions() and initViewItemOption()).
    const int column = m_combo->modelColumn();
    const QFont font = m_combo->font();
    if (!m_items.measured || m_items.root != rootIndex() || m_items.column != column
        || m_items.delegate != itemDelegate() || m_items.font != font || m_items.iconSize != iconSize()) {
        if (m_items.delegate != itemDelegate()) {
            disconnect(m_delegateConnection);
            m_items.delegate = itemDelegate();
            if (m_items.delegate)
                m_delegateConnection = connect(m_items.delegate, &QAbstractItemDelegate::sizeHintChanged, this,
                                               [this] { forgetItems(); });
        }
        m_items.root = rootIndex();
        m_items.column = column;
        m_items.font = font;
        m_items.iconSize = iconSize();
        measureItems();
        setUniformItemSizes(m_items.sameHeights && oneHeightFits());
        // The rows' positions may be stale however the flag ends up.
        scheduleDelayedItemsLayout();
    } else if (uniformItemSizes() != (m_items.sameHeights && oneHeightFits())) {
        setUniformItemSizes(!uniformItemSizes());
        scheduleDelayedItemsLayout();
    }
}

void AdvancedComboView::doItemsLayout()
{
    // Whatever asked for this layout (a new flow, a row's own delegate) may have
    // ended what let the rows share one height.
    if (uniformItemSizes() && !oneHeightFits())
        setUniformItemSizes(false);
    QListView::doItemsLayout();
}

// One pass over the rows, asking each what the list asks it when laying out:
// sizeHintForColumn()'s widest width, and whether every row is as high as the others.
void AdvancedComboView::measureItems()
{
    m_items.measured = true;
    m_items.widest = -1;
    m_items.sameHeights = false;
    const QAbstractItemModel *items = model();
    const int column = m_items.column;
    if (!items || column < 0 || column >= items->columnCount(rootIndex()))
        return;
    ensurePolished();
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    QStyleOptionViewItem option;
    initViewItemOption(&option);
#else
    const QStyleOptionViewItem option = viewOptions();
#endif
    const int rows = items->rowCount(rootIndex());
    int widest = 0;
    int height = -1;
    bool sameHeights = true;
    for (int row = 0; row < rows; ++row) {
        const QModelIndex index = items->index(row, column, rootIndex());
        if (const QWidget *editor = indexWidget(index))
            widest = qMax(widest, editor->sizeHint().width());
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
        const QAbstractItemDelegate *delegate = itemDelegateForIndex(index);
#else
        const QAbstractItemDelegate *delegate = itemDelegate(index);
#endif
        if (!delegate) {
            sameHeights = false;
            continue;
        }
        const QSize size = delegate->sizeHint(option, index);
        widest = qMax(widest, size.width());
        if (height < 0)
            height = size.height();
        else if (size.height() != height)
            sameHeights = false;
    }
    m_items.widest = widest;
    m_items.sameHeights = sameHeights && height >= 0;
}

void AdvancedComboView::forgetItems()
{
    m_items.measured = false;
    // An open list keeps showing the changed rows correctly until it is measured again.
    if (uniformItemSizes() && isVisible()) {
        setUniformItemSizes(false);
        scheduleDelayedItemsLayout();
    }
}

// Rows of one height are laid out from one row's size only in a single column of
// unwrapped rows; elsewhere the sample's width or a row's wrapped text would count.
// A delegate of a row or of the column may size its rows otherwise at any time.
bool AdvancedComboView::oneHeightFits() const
{
    if (viewMode() != QListView::ListMode || flow() != QListView::TopToBottom || isWrapping() || wordWrap())
        return false;
    if (!model() || itemDelegateForColumn(modelColumn()))
        return false;
    for (int row = 0, rows = model()->rowCount(rootIndex()); row < rows; ++row) {
        if (itemDelegateForRow(row))
            return false;
    }
    return true;
}

void AdvancedComboView::changeEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::LanguageChange:
        if (m_combo && m_combo->view()->isVisible()) {
            m_combo->hidePopup();
            m_combo->showPopup();
        }
        break;
    case QEvent::FontChange:
    case QEvent::StyleChange:
        forgetItems();
        QTimer::singleShot(0, new Helper(this), &QObject::deleteLater);
        break;
    default:
        break;
    }
    QListView::changeEvent(event);
}

#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
void AdvancedComboView::initViewItemOption(QStyleOptionViewItem *option) const
{
    QListView::initViewItemOption(option);
    option->showDecorationSelected = true;
    if (m_combo)
        option->font = m_combo->font();
}
#else
QStyleOptionViewItem AdvancedComboView::viewOptions() const
{
    QStyleOptionViewItem option = QListView::viewOptions();
    option.showDecorationSelected = true;
    if (m_combo)
        option.font = m_combo->font();
    return option;
}
#endif

#include "advancedcomboview.moc"
