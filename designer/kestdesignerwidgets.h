#pragma once

#include <QSize>
#include <QVector>

class QWidget;

/** What Designer lets the user put into an instance. */
enum class DesignerChildren {
    None,
    Widgets, // a container: drop widgets in, then lay them out
    Pages,   // a stacked widget: one page at a time; new instances start with two
};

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
    DesignerChildren children;
    const char *startProperties; // <property> elements a new instance starts with, or ""
    QWidget *(*create)(QWidget *parent);
};

/** The rows, in the order the widget box lists them. */
const QVector<DesignerWidget> &designerWidgets();
