/*
 * Switches a window's drop shadow through the native class style on Windows and a Qt window flag
 * elsewhere.
 */
#include "kestdropshadow_p.h"

#include <QWidget>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#endif

namespace KestDropShadow {

#ifdef Q_OS_WIN

void setEnabled(QWidget *window, bool enabled)
{
    // winId() creates the native window if there is none yet.
    const HWND handle = reinterpret_cast<HWND>(window->winId());
    const DWORD style = GetClassLongW(handle, GCL_STYLE);
    const DWORD wanted = enabled ? (style | CS_DROPSHADOW) : (style & ~DWORD(CS_DROPSHADOW));
    if (wanted != style)
        SetClassLongW(handle, GCL_STYLE, LONG(wanted));
}

#else

void setEnabled(QWidget *window, bool enabled)
{
    // Qt hides a visible window when its flags change, so the caller must show it again.
    window->setWindowFlag(Qt::NoDropShadowWindowHint, !enabled);
}

#endif

} // namespace KestDropShadow
