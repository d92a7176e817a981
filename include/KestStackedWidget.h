#pragma once

#include <KestWidgetExport.h>

#include <QScopedPointer>
#include <QStackedWidget>

class KestStackedWidgetPrivate;

/**
 * A QStackedWidget whose size hints follow the page that is shown instead of
 * the largest page, so that a layout around it shrinks and grows with the
 * current page.
 *
 * The enclosing layout re-reads the hints when the current page changes, when
 * the widget is shown, when autoFit is switched on and when fitToContent() is
 * called. A change inside the current page reaches the outer layout only
 * through Qt's own layout propagation or an explicit fitToContent().
 */
class KESTWIDGET_EXPORT KestStackedWidget : public QStackedWidget
{
    Q_OBJECT
    /**
     * Whether both size hints are the current page's minimumSizeHint().
     * Default: true. Without a current page the base hints apply either way.
     */
    Q_PROPERTY(bool autoFit READ autoFit WRITE setAutoFit)

public:
    explicit KestStackedWidget(QWidget *parent = nullptr);
    ~KestStackedWidget() override;

    bool autoFit() const;
    /**
     * Switching on always asks the enclosing layout to re-read the hints, even
     * if auto fit was already on. Switching off asks nothing: the base hints
     * take effect at the next layout pass that reads them.
     */
    void setAutoFit(bool on);

    /** The current page's minimumSizeHint() while auto fitting, else the base hint covering all pages. */
    QSize sizeHint() const override;
    /** The current page's minimumSizeHint() while auto fitting, else the base minimum hint. */
    QSize minimumSizeHint() const override;

public Q_SLOTS:
    /** Asks the enclosing layout to re-read the hints; does nothing while auto fit is off. */
    void fitToContent();

protected:
    void showEvent(QShowEvent *event) override;

private:
    Q_DISABLE_COPY(KestStackedWidget)

    Q_DECLARE_PRIVATE(KestStackedWidget)
    QScopedPointer<KestStackedWidgetPrivate> const d_ptr;
};
