#pragma once

#include <QtCore/qglobal.h>

// Symbols are hidden by default; only what carries this attribute is exported.
#if defined(KESTWIDGET_STATIC)
#  define KESTWIDGET_EXPORT
#elif defined(KESTWIDGET_BUILDING)
#  define KESTWIDGET_EXPORT Q_DECL_EXPORT
#else
#  define KESTWIDGET_EXPORT Q_DECL_IMPORT
#endif
