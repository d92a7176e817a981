#pragma once

#include <QAccessibleWidget>

class KestDoubleSlider;
class KestSlider;
class KestSliderButton;
class KestSliderThumb;
class KestTimelineSlider;

// What assistive technology gets of the sliders, in the manner of qtbase's own
// widget accessibles. The library's factory makes them (kestaccessiblefactory.cpp).

// A widget with a value interface.
class KestValueAccessible : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    KestValueAccessible(QWidget *widget, QAccessible::Role role);

    void *interface_cast(QAccessible::InterfaceType type) override;
};

// A thumb is a slider of its own: its value, its reachable range, and the selection as checked state.
class KestSliderThumbAccessible : public KestValueAccessible
{
public:
    explicit KestSliderThumbAccessible(QWidget *widget);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

    QVariant currentValue() const override;
    // Moves the thumb as a drag would, through its magnet and the stick correction.
    void setCurrentValue(const QVariant &value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

private:
    KestSliderThumb *thumb() const;
};

// The slider's value is its default thumb's; its children are the thumbs, by value.
class KestSliderAccessible : public KestValueAccessible
{
public:
    explicit KestSliderAccessible(QWidget *widget);

    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant &value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

protected:
    KestSlider *slider() const;
};

// A timeline's value is its time in milliseconds, read out as "<time> of <length>".
class KestTimelineSliderAccessible : public KestSliderAccessible
{
public:
    explicit KestTimelineSliderAccessible(QWidget *widget);

    QString text(QAccessible::Text t) const override;
    QVariant currentValue() const override;
    void setCurrentValue(const QVariant &value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

private:
    KestTimelineSlider *timeline() const;
};

// The double slider reports the double value it shows, not its integer steps.
class KestDoubleSliderAccessible : public KestValueAccessible
{
public:
    explicit KestDoubleSliderAccessible(QWidget *widget);

    QString text(QAccessible::Text t) const override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant &value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

private:
    KestDoubleSlider *slider() const;
};

// One level control with a pop-up: its five look buttons are not offered as children.
class KestSliderButtonAccessible : public KestValueAccessible
{
public:
    explicit KestSliderButtonAccessible(QWidget *widget);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QVector<QPair<QAccessibleInterface *, QAccessible::Relation>> relations(QAccessible::Relation match) const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant &value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

private:
    KestSliderButton *button() const;
};
