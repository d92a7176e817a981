#pragma once

class QWidget;

namespace KestDropShadow {

// Switches the window system's drop shadow of a pop-up window on or off.
// On Windows this edits the CS_DROPSHADOW bit of the window's native class,
// which affects every window of that class; elsewhere it toggles
// Qt::NoDropShadowWindowHint on the window, keeping its other flags.
void setEnabled(QWidget *window, bool enabled);

} // namespace KestDropShadow
