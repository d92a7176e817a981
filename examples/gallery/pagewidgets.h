#pragma once

// Small building blocks that several gallery pages share.

#include <QLabel>
#include <QScrollArea>

/** A label for a page's explanations, wrapped to the width it gets. */
inline QLabel *wrappedLabel(const QString &text)
{
    auto *label = new QLabel(text);
    label->setWordWrap(true);
    return label;
}

/**
 * A scroll area around content that is taller than the area, so that a wheel
 * turn that a widget leaves alone scrolls it.
 */
inline QScrollArea *scrolledPanel(QWidget *content, const QString &objectName, int minimumHeight,
                                  int maximumHeight)
{
    auto *area = new QScrollArea;
    area->setObjectName(objectName);
    area->setWidgetResizable(true);
    area->setWidget(content);
    area->setMinimumHeight(minimumHeight);
    area->setMaximumHeight(maximumHeight);
    return area;
}
