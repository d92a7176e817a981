/*
 * Lets Designer edit the pages of a QStackedWidget by passing each page operation straight to the
 * widget. The factory creates this adapter on request, for objects of the one class it was given.
 */
#include "kestdesignerpages.h"

#include <QStackedWidget>

#include <cstring>

KestStackedPages::KestStackedPages(QStackedWidget *stack, QObject *parent)
    : QObject(parent)
    , m_stack(stack)
{
}

int KestStackedPages::count() const
{
    return m_stack->count();
}

QWidget *KestStackedPages::widget(int index) const
{
    return m_stack->widget(index);
}

int KestStackedPages::currentIndex() const
{
    return m_stack->currentIndex();
}

void KestStackedPages::setCurrentIndex(int index)
{
    m_stack->setCurrentIndex(index);
}

void KestStackedPages::addWidget(QWidget *widget)
{
    m_stack->addWidget(widget);
}

void KestStackedPages::insertWidget(int index, QWidget *widget)
{
    m_stack->insertWidget(index, widget);
}

void KestStackedPages::remove(int index)
{
    // removeWidget() only takes the page out of the stack and does not delete it.
    m_stack->removeWidget(m_stack->widget(index));
}

bool KestStackedPages::canAddWidget() const
{
    return true;
}

bool KestStackedPages::canRemove(int) const
{
    return true;
}

// Only the pointer is kept, so the string must outlive the factory.
KestStackedPagesFactory::KestStackedPagesFactory(const char *className, QExtensionManager *parent)
    : QExtensionFactory(parent)
    , m_className(className)
{
}

QObject *KestStackedPagesFactory::createExtension(QObject *object, const QString &iid, QObject *parent) const
{
    // Comparing the exact class name turns subclasses away, which the cast below would let
    // through.
    if (iid != Q_TYPEID(QDesignerContainerExtension)
        || std::strcmp(object->metaObject()->className(), m_className) != 0)
        return nullptr;
    auto *stack = qobject_cast<QStackedWidget *>(object);
    return stack ? new KestStackedPages(stack, parent) : nullptr;
}
