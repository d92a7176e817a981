#pragma once

#include "KestSliderButton.h"

class QFrame;
class QSlider;
class QStackedWidget;
class QToolButton;

class KestSliderButtonPrivate
{
    Q_DECLARE_PUBLIC(KestSliderButton)

public:
    explicit KestSliderButtonPrivate(KestSliderButton *q)
        : q_ptr(q)
    {
    }

    static KestSliderButtonPrivate *get(KestSliderButton *q) { return q->d_func(); }

    // For the accessible interface, which cannot reach the protected slot.
    void showSlider() { q_func()->showSlider(); }
    void setButtonState(bool checked);
    // Hides the pop-up; @p refocus gives the focus back to the control (needed for an independent window).
    void closeSlider(bool refocus);
    QRect popupGeometry() const;

    KestSliderButton *const q_ptr;
    QToolButton *buttons[5] = {};
    QSlider *slider = nullptr;
    QFrame *sliderFrame = nullptr;
    QStackedWidget *stack = nullptr;
    QWidget *focusFrame = nullptr;
    int rememberedLevel = 0;
    bool on = false;
    bool onTop = false;
    bool shadow = true;
    int sliderHeight = 120;
};
