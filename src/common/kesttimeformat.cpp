#include "kesttimeformat_p.h"

#include <climits>

namespace {

// Whether the format shows a time section twice ("hh:mm hh", "hhh", "zzzz"), read as
// Qt reads display formats: quoted text is literal, a run of one letter is one section
// up to the section's longest form, "ap" and "AP" are one section.
bool repeatsSection(const QString &format)
{
    QString seen;
    for (int i = 0; i < format.size();) {
        const QChar c = format.at(i);
        if (c == QLatin1Char('\'')) {
            const int close = format.indexOf(QLatin1Char('\''), i + 1);
            i = close < 0 ? format.size() : close + 1;
            continue;
        }
        QChar kind = c;
        int longest = 2;
        switch (c.unicode()) {
        case 'H':
            kind = QLatin1Char('h');
            break;
        case 'h':
        case 'm':
        case 's':
            break;
        case 'z':
            longest = 3;
            break;
        case 'A':
        case 'a':
            kind = QLatin1Char('a');
            break;
        default:
            ++i;
            continue;
        }
        int end = i + 1;
        if (kind == QLatin1Char('a')) {
            if (end < format.size() && format.at(end).unicode() == c.unicode() + ('p' - 'a'))
                ++end;
        } else {
            while (end < format.size() && format.at(end) == c)
                ++end;
            if (end - i > longest)
                return true;
        }
        if (seen.contains(kind))
            return true;
        seen += kind;
        i = end;
    }
    return false;
}

} // namespace

QString kestBestTimeFormat(const QStringList &formats, const QTime &time)
{
    QString best;
    int bestError = INT_MAX; // above any error within a day, so the first format counts
    for (const QString &format : formats) {
        if (repeatsSection(format))
            continue;
        const int error = qAbs(time.msecsTo(QTime::fromString(time.toString(format), format)));
        if (error < bestError) {
            best = format;
            bestError = error;
            // No later format can beat an exact one.
            if (error == 0)
                break;
        }
    }
    return best;
}
