#include "KestComboBox.h"

#include "advancedcomboview_p.h"
#include "kestelision_p.h"

#include <QAccessible>
#include <QEvent>
#include <QFontMetrics>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QWheelEvent>

namespace {

// Above the combo box when the screen has room for the pop-up there, else below.
QPoint customPopupPosition(const QPoint &comboTopLeft, int comboHeight, int popupHeight)
{
    const int y = comboTopLeft.y() > popupHeight ? comboTopLeft.y() - popupHeight
                                                 : comboTopLeft.y() + comboHeight;
    return QPoint(comboTopLeft.x(), y);
}

// Where the keyboard goes in a pop-up: its own focus widget, else its first Tab stop, else itself.
QWidget *popupFocusTarget(QWidget *popup)
{
    if (QWidget *focus = popup->focusWidget())
        return focus;
    for (QWidget *w = popup->nextInFocusChain(); w && w != popup; w = w->nextInFocusChain()) {
        if (popup->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(popup) && w->isEnabled())
            return w;
    }
    return popup;
}

void notifyExpanded(QWidget *combo)
{
    QAccessible::State changed;
    changed.expanded = true;
    QAccessibleStateChangeEvent event(combo, changed);
    QAccessible::updateAccessibility(&event);
}

// Tells assistive technology that the combo box collapsed when its custom pop-up
// hides, also when the pop-up closed itself (Escape, a click outside), then goes.
class CollapseWatcher : public QObject
{
public:
    CollapseWatcher(QWidget *combo, QWidget *popup)
        : QObject(combo)
        , m_combo(combo)
    {
        popup->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Hide) {
            watched->removeEventFilter(this);
            notifyExpanded(m_combo);
            deleteLater();
        }
        return false;
    }

private:
    QWidget *m_combo;
};

} // namespace

KestComboBox::KestComboBox(QWidget *parent)
    : QComboBox(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setView(new AdvancedComboView(this, m_widePopupEnabled));
}

KestComboBox::~KestComboBox() = default;

bool KestComboBox::mouseWheelEnabled() const
{
    return m_mouseWheelEnabled;
}

void KestComboBox::setMouseWheelEnabled(bool enabled)
{
    if (m_mouseWheelEnabled == enabled)
        return;
    m_mouseWheelEnabled = enabled;
    emit mouseWheelEnabledChanged();
}

bool KestComboBox::widePopupEnabled() const
{
    return m_widePopupEnabled;
}

void KestComboBox::setWidePopupEnabled(bool enabled)
{
    if (m_widePopupEnabled == enabled)
        return;
    m_widePopupEnabled = enabled;
    // setView() deletes only a view still inside the pop-up container.
    view()->deleteLater();
    setView(new AdvancedComboView(this, m_widePopupEnabled));
    emit widePopupEnabledChanged();
}

bool KestComboBox::isEliding() const
{
    return m_eliding;
}

void KestComboBox::setEliding(bool eliding)
{
    if (m_eliding == eliding)
        return;
    m_eliding = eliding;
    emit elidingChanged();
}

QString KestComboBox::displayText() const
{
    return m_displayText;
}

void KestComboBox::setDisplayText(const QString &text)
{
    if (m_displayText == text)
        return;
    m_displayText = text;
    emit displayTextChanged();
    updateGeometry();
    update();
}

void KestComboBox::setCustomPopup(QWidget *popup)
{
    m_customPopup = popup;
}

QSize KestComboBox::minimumSizeHint() const
{
    QSize hint = QComboBox::minimumSizeHint();
    if (m_displayText.isEmpty())
        return hint;
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QStyle *s = style();
    const int chrome = s->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxFrame, this).width()
        - s->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this).width();
    hint.setWidth(chrome + fontMetrics().horizontalAdvance(m_displayText));
    return hint;
}

void KestComboBox::showPopup()
{
    if (!m_customPopup) {
        QComboBox::showPopup();
        return;
    }
    if (!m_customPopup->isVisible())
        new CollapseWatcher(this, m_customPopup);
    // Shown first, so that its layout has fixed its height.
    m_customPopup->show();
    m_customPopup->move(customPopupPosition(mapToGlobal(QPoint(0, 0)), height(), m_customPopup->height()));
    // A pop-up window has the keyboard at once; any other window must be activated first.
    if (m_customPopup->windowType() != Qt::Popup)
        m_customPopup->activateWindow();
    popupFocusTarget(m_customPopup)->setFocus(Qt::PopupFocusReason);
    notifyExpanded(this);
}

void KestComboBox::hidePopup()
{
    if (m_customPopup)
        m_customPopup->hide();
    else
        QComboBox::hidePopup();
}

void KestComboBox::wheelEvent(QWheelEvent *event)
{
    if (m_mouseWheelEnabled)
        QComboBox::wheelEvent(event);
    else
        event->ignore();
}

void KestComboBox::paintEvent(QPaintEvent *event)
{
    if (!m_eliding && m_displayText.isEmpty()) {
        QComboBox::paintEvent(event);
        return;
    }
    event->accept();
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    if (!m_displayText.isEmpty()) {
        option.currentText = m_displayText;
    } else {
        const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
        option.currentText = QFontMetrics(font(), this).elidedText(option.currentText, Qt::ElideRight, field.width());
        Elision::updateToolTip(this, option.currentText, currentText());
    }
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}
