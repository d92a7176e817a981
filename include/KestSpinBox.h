#pragma once

#include <KestWidgetExport.h>

#include <QScopedPointer>
#include <QSpinBox>

class KestSpinBoxPrivate;

/**
 * A QSpinBox for forms in scrollable panels: with editableInFocus on, the mouse
 * wheel steps the value only while the spin box has keyboard focus, and
 * otherwise is left to the parent widgets, so that the panel scrolls.
 */
class KESTWIDGET_EXPORT KestSpinBox : public QSpinBox
{
    Q_OBJECT
    /**
     * Whether the wheel acts only while the spin box has focus. Default false.
     *
     * While on, the spin box's Qt::WheelFocus policy is held at Qt::StrongFocus,
     * since Qt would otherwise focus it with the very wheel turn that the gate
     * should leave to the parent; switching off gives Qt::WheelFocus back unless
     * the policy was changed in the meantime. Setting the current value changes nothing.
     */
    Q_PROPERTY(bool editableInFocus READ editableInFocus WRITE setEditableInFocus)

public:
    explicit KestSpinBox(QWidget *parent = nullptr);
    ~KestSpinBox() override;

    bool editableInFocus() const;
    void setEditableInFocus(bool on);

protected:
    void wheelEvent(QWheelEvent *event) override;

private:
    Q_DECLARE_PRIVATE(KestSpinBox)
    QScopedPointer<KestSpinBoxPrivate> const d_ptr;

    Q_DISABLE_COPY(KestSpinBox)
};
