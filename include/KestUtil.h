#pragma once

#include <KestWidgetExport.h>

#include <QMargins>
#include <QString>
#include <QStringView>
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
#include <QStringRef>
#endif

/**
 * Text form of four margins, in the order of the CSS margin shorthand:
 * top, right, bottom, left.
 *
 * Writers always write four numbers separated by single spaces. Readers accept
 * one to four numbers separated by any white space, with the CSS meaning of each
 * count (one: all sides; two: vertical horizontal; three: top horizontal bottom;
 * four: top right bottom left). Malformed text never fails: a token that is not
 * a number reads as 0, and a text with no token or with five or more tokens reads
 * as all-zero margins. All functions are pure and thread-safe.
 */
namespace Util {

/** Writes integer margins, e.g. QMargins(1, 2, 3, 4) (left 1, top 2, ...) as "2 3 4 1". */
KESTWIDGET_EXPORT QString marginsToStr(const QMargins &margins);
/** Writes real margins with six significant digits in %g notation, e.g. "1 2.25 1e+07 0.5". */
KESTWIDGET_EXPORT QString marginsToStr(const QMarginsF &margins);

/** Reads integer margins; a token that is not a base-10 int (e.g. "1.5", "4px") counts as 0. */
KESTWIDGET_EXPORT QMargins strToMargins(const QString &text);
/** Reads integer margins from a view of a string. */
KESTWIDGET_EXPORT QMargins strToMargins(QStringView text);
/** Reads real margins (C locale, exponents accepted); a token that is not a number counts as 0. */
KESTWIDGET_EXPORT QMarginsF strToMarginsF(const QString &text);
/** Reads real margins from a view of a string. */
KESTWIDGET_EXPORT QMarginsF strToMarginsF(QStringView text);

#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
/** Reads integer margins from the referenced part of a string (Qt 5 only). */
KESTWIDGET_EXPORT QMargins strToMargins(const QStringRef &text);
/** Reads real margins from the referenced part of a string (Qt 5 only). */
KESTWIDGET_EXPORT QMarginsF strToMarginsF(const QStringRef &text);
#endif

} // namespace Util
