#pragma once

#include <QString>
#include <QStringList>
#include <QTime>

#include <cmath>

// The clock text of a timeline: @p seconds on a 24-hour clock, in the first of
// @p formats that shows it with the least loss ("hh:mm:ss" without formats).
// The tooltip and the accessible value text read the same.
inline QString kestTimelineClockText(qint64 seconds, const QStringList &formats)
{
    // The clock wraps at 24 hours; taking the day off first keeps any length in range.
    const QTime shown = QTime(0, 0, 0, 0).addSecs(int(seconds % 86400));
    QString format = QStringLiteral("hh:mm:ss");
    double best = 1e300;
    for (const QString &candidate : formats) {
        const QTime back = QTime::fromString(shown.toString(candidate), candidate);
        // msecsTo() gives 0 for a text that does not read back: such a format counts as lossless.
        const double loss = std::abs(double(shown.msecsTo(back)));
        if (loss < best) {
            format = candidate;
            best = loss;
        }
    }
    return shown.toString(format);
}
