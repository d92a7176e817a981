#pragma once

#include <QString>
#include <QStringList>
#include <QTime>

// The display format that shows @p time best: the first of @p formats that shows
// it without loss, else the first of those that lose least. A text that does not
// read back counts as exact (QTime::msecsTo of a null time is 0). A format that
// shows a time section twice is never chosen: QDateTimeEdit can recurse without
// end on one ("h hzz" at 00:00:00.128). Null when no format can be chosen.
QString kestBestTimeFormat(const QStringList &formats, const QTime &time);

// How many milliseconds @p format loses on @p time: the distance to what reads back
// from its text, 0 for a text that does not read back.
int kestTimeFormatLoss(const QString &format, const QTime &time);

// @p msecs on a 24-hour clock face, wrapping before 0 too, in the best of @p formats
// ("hh:mm:ss" when none can be chosen): the timeline's tooltip and its readout for
// assistive technology read the same.
QString kestClockText(const QStringList &formats, qint64 msecs);
