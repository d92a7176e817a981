/*
 * Shows a level from 0 to 100 as one of five stacked buttons and opens a vertical slider above
 * them on a click or key press. That slider holds the level even while hidden. Keys, toggling and
 * the slider's own movement all meet in setValue(), which bounds the level, picks the stack page
 * and emits. The slider's focus drives the rest through eventFilter(): gaining it checks the
 * buttons, losing it closes the pop-up. On top, the pop-up is a parentless window, which needs
 * activating, handing the focus back and deleting by hand.
 */
#include "KestSliderButton.h"

#include "kestdropshadow_p.h"
#include "kestlook_p.h"
#include "kestsliderbutton_p.h"

#include <QAccessible>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QSlider>
#include <QStackedWidget>
#include <QStyleOptionFocusRect>
#include <QToolButton>
#include <QVariant>

namespace {

constexpr int MinimumLevel = 0;
constexpr int MaximumLevel = 100;

// The stack page whose button shows a level: 0 alone, then quarters, 100 with the top quarter.
int pageForLevel(int level)
{
    if (level <= MinimumLevel)
        return 0;
    // Without this case 100 / 25 + 1 would give 5, one past the last page.
    if (level >= MaximumLevel)
        return 4;
    // 1 to 24 give page 1, 25 gives page 2 and 99 gives page 4.
    return level / 25 + 1;
}

// A step button that, unless a sheet gives the steps their looks, shows its step as a
// meter: none to four rising bars lit in the selection colour.
class StepButton : public QToolButton
{
public:
    explicit StepButton(int step)
        : m_step(step)
    {
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        // The button's own look comes first, so that the meter lies on top of it.
        QToolButton::paintEvent(event);
        // Matches the styleTag values that the constructor gives the five buttons.
        static const QRegularExpression stepRules(QStringLiteral("KestSliderButton[0-4]"));
        if (KestLook::reaches(this, stepRules))
            return;
        // An enabled button takes the active colours even in an inactive window.
        const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
        const QColor lit = palette().color(group, QPalette::Highlight);
        const QColor unlit = KestLook::mixed(palette().color(group, QPalette::ButtonText),
                                             palette().color(group, QPalette::Button), 0.3);
        // Bounded by the button, so that a large icon size cannot push the meter over its edges.
        const QSize icon = iconSize().boundedTo(size());
        const QRect meter(QPoint((width() - icon.width()) / 2, (height() - icon.height()) / 2), icon);
        constexpr int Bars = 4;
        // An icon 16 pixels wide and high gives a pitch of 4: bars 2.8 wide, each 0.6 into its
        // share, with heights of 4, 8, 12 and 16.
        const qreal pitch = meter.width() / qreal(Bars);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        for (int bar = 0; bar < Bars; ++bar) {
            const qreal height = meter.height() * (bar + 1) / qreal(Bars);
            // QRect::bottom() is the last row inside the rectangle, so the lower edge the bars
            // stand on is one further down.
            const QRectF rect(meter.left() + bar * pitch + pitch * 0.15, meter.bottom() + 1 - height, pitch * 0.7,
                              height);
            // Step 2 lights bars 0 and 1; step 0 lights none.
            painter.setBrush(bar < m_step ? lit : unlit);
            painter.drawRect(rect);
        }
    }

private:
    // From 0 to 4, both the number of lit bars and the button's page in the stack.
    int m_step;
};


// The focus frame drawn over the look buttons, which never take the focus themselves.
class FocusFrame : public QWidget
{
public:
    explicit FocusFrame(QWidget *control)
        : QWidget(control)
    {
        // The frame covers the whole control, so clicks have to pass through it to the buttons.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        // A sheet's background for every QWidget would otherwise cover the look buttons.
        setStyleSheet(QStringLiteral("background: transparent; border: none;"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // The control holds the focus, not this frame, so the parent is asked.
        if (!parentWidget()->hasFocus())
            return;
        QPainter painter(this);
        QStyleOptionFocusRect option;
        option.initFrom(parentWidget());
        option.rect = rect();
        option.backgroundColor = palette().color(QPalette::Window);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
};

// The flag names the state that changed, not its new value, so opening and closing send the same
// event.
void notifyExpanded(QWidget *control)
{
    QAccessible::State changed;
    changed.expanded = true;
    QAccessibleStateChangeEvent event(control, changed);
    QAccessible::updateAccessibility(&event);
}

} // namespace

KestSliderButton::KestSliderButton(QWidget *parent)
    : QWidget(parent)
    , d_ptr(new KestSliderButtonPrivate(this))
{
    Q_D(KestSliderButton);
    // Parentless only until the layout of the pop-up frame takes it over below.
    d->slider = new QSlider(Qt::Vertical);
    d->sliderFrame = new QFrame(this);
    d->stack = new QStackedWidget(this);
    d->focusFrame = new FocusFrame(this);
    setFocusPolicy(Qt::StrongFocus);
    // The index is at once the button's step, its stack page and the result of pageForLevel(), so
    // these have to stay in the same order.
    for (int i = 0; i < 5; ++i) {
        auto *button = new StepButton(i);
        button->setCheckable(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setProperty("styleTag", QStringLiteral("KestSliderButton%1").arg(i));
        connect(button, &QToolButton::clicked, this, &KestSliderButton::showSlider);
        d->stack->addWidget(button);
        d->buttons[i] = button;
    }
    d->stack->setProperty("styleTag", QStringLiteral("KestSliderButtonMain"));
    // The stack fills the control, whose size hints are then the style's tool button's.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto *main = new QHBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 0);
    main->addWidget(d->stack);

    d->slider->setObjectName(QStringLiteral("slider"));
    d->slider->setRange(MinimumLevel, MaximumLevel);
    // The focus and the closing keys arrive at the slider, not at the control, hence the filter.
    d->slider->installEventFilter(this);
    connect(d->slider, &QSlider::valueChanged, this, &KestSliderButton::setValue);

    // As a popup the frame is a window of its own, placed in global coordinates, though the
    // control still owns it.
    d->sliderFrame->setWindowFlags(Qt::Popup);
    d->sliderFrame->setObjectName(QStringLiteral("sliderFrame"));
    auto *layout = new QHBoxLayout(d->sliderFrame);
    layout->setContentsMargins(0, 5, 0, 5);
    layout->addStretch(1);
    layout->addWidget(d->slider);
    layout->addStretch(1);
    d->sliderFrame->hide();

    d->stack->setCurrentIndex(4);
    // Below the stack, the buttons would hide the focus frame.
    d->focusFrame->raise();
}

KestSliderButton::~KestSliderButton()
{
    Q_D(KestSliderButton);
    // The slider loses focus while it dies; that must not reach a control being destroyed.
    d->slider->removeEventFilter(this);
    // Without a parent while on top, so the frame is not among the children.
    delete d->sliderFrame;
}

// The slider is the only store of the level; there is no copy to keep in step.
int KestSliderButton::value() const
{
    Q_D(const KestSliderButton);
    return d->slider->value();
}

int KestSliderButton::minimum() const
{
    Q_D(const KestSliderButton);
    return d->slider->minimum();
}

int KestSliderButton::maximum() const
{
    Q_D(const KestSliderButton);
    return d->slider->maximum();
}

bool KestSliderButton::onTop() const
{
    Q_D(const KestSliderButton);
    return d->onTop;
}

// setParent() also hides a visible frame, so a pop-up that is open during the switch has to be
// shown again.
void KestSliderButton::setOnTop(bool onTop)
{
    Q_D(KestSliderButton);
    if (d->onTop == onTop)
        return;
    d->onTop = onTop;
    // Parent and window type in one call: re-parenting alone resets the window type.
    const Qt::WindowFlags others = d->sliderFrame->windowFlags() & ~Qt::WindowType_Mask;
    if (onTop)
        d->sliderFrame->setParent(nullptr, others | Qt::SplashScreen);
    else
        d->sliderFrame->setParent(this, others | Qt::Popup);
}

bool KestSliderButton::shadow() const
{
    Q_D(const KestSliderButton);
    return d->shadow;
}

void KestSliderButton::setShadow(bool shadow)
{
    Q_D(KestSliderButton);
    if (d->shadow == shadow)
        return;
    d->shadow = shadow;
    KestDropShadow::setEnabled(d->sliderFrame, shadow);
}

int KestSliderButton::sliderHeight() const
{
    Q_D(const KestSliderButton);
    return d->sliderHeight;
}

// Read by popupGeometry() at the next showSlider(); a pop-up already open keeps its height.
void KestSliderButton::setSliderHeight(int height)
{
    Q_D(KestSliderButton);
    d->sliderHeight = height;
}

void KestSliderButton::setValue(int value)
{
    Q_D(KestSliderButton);
    // 130 becomes 100 and -5 becomes 0, so callers may pass sums that overshoot.
    const int level = qBound(MinimumLevel, value, MaximumLevel);
    const int old = d->slider->value();
    {
        // The slider's own valueChanged() would come back here.
        const QSignalBlocker blocker(d->slider);
        d->slider->setValue(level);
    }
    d->stack->setCurrentIndex(pageForLevel(level));
    // When the slider itself moved, it already holds the new level here, so old equals level and
    // no event is sent for the control.
    if (level != old) {
        QAccessibleValueChangeEvent event(this, level);
        QAccessible::updateAccessibility(&event);
    }
    // Emitted on every call, also when the bounded level is the old one.
    emit valueChanged(level);
}

void KestSliderButton::toggle()
{
    Q_D(KestSliderButton);
    toggle(!d->on);
}

// Turning off at 70 remembers 70 and sets 0; turning on again brings 70 back.
void KestSliderButton::toggle(bool on)
{
    Q_D(KestSliderButton);
    if (on) {
        setValue(d->rememberedLevel);
    } else {
        // Read before the slider is set to 0, or the level would be lost.
        d->rememberedLevel = d->slider->value();
        setValue(MinimumLevel);
    }
    // setValue() has already emitted valueChanged(), so listeners hear of the level before
    // toggled().
    d->on = on;
    emit toggled(on);
}

void KestSliderButton::showSlider()
{
    Q_D(KestSliderButton);
    d->sliderFrame->setGeometry(d->popupGeometry());
    d->sliderFrame->show();
    // An independent window takes the keyboard only once activated; a popup has it already.
    if (d->onTop)
        d->sliderFrame->activateWindow();
    // This focus makes eventFilter() check the buttons, and its later loss closes the pop-up.
    d->slider->setFocus(Qt::ActiveWindowFocusReason);
    notifyExpanded(this);
}

void KestSliderButtonPrivate::closeSlider(bool refocus)
{
    Q_Q(KestSliderButton);
    // The loss of focus may ask to close a pop-up that is already hidden; that must not report a
    // second change.
    if (!sliderFrame->isVisible())
        return;
    sliderFrame->hide();
    // A popup hands the focus back by itself, an independent window does not.
    if (refocus && onTop) {
        q->activateWindow();
        q->setFocus(Qt::PopupFocusReason);
    }
    notifyExpanded(q);
}

void KestSliderButton::keyPressEvent(QKeyEvent *event)
{
    Q_D(KestSliderButton);
    const int key = event->key();
    // Tested before the switch, where Down with Alt would otherwise lower the level.
    if (key == Qt::Key_Space || (key == Qt::Key_Down && event->modifiers() & Qt::AltModifier)) {
        showSlider();
        return;
    }
    int step = 0;
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Right:
        // The slider's own steps, so that the arrow and page keys move the level equally far with
        // the pop-up open or closed.
        step = d->slider->singleStep();
        break;
    case Qt::Key_Down:
    case Qt::Key_Left:
        step = -d->slider->singleStep();
        break;
    case Qt::Key_PageUp:
        step = d->slider->pageStep();
        break;
    case Qt::Key_PageDown:
        step = -d->slider->pageStep();
        break;
    default:
        // The base class ignores keys it has no use for, which lets them travel on to the parent.
        QWidget::keyPressEvent(event);
        return;
    }
    // setValue() bounds the sum: a page step of 10 from 95 asks for 105 and gives 100.
    setValue(value() + step);
}

bool KestSliderButton::event(QEvent *event)
{
    Q_D(KestSliderButton);
    switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        // The frame paints by its parent's focus, and no event of its own tells it of a change.
        d->focusFrame->update();
        break;
    case QEvent::Resize:
        // The frame is in no layout, so it follows the control's size only through this.
        d->focusFrame->setGeometry(rect());
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

QRect KestSliderButtonPrivate::popupGeometry() const
{
    Q_Q(const KestSliderButton);
    const QPoint topLeft = q->mapToGlobal(QPoint(0, 0));
    // Never narrower than the style's slider needs: a wider pop-up stands centred above the control.
    const int popupWidth = qMax(q->width(), sliderFrame->minimumSizeHint().width());
    // A control 24 wide at (100, 400) whose pop-up needs 30 gets x = 100 - 3 = 97 and, at height
    // 120, y = 280, so the pop-up ends right above the control.
    return QRect(topLeft.x() - (popupWidth - q->width()) / 2, topLeft.y() - sliderHeight, popupWidth,
                 sliderHeight);
}

void KestSliderButtonPrivate::setButtonState(bool checked)
{
    // Every button, not just the visible one, as moving the slider may switch the page while the
    // pop-up is open.
    for (QToolButton *button : buttons)
        button->setChecked(checked);
}

bool KestSliderButton::eventFilter(QObject *watched, QEvent *event)
{
    Q_D(KestSliderButton);
    if (watched == d->slider) {
        if (event->type() == QEvent::FocusIn) {
            d->setButtonState(true);
        } else if (event->type() == QEvent::FocusOut) {
            d->setButtonState(false);
            // The focus has already gone elsewhere and must not be pulled back to the control.
            d->closeSlider(false);
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
                d->closeSlider(true);
                // Consumed, so that the key which closed the pop-up is not handled again by the
                // slider or its parents.
                return true;
            }
        }
    }
    // Focus changes and other keys still reach the slider, which needs them to work as usual.
    return false;
}
