#pragma once

#include <QString>
#include <QWidget>

namespace Elision {

// The whole text as tooltip when the display cut it, none otherwise. An
// unchanged tooltip is not set again: every set sends a ToolTipChange event.
inline void updateToolTip(QWidget *widget, const QString &shown, const QString &full)
{
    const QString tip = shown == full ? QString() : full;
    if (widget->toolTip() != tip)
        widget->setToolTip(tip);
}

} // namespace Elision
