/*
 * A stacked widget that, with autoFit on, takes its size from the current page instead of from the
 * largest one. A page change, a show or a call to setAutoFit() asks the parent layout to read the
 * size hints again.
 */
#include <KestStackedWidget.h>

#include "keststackedwidget_p.h"

KestStackedWidget::KestStackedWidget(QWidget *parent)
    : QStackedWidget(parent)
    , d_ptr(new KestStackedWidgetPrivate)
{
    connect(this, &QStackedWidget::currentChanged, this, &KestStackedWidget::fitToContent);
}

KestStackedWidget::~KestStackedWidget() = default;

bool KestStackedWidget::autoFit() const
{
    Q_D(const KestStackedWidget);
    return d->autoFit;
}

void KestStackedWidget::setAutoFit(bool on)
{
    Q_D(KestStackedWidget);
    // No early return: switching on again is the documented way to re-fit.
    d->autoFit = on;
    fitToContent();
}

void KestStackedWidget::fitToContent()
{
    Q_D(KestStackedWidget);
    if (d->autoFit)
        updateGeometry();
}

// Without autoFit, or with no page to measure, the base class answers.
QSize KestStackedWidget::sizeHint() const
{
    Q_D(const KestStackedWidget);
    const QWidget *page = currentWidget();
    return d->autoFit && page ? page->minimumSizeHint() : QStackedWidget::sizeHint();
}

QSize KestStackedWidget::minimumSizeHint() const
{
    Q_D(const KestStackedWidget);
    const QWidget *page = currentWidget();
    return d->autoFit && page ? page->minimumSizeHint() : QStackedWidget::minimumSizeHint();
}

void KestStackedWidget::showEvent(QShowEvent *event)
{
    // updateGeometry() does nothing on an explicitly hidden widget, so a fit asked for then is
    // made up here.
    fitToContent();
    QStackedWidget::showEvent(event);
}
