#pragma once

#include <QtDesigner/QDesignerContainerExtension>
#include <QtDesigner/QExtensionFactory>

class QStackedWidget;

/** Lets Designer add, remove and switch the pages of a stacked widget. */
class KestStackedPages : public QObject, public QDesignerContainerExtension
{
    Q_OBJECT
    Q_INTERFACES(QDesignerContainerExtension)

public:
    KestStackedPages(QStackedWidget *stack, QObject *parent);

    int count() const override;
    QWidget *widget(int index) const override;
    int currentIndex() const override;
    void setCurrentIndex(int index) override;
    void addWidget(QWidget *widget) override;
    void insertWidget(int index, QWidget *widget) override;
    /** Takes the page out of the stack; Designer keeps it for undo. */
    void remove(int index) override;
    // Any page may be added or removed (Qt 6 makes the two checks pure virtual).
    bool canAddWidget() const override;
    bool canRemove(int index) const override;

private:
    Q_DISABLE_COPY(KestStackedPages)

    QStackedWidget *m_stack;
};

/**
 * Makes a KestStackedPages for the stacked widgets of exactly one class, so
 * that Designer's own handling of other stacked widgets stays in charge.
 */
class KestStackedPagesFactory : public QExtensionFactory
{
    Q_OBJECT

public:
    KestStackedPagesFactory(const char *className, QExtensionManager *parent);

protected:
    QObject *createExtension(QObject *object, const QString &iid, QObject *parent) const override;

private:
    Q_DISABLE_COPY(KestStackedPagesFactory)

    const char *m_className;
};
