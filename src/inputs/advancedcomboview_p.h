#pragma once

#include <QFont>
#include <QListView>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QVector>

class KestComboBox;

// The pop-up list of KestComboBox. In wide mode its items are never elided and
// it asks its pop-up container to be as wide as the widest item. It lays its
// items out again after a font or style change and re-opens after a language
// change, so the open list shows the new texts.
class AdvancedComboView : public QListView
{
    Q_OBJECT

public:
    // The view is adopted by the combo box's pop-up container through setView().
    AdvancedComboView(KestComboBox *combo, bool wide);
    ~AdvancedComboView() override;

    // Measures the items if they changed, before the combo box lays out its pop-up:
    // while every row has the same height the list lays out from one row's size.
    void prepareItems();

    void doItemsLayout() override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    void initViewItemOption(QStyleOptionViewItem *option) const override;
#else
    QStyleOptionViewItem viewOptions() const override;
#endif

private:
    Q_DISABLE_COPY(AdvancedComboView)

    void measureItems();
    void forgetItems();
    bool oneHeightFits() const;

    QPointer<KestComboBox> m_combo;
    const bool m_wide;

    // The items' sizes, measured once for what decides them: asking every item on every
    // resize, and every row's size each time the pop-up opens, made opening a long list
    // cost several passes over it.
    struct Measure
    {
        QPointer<QAbstractItemModel> model;
        QPersistentModelIndex root;
        int column = -1;
        QPointer<QAbstractItemDelegate> delegate;
        QFont font;
        QSize iconSize;
        bool measured = false; // false until measured, and after any change of the items
        int widest = -1; // as sizeHintForColumn() answers
        bool sameHeights = false;
    };
    Measure m_items;
    QVector<QMetaObject::Connection> m_modelConnections;
    QMetaObject::Connection m_delegateConnection;
};
