/*
 * Drives a combo box that can open a custom widget in place of its list, shorten its text to the
 * field, show a substitute text and ignore the wheel. The settings sit in the private object, and
 * a setter with a change signal stores the value before emitting, so slots read the new one.
 * Opening and closing branch on the custom pop-up: with one, this code places, focuses and
 * announces it; without one, the list view measures its rows and QComboBox does the rest.
 */
#include "KestComboBox.h"

#include "advancedcomboview_p.h"
#include "kestcombobox_p.h"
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
    // In global coordinates: a combo box at y 300 with a pop-up 200 high gives 100; at y 150 and
    // 30 high it gives 180, just below.
    const int y = comboTopLeft.y() > popupHeight ? comboTopLeft.y() - popupHeight
                                                 : comboTopLeft.y() + comboHeight;
    return QPoint(comboTopLeft.x(), y);
}

// Where the keyboard goes in a pop-up: its own focus widget, else its first Tab stop, else itself.
QWidget *popupFocusTarget(QWidget *popup)
{
    if (QWidget *focus = popup->focusWidget())
        return focus;
    // The focus chain is a ring that can run through widgets outside the pop-up, hence the
    // ancestor test and the stop on coming back round to the pop-up.
    for (QWidget *w = popup->nextInFocusChain(); w && w != popup; w = w->nextInFocusChain()) {
        if (popup->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(popup) && w->isEnabled())
            return w;
    }
    return popup;
}

void notifyExpanded(QWidget *combo)
{
    // The flag names the state that changed, not its new value, so one event serves both opening
    // and closing.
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
    // A child of the combo box, so it goes with it if the pop-up never hides.
    CollapseWatcher(QWidget *combo, QWidget *popup)
        : QObject(combo)
        , m_combo(combo)
    {
        popup->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Hide) {
            // Unhooked at once, since deleteLater() waits for the event loop and another Hide
            // before then would announce the collapse twice.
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
    , d_ptr(new KestComboBoxPrivate)
{
    Q_D(KestComboBox);
    setFocusPolicy(Qt::StrongFocus);
    setView(new AdvancedComboView(this, d->widePopupEnabled));
}

KestComboBox::~KestComboBox() = default;

bool KestComboBox::mouseWheelEnabled() const
{
    Q_D(const KestComboBox);
    return d->mouseWheelEnabled;
}

void KestComboBox::setMouseWheelEnabled(bool enabled)
{
    Q_D(KestComboBox);
    if (d->mouseWheelEnabled == enabled)
        return;
    d->mouseWheelEnabled = enabled;
    emit mouseWheelEnabledChanged();
}

bool KestComboBox::widePopupEnabled() const
{
    Q_D(const KestComboBox);
    return d->widePopupEnabled;
}

void KestComboBox::setWidePopupEnabled(bool enabled)
{
    Q_D(KestComboBox);
    if (d->widePopupEnabled == enabled)
        return;
    d->widePopupEnabled = enabled;
    // setView() deletes only a view still inside the pop-up container.
    view()->deleteLater();
    // The view takes its wide flag as a constant at construction, so a change needs a new view.
    setView(new AdvancedComboView(this, d->widePopupEnabled));
    emit widePopupEnabledChanged();
}

bool KestComboBox::isEliding() const
{
    Q_D(const KestComboBox);
    return d->eliding;
}

void KestComboBox::setEliding(bool eliding)
{
    Q_D(KestComboBox);
    if (d->eliding == eliding)
        return;
    d->eliding = eliding;
    emit elidingChanged();
}

QString KestComboBox::displayText() const
{
    Q_D(const KestComboBox);
    return d->displayText;
}

void KestComboBox::setDisplayText(const QString &text)
{
    Q_D(KestComboBox);
    if (d->displayText == text)
        return;
    d->displayText = text;
    emit displayTextChanged();
    // The display text decides the minimum width, so the layout must ask for the size hints again.
    updateGeometry();
    update();
}

// Takes no ownership: the guarded pointer clears itself when the pop-up is destroyed, and
// showPopup() then opens the list again.
void KestComboBox::setCustomPopup(QWidget *popup)
{
    Q_D(KestComboBox);
    d->customPopup = popup;
}

QSize KestComboBox::minimumSizeHint() const
{
    Q_D(const KestComboBox);
    QSize hint = QComboBox::minimumSizeHint();
    if (d->displayText.isEmpty())
        return hint;
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QStyle *s = style();
    // Everything around the text: a frame 120 wide with a field of 90 leaves 30, so a text of 70
    // asks for 100. The text counts whole because paintEvent() never elides it.
    const int chrome = s->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxFrame, this).width()
        - s->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this).width();
    hint.setWidth(chrome + fontMetrics().horizontalAdvance(d->displayText));
    return hint;
}

void KestComboBox::showPopup()
{
    Q_D(KestComboBox);
    if (!d->customPopup) {
        // Before the base class asks every row for its height.
        if (auto *list = qobject_cast<AdvancedComboView *>(view()))
            list->prepareItems();
        QComboBox::showPopup();
        return;
    }
    // One watcher per opening: a second one on a pop-up already visible would announce its
    // collapse twice.
    if (!d->customPopup->isVisible())
        new CollapseWatcher(this, d->customPopup);
    // Shown first, so that its layout has fixed its height.
    d->customPopup->show();
    d->customPopup->move(customPopupPosition(mapToGlobal(QPoint(0, 0)), height(), d->customPopup->height()));
    // A pop-up window has the keyboard at once; any other window must be activated first.
    if (d->customPopup->windowType() != Qt::Popup)
        d->customPopup->activateWindow();
    popupFocusTarget(d->customPopup)->setFocus(Qt::PopupFocusReason);
    // Sent once the pop-up is visible, because the accessible state() reads its visibility.
    notifyExpanded(this);
}

void KestComboBox::hidePopup()
{
    Q_D(KestComboBox);
    // No announcement here: the CollapseWatcher sees the Hide event.
    if (d->customPopup)
        d->customPopup->hide();
    else
        QComboBox::hidePopup();
}

void KestComboBox::wheelEvent(QWheelEvent *event)
{
    Q_D(KestComboBox);
    if (d->mouseWheelEnabled)
        QComboBox::wheelEvent(event);
    else
        event->ignore();
}

void KestComboBox::paintEvent(QPaintEvent *event)
{
    Q_D(KestComboBox);
    if (!d->eliding && d->displayText.isEmpty()) {
        QComboBox::paintEvent(event);
        return;
    }
    event->accept();
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    // The display text wins over the current text and is drawn whole; only the current text is
    // elided, with the full text going to the tooltip.
    if (!d->displayText.isEmpty()) {
        option.currentText = d->displayText;
    } else {
        const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
        option.currentText = QFontMetrics(font(), this).elidedText(option.currentText, Qt::ElideRight, field.width());
        Elision::updateToolTip(this, option.currentText, currentText());
    }
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}
