#include "KestSliderButton.h"

#include "kestdropshadow_p.h"
#include "kestlook_p.h"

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
    if (level >= MaximumLevel)
        return 4;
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
        QToolButton::paintEvent(event);
        static const QRegularExpression stepRules(QStringLiteral("KestSliderButton[0-4]"));
        if (KestLook::reaches(this, stepRules))
            return;
        const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
        const QColor lit = palette().color(group, QPalette::Highlight);
        const QColor unlit = KestLook::mixed(palette().color(group, QPalette::ButtonText),
                                             palette().color(group, QPalette::Button), 0.3);
        const QSize icon = iconSize().boundedTo(size());
        const QRect meter(QPoint((width() - icon.width()) / 2, (height() - icon.height()) / 2), icon);
        constexpr int Bars = 4;
        const qreal pitch = meter.width() / qreal(Bars);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        for (int bar = 0; bar < Bars; ++bar) {
            const qreal height = meter.height() * (bar + 1) / qreal(Bars);
            const QRectF rect(meter.left() + bar * pitch + pitch * 0.15, meter.bottom() + 1 - height, pitch * 0.7,
                              height);
            painter.setBrush(bar < m_step ? lit : unlit);
            painter.drawRect(rect);
        }
    }

private:
    int m_step;
};


// The focus frame drawn over the look buttons, which never take the focus themselves.
class FocusFrame : public QWidget
{
public:
    explicit FocusFrame(QWidget *control)
        : QWidget(control)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        // A sheet's background for every QWidget would otherwise cover the look buttons.
        setStyleSheet(QStringLiteral("background: transparent; border: none;"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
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
    , m_slider(new QSlider(Qt::Vertical))
    , m_sliderFrame(new QFrame(this))
    , m_stack(new QStackedWidget(this))
    , m_focusFrame(new FocusFrame(this))
{
    setFocusPolicy(Qt::StrongFocus);
    for (int i = 0; i < 5; ++i) {
        auto *button = new StepButton(i);
        button->setCheckable(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setProperty("styleTag", QStringLiteral("KestSliderButton%1").arg(i));
        connect(button, &QToolButton::clicked, this, &KestSliderButton::showSlider);
        m_stack->addWidget(button);
        m_buttons[i] = button;
    }
    m_stack->setProperty("styleTag", QStringLiteral("KestSliderButtonMain"));
    // The stack fills the control, whose size hints are then the style's tool button's.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto *main = new QHBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 0);
    main->addWidget(m_stack);

    m_slider->setObjectName(QStringLiteral("slider"));
    m_slider->setRange(MinimumLevel, MaximumLevel);
    m_slider->installEventFilter(this);
    connect(m_slider, &QSlider::valueChanged, this, &KestSliderButton::setValue);

    m_sliderFrame->setWindowFlags(Qt::Popup);
    m_sliderFrame->setObjectName(QStringLiteral("sliderFrame"));
    auto *layout = new QHBoxLayout(m_sliderFrame);
    layout->setContentsMargins(0, 5, 0, 5);
    layout->addStretch(1);
    layout->addWidget(m_slider);
    layout->addStretch(1);
    m_sliderFrame->hide();

    m_stack->setCurrentIndex(4);
    m_focusFrame->raise();
}

KestSliderButton::~KestSliderButton()
{
    // The slider loses focus while it dies; that must not reach a control being destroyed.
    m_slider->removeEventFilter(this);
    // Without a parent while on top, so the frame is not among the children.
    delete m_sliderFrame;
}

int KestSliderButton::value() const
{
    return m_slider->value();
}

int KestSliderButton::minimum() const
{
    return m_slider->minimum();
}

int KestSliderButton::maximum() const
{
    return m_slider->maximum();
}

bool KestSliderButton::onTop() const
{
    return m_onTop;
}

void KestSliderButton::setOnTop(bool onTop)
{
    if (m_onTop == onTop)
        return;
    m_onTop = onTop;
    // Parent and window type in one call: re-parenting alone resets the window type.
    const Qt::WindowFlags others = m_sliderFrame->windowFlags() & ~Qt::WindowType_Mask;
    if (onTop)
        m_sliderFrame->setParent(nullptr, others | Qt::SplashScreen);
    else
        m_sliderFrame->setParent(this, others | Qt::Popup);
}

bool KestSliderButton::shadow() const
{
    return m_shadow;
}

void KestSliderButton::setShadow(bool shadow)
{
    if (m_shadow == shadow)
        return;
    m_shadow = shadow;
    KestDropShadow::setEnabled(m_sliderFrame, shadow);
}

int KestSliderButton::sliderHeight() const
{
    return m_sliderHeight;
}

void KestSliderButton::setSliderHeight(int height)
{
    m_sliderHeight = height;
}

void KestSliderButton::setValue(int value)
{
    const int level = qBound(MinimumLevel, value, MaximumLevel);
    const int old = m_slider->value();
    {
        // The slider's own valueChanged() would come back here.
        const QSignalBlocker blocker(m_slider);
        m_slider->setValue(level);
    }
    m_stack->setCurrentIndex(pageForLevel(level));
    if (level != old) {
        QAccessibleValueChangeEvent event(this, level);
        QAccessible::updateAccessibility(&event);
    }
    emit valueChanged(level);
}

void KestSliderButton::toggle()
{
    toggle(!m_on);
}

void KestSliderButton::toggle(bool on)
{
    if (on) {
        setValue(m_rememberedLevel);
    } else {
        m_rememberedLevel = m_slider->value();
        setValue(MinimumLevel);
    }
    m_on = on;
    emit toggled(on);
}

void KestSliderButton::showSlider()
{
    m_sliderFrame->setGeometry(popupGeometry());
    m_sliderFrame->show();
    // An independent window takes the keyboard only once activated; a popup has it already.
    if (m_onTop)
        m_sliderFrame->activateWindow();
    m_slider->setFocus(Qt::ActiveWindowFocusReason);
    notifyExpanded(this);
}

void KestSliderButton::closeSlider(bool refocus)
{
    if (!m_sliderFrame->isVisible())
        return;
    m_sliderFrame->hide();
    // A popup hands the focus back by itself, an independent window does not.
    if (refocus && m_onTop) {
        activateWindow();
        setFocus(Qt::PopupFocusReason);
    }
    notifyExpanded(this);
}

void KestSliderButton::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (key == Qt::Key_Space || (key == Qt::Key_Down && event->modifiers() & Qt::AltModifier)) {
        showSlider();
        return;
    }
    int step = 0;
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Right:
        step = m_slider->singleStep();
        break;
    case Qt::Key_Down:
    case Qt::Key_Left:
        step = -m_slider->singleStep();
        break;
    case Qt::Key_PageUp:
        step = m_slider->pageStep();
        break;
    case Qt::Key_PageDown:
        step = -m_slider->pageStep();
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    setValue(value() + step);
}

bool KestSliderButton::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        m_focusFrame->update();
        break;
    case QEvent::Resize:
        m_focusFrame->setGeometry(rect());
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

QRect KestSliderButton::popupGeometry() const
{
    const QPoint topLeft = mapToGlobal(QPoint(0, 0));
    // Never narrower than the style's slider needs: a wider pop-up stands centred above the control.
    const int popupWidth = qMax(width(), m_sliderFrame->minimumSizeHint().width());
    return QRect(topLeft.x() - (popupWidth - width()) / 2, topLeft.y() - m_sliderHeight, popupWidth,
                 m_sliderHeight);
}

void KestSliderButton::setButtonState(bool checked)
{
    for (QToolButton *button : m_buttons)
        button->setChecked(checked);
}

bool KestSliderButton::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_slider) {
        if (event->type() == QEvent::FocusIn) {
            setButtonState(true);
        } else if (event->type() == QEvent::FocusOut) {
            setButtonState(false);
            closeSlider(false);
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
                closeSlider(true);
                return true;
            }
        }
    }
    return false;
}
