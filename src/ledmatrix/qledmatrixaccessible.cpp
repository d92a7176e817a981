/*
 * Describes the LED matrix to assistive technology as a single image. Text set on the widget wins
 * over the built-in name and description, and the description is computed from the current colours
 * on each request. Size and position both derive from the rectangle that the lamp grid occupies.
 */
#include "qledmatrixaccessible_p.h"

#include "QLedMatrix.h"
#include "qledmatrix_p.h"

#include <QCoreApplication>

#include <algorithm>

QLedMatrixAccessible::QLedMatrixAccessible(QWidget *widget)
    : QAccessibleWidget(widget, QAccessible::Graphic)
{
}

QLedMatrix *QLedMatrixAccessible::matrix() const
{
    // The cast is unchecked, so this interface must only be created for a QLedMatrix.
    return static_cast<QLedMatrix *>(widget());
}

void *QLedMatrixAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The cast comes before the conversion to void pointer because the image interface is a second
    // base class with its own address inside the object.
    if (type == QAccessible::ImageInterface)
        return static_cast<QAccessibleImageInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString QLedMatrixAccessible::text(QAccessible::Text t) const
{
    switch (t) {
    case QAccessible::Name:
        if (widget()->accessibleName().isEmpty())
            return QCoreApplication::translate("QLedMatrix", "LED matrix");
        break;
    case QAccessible::Description:
        if (widget()->accessibleDescription().isEmpty())
            return imageDescription();
        break;
    default:
        break;
    }
    return QAccessibleWidget::text(t);
}

QString QLedMatrixAccessible::imageDescription() const
{
    const QLedMatrixPrivate *d = QLedMatrixPrivate::get(matrix());
    const uint dark = d->darkLedColor.rgba();
    int lit = 0;
    for (const QVector<uint> &column : d->colorMap)
        lit += int(column.size() - std::count(column.cbegin(), column.cend(), dark));
    return QCoreApplication::translate("QLedMatrix", "%1 rows × %2 columns, %3 lit")
        .arg(d->rows)
        .arg(d->columns)
        .arg(lit);
}

QRect QLedMatrixAccessible::gridRect() const
{
    const QLedMatrixPrivate *d = QLedMatrixPrivate::get(matrix());
    // layout() needs non-zero matrix sizes. For an empty result, imagePosition() reports the
    // widget's own top-left corner.
    if (d->rows <= 0 || d->columns <= 0 || matrix()->width() <= 0 || matrix()->height() <= 0)
        return QRect();
    const QLedMatrixPrivate::Layout layout = d->layout();
    // The circle sits a tenth of the pitch inside its cell.
    const QPointF topLeft = layout.origin - QPointF(layout.pitch, layout.pitch) / 10;
    return QRectF(topLeft, QSizeF(layout.pitch * d->columns, layout.pitch * d->rows)).toAlignedRect();
}

QSize QLedMatrixAccessible::imageSize() const
{
    return gridRect().size();
}

QPoint QLedMatrixAccessible::imagePosition() const
{
    return widget()->mapToGlobal(gridRect().topLeft());
}
