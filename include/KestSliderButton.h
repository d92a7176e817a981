#pragma once

#include <KestWidgetExport.h>

#include <QScopedPointer>
#include <QWidget>

class KestSliderButtonPrivate;

/**
 * A compact level control (0 to 100): a button whose look follows the level in
 * five steps, and which opens a small vertical slider above itself when clicked.
 *
 * The control shows one of
 * five checkable tool buttons, tagged with the dynamic property styleTag
 * "KestSliderButton0" (level 0), "KestSliderButton1" (1 to 24), "KestSliderButton2"
 * (25 to 49), "KestSliderButton3" (50 to 74) and "KestSliderButton4" (75 to 100),
 * inside a stack tagged "KestSliderButtonMain". The pop-up is a QFrame named
 * "sliderFrame" holding a QSlider named "slider". The looks come from the style
 * sheet; without rules for the step tags each button shows its step as a meter
 * of four bars, none to four lit in the palette's highlight colour. The stack
 * fills the control, whose size hints are the style's tool button's (its icon
 * size plus frame, and what a sheet adds). The visible button stays
 * checked while the slider has focus; when the slider loses focus the pop-up
 * closes.
 *
 * The control takes the focus by Tab and click (Qt::StrongFocus); see
 * keyPressEvent() for its keys.
 *
 * toggle(false) sets the level to 0 and remembers the level it had; toggle(true)
 * restores the remembered level.
 */
class KESTWIDGET_EXPORT KestSliderButton : public QWidget
{
    Q_OBJECT
    /**
     * Whether the pop-up is an independent top-level window (Qt::SplashScreen, no
     * parent) that stays open until the slider loses focus, rather than a popup
     * that closes at a click outside it. Default false. A change hides the pop-up
     * and keeps its other window flags; setting the current value does nothing.
     */
    Q_PROPERTY(bool onTop READ onTop WRITE setOnTop)
    /**
     * Whether the pop-up has the system's drop shadow. Default true. On Windows,
     * switching it off clears the drop shadow of the pop-up's native window class,
     * which holds for every window of that class; switching it on sets it again.
     * Elsewhere the pop-up carries Qt::NoDropShadowWindowHint while off. Setting
     * the current value does nothing.
     */
    Q_PROPERTY(bool shadow READ shadow WRITE setShadow)
    /**
     * The pop-up's height in pixels. Default 120. Not clamped; takes effect the
     * next time the pop-up opens.
     */
    Q_PROPERTY(int sliderHeight READ sliderHeight WRITE setSliderHeight)

public:
    explicit KestSliderButton(QWidget *parent = nullptr);
    ~KestSliderButton() override;

    int value() const;
    /** Always 0. */
    int minimum() const;
    /** Always 100. */
    int maximum() const;

    bool onTop() const;
    void setOnTop(bool onTop);
    bool shadow() const;
    void setShadow(bool shadow);
    int sliderHeight() const;
    void setSliderHeight(int height);

Q_SIGNALS:
    /** Emitted by every setValue() and toggle(), also when the level did not change. */
    void valueChanged(int value);
    /** Emitted by every toggle(), also when the state did not change. */
    void toggled(bool on);

public Q_SLOTS:
    /** Sets the level, clamped to 0..100, and shows its step. Does not touch the toggle state. */
    void setValue(int value);
    /** Toggles from the state that the last toggle() left. */
    void toggle();
    /**
     * Off: remembers the current level and sets the level 0. On: restores the
     * remembered level (initially 0). Emits valueChanged() then toggled().
     */
    void toggle(bool on);

protected Q_SLOTS:
    /**
     * Opens the pop-up above the control, as wide as the control (never narrower
     * than its slider needs, then centred above the control) and sliderHeight
     * high, with its bottom edge on the control's top edge, and focuses the slider.
     */
    void showSlider();

protected:
    /**
     * Space or Alt+Down opens the pop-up with the focus in its slider; Up/Right
     * and Down/Left step the level by 1, PageUp/PageDown by 10. In the pop-up,
     * Escape or Return closes it and gives the focus back.
     */
    void keyPressEvent(QKeyEvent *event) override;
    /** Draws the style's focus frame over the control while it has focus. */
    bool event(QEvent *event) override;

private:
    bool eventFilter(QObject *watched, QEvent *event) override;

    Q_DECLARE_PRIVATE(KestSliderButton)
    QScopedPointer<KestSliderButtonPrivate> const d_ptr;

    Q_DISABLE_COPY(KestSliderButton)
};
