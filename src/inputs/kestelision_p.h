#pragma once

#include <QFontMetrics>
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

// The text elided to what fits in a width; never a negative one, so that a field
// with no room at all shows at most the ellipsis.
inline QString elided(const QWidget *widget, const QString &text, Qt::TextElideMode mode, int width)
{
    return QFontMetrics(widget->font()).elidedText(text, mode, qMax(0, width));
}

} // namespace Elision
