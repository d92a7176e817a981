#include <KestStackedWidget.h>

KestStackedWidget::KestStackedWidget(QWidget *parent)
    : QStackedWidget(parent)
{
    connect(this, &QStackedWidget::currentChanged, this, &KestStackedWidget::fitToContent);
}

KestStackedWidget::~KestStackedWidget() = default;

bool KestStackedWidget::autoFit() const
{
    return m_autoFit;
}

void KestStackedWidget::setAutoFit(bool on)
{
    // No early return: switching on again is the documented way to re-fit.
    m_autoFit = on;
    fitToContent();
}

void KestStackedWidget::fitToContent()
{
    if (m_autoFit)
        updateGeometry();
}

QSize KestStackedWidget::sizeHint() const
{
    const QWidget *page = currentWidget();
    return m_autoFit && page ? page->minimumSizeHint() : QStackedWidget::sizeHint();
}

QSize KestStackedWidget::minimumSizeHint() const
{
    const QWidget *page = currentWidget();
    return m_autoFit && page ? page->minimumSizeHint() : QStackedWidget::minimumSizeHint();
}

void KestStackedWidget::showEvent(QShowEvent *event)
{
    fitToContent();
    QStackedWidget::showEvent(event);
}
