#pragma once

#include <QListView>
#include <QPointer>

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

    QPointer<KestComboBox> m_combo;
    const bool m_wide;
};
