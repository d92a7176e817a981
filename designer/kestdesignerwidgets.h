#pragma once

#include <QSize>
#include <QVector>

class QWidget;

/**
 * One widget class as Qt Designer offers it. The plugin reads nothing else:
 * a new widget class is one more row in designerWidgets().
 */
struct DesignerWidget
{
    const char *className;
    const char *includeFile;  // the public header, as forms include it
    const char *toolTip;
    const char *whatsThis;
    const char *icon;         // resource path
    QSize defaultSize;        // geometry of a new instance on a form
    bool container;           // Designer lets the user drop widgets into it
    QWidget *(*create)(QWidget *parent);
};

/** The rows, in the order the widget box lists them. */
const QVector<DesignerWidget> &designerWidgets();
