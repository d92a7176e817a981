#include "kesttimeformat_p.h"

#include <climits>

namespace {

// What a display format shows, read as Qt reads display formats: quoted text is
// literal, a run of one letter is one section up to the section's longest form,
// "ap" and "AP" are one section.
struct Shape
{
    // Shows a time section twice ("hh:mm hh", "hhh", "zzzz").
    bool repeats = false;
    // Shows only 24-hour hours, minutes, seconds and all three millisecond digits, each
    // at most once, at least one of them, with text between sections that has no digit:
    // Qt then reads back exactly the sections shown and 0 for the others, so the loss
    // is known without formatting and parsing (which costs Qt microseconds per format).
    bool plain = true;
    bool hour = false;
    bool minute = false;
    bool second = false;
    bool msec = false;
};

Shape shapeOf(const QString &format)
{
    Shape shape;
    unsigned seen = 0; // one bit per section kind
    bool separated = true; // text since the last section
    for (int i = 0; i < format.size();) {
        const QChar c = format.at(i);
        if (c == QLatin1Char('\'')) {
            const int close = format.indexOf(QLatin1Char('\''), i + 1);
            const int end = close < 0 ? format.size() : close + 1;
            // An empty quote is a quote character; digits could join two numbers.
            for (int j = i + 1; j < end - 1; ++j)
                shape.plain = shape.plain && !format.at(j).isDigit();
            // Two quotes in a row are a quote character, inside quoted text or not.
            shape.plain = shape.plain && close > i + 1 && !(end < format.size() && format.at(end) == QLatin1Char('\''));
            separated = true;
            i = end;
            continue;
        }
        QChar kind = c;
        int longest = 2;
        bool *shown = nullptr;
        switch (c.unicode()) {
        case 'H':
            kind = QLatin1Char('h');
            shown = &shape.hour;
            break;
        case 'h':
            shown = &shape.hour;
            break;
        case 'm':
            shown = &shape.minute;
            break;
        case 's':
            shown = &shape.second;
            break;
        case 'z':
            longest = 3;
            shown = &shape.msec;
            break;
        case 'A':
        case 'a':
            kind = QLatin1Char('a');
            shape.plain = false;
            break;
        default:
            // Other letters may be sections of dates or zones; digits could join two numbers.
            if (c.isLetter() || c.isDigit())
                shape.plain = false;
            separated = true;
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
            if (end - i > longest) {
                shape.repeats = true;
                return shape;
            }
            // One or two digits of milliseconds read back as another number.
            if (kind == QLatin1Char('z') && end - i != 3)
                shape.plain = false;
        }
        const unsigned bit = 1u << (kind.unicode() - 'a');
        if (seen & bit) {
            shape.repeats = true;
            return shape;
        }
        seen |= bit;
        shape.plain = shape.plain && separated;
        separated = false;
        if (shown)
            *shown = true;
        i = end;
    }
    shape.plain = shape.plain && (shape.hour || shape.minute || shape.second || shape.msec);
    return shape;
}

int lossOf(const QString &format, const Shape &shape, const QTime &time)
{
    if (!shape.plain || !time.isValid())
        return qAbs(time.msecsTo(QTime::fromString(time.toString(format), format)));
    const int shown = (shape.hour ? time.hour() * 3600000 : 0) + (shape.minute ? time.minute() * 60000 : 0)
        + (shape.second ? time.second() * 1000 : 0) + (shape.msec ? time.msec() : 0);
    return time.msecsSinceStartOfDay() - shown;
}

} // namespace

int kestTimeFormatLoss(const QString &format, const QTime &time)
{
    return lossOf(format, shapeOf(format), time);
}

QString kestBestTimeFormat(const QStringList &formats, const QTime &time)
{
    QString best;
    int bestError = INT_MAX; // above any error within a day, so the first format counts
    for (const QString &format : formats) {
        const Shape shape = shapeOf(format);
        if (shape.repeats)
            continue;
        const int error = lossOf(format, shape, time);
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

QString kestClockText(const QStringList &formats, qint64 msecs)
{
    constexpr qint64 Day = 24 * 3600 * 1000;
    const QTime shown = QTime::fromMSecsSinceStartOfDay(int((msecs % Day + Day) % Day));
    const QString format = kestBestTimeFormat(formats, shown);
    return shown.toString(format.isNull() ? QStringLiteral("hh:mm:ss") : format);
}
