#include "advancedcomboview_p.h"

#include "KestComboBox.h"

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
        // A menu-like pop-up keeps its scroll bar off and scrolls with arrows; a
        // bar never laid out still has a default width, so take the one it will get.
        const QScrollBar *bar = verticalScrollBar();
        const bool barShown = verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff && bar->maximum() != 0;
        // The pop-up container honours this minimum.
        setMinimumWidth(widestItem() + (barShown ? bar->sizeHint().width() : 0));
    }
}

int AdvancedComboView::widestItem()
{
    if (model() != m_widest.model) {
        for (const QMetaObject::Connection &connection : qAsConst(m_modelConnections))
            disconnect(connection);
        m_modelConnections.clear();
        m_widest.model = model();
        m_widest.width = -1;
        if (QAbstractItemModel *items = model()) {
            const auto forget = [this] { m_widest.width = -1; };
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
    if (m_widest.width < 0 || m_widest.root != rootIndex() || m_widest.column != column
        || m_widest.delegate != itemDelegate() || m_widest.font != font) {
        m_widest.root = rootIndex();
        m_widest.column = column;
        m_widest.delegate = itemDelegate();
        m_widest.font = font;
        m_widest.width = sizeHintForColumn(column);
    }
    return m_widest.width;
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
        m_widest.width = -1;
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
