#pragma once

#include <QAccessibleWidget>

class QLedMatrix;

// The matrix is a picture to assistive technology: its description says how
// big the grid is and how many lamps are lit (any colour but the dark one).
class QLedMatrixAccessible : public QAccessibleWidget, public QAccessibleImageInterface
{
public:
    explicit QLedMatrixAccessible(QWidget *widget);

    void *interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text t) const override;

    QString imageDescription() const override;
    QSize imageSize() const override;
    QPoint imagePosition() const override;

private:
    QLedMatrix *matrix() const;
    // The lamps' grid in widget coordinates; empty without rows or columns.
    QRect gridRect() const;
};
