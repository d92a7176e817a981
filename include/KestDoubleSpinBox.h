#pragma once

#include <KestWidgetExport.h>

#include <QDoubleSpinBox>
#include <QScopedPointer>

class KestDoubleSpinBoxPrivate;

/**
 * A QDoubleSpinBox for forms in scrollable panels, with the wheel gate of
 * KestSpinBox, which can also refuse typed values that are not whole multiples
 * of its single step.
 */
class KESTWIDGET_EXPORT KestDoubleSpinBox : public QDoubleSpinBox
{
    Q_OBJECT
    /**
     * Whether validate() refuses values off the grid of whole multiples of
     * singleStep(), counted from zero at the precision of decimals(). Default
     * false. Text that the base class finds Intermediate or Invalid is never
     * affected, and a step smaller than half a unit of the last decimal (or 0)
     * sets no grid. Setting the current value changes nothing.
     */
    Q_PROPERTY(bool fixupWithStep READ fixupWithStep WRITE setFixupWithStep)
    /**
     * Whether the wheel acts only while the spin box has focus. Default false.
     * See KestSpinBox::editableInFocus, including the focus policy it adjusts.
     */
    Q_PROPERTY(bool editableInFocus READ editableInFocus WRITE setEditableInFocus)

public:
    explicit KestDoubleSpinBox(QWidget *parent = nullptr);
    ~KestDoubleSpinBox() override;

    bool fixupWithStep() const;
    void setFixupWithStep(bool on);
    bool editableInFocus() const;
    void setEditableInFocus(bool on);

    QValidator::State validate(QString &input, int &pos) const override;

protected:
    /** The text with every occurrence of suffix(), then of prefix(), removed (case-sensitive). */
    QString pureText(const QString &text) const;

    void wheelEvent(QWheelEvent *event) override;

private:
    Q_DECLARE_PRIVATE(KestDoubleSpinBox)
    QScopedPointer<KestDoubleSpinBoxPrivate> const d_ptr;

    Q_DISABLE_COPY(KestDoubleSpinBox)
};
