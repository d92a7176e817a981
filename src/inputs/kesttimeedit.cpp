#include <KestTimeEdit.h>

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWheelEvent>

#include <climits>

namespace {

const QLatin1String ShrinkWidthTag("shrinkWidth");
constexpr qint64 LastMSecOfDay = 24 * 3600 * 1000 - 1;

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

// The first format that shows the time without loss, or else loses the least.
// A text that does not parse back counts as exact (msecsTo of a null time is 0).
// A format that repeats a section is never chosen: QDateTimeEdit can recurse
// without end on one ("h hzz" at 00:00:00.128).
QString leastLossFormat(const QStringList &formats, const QTime &reference)
{
    QString best;
    int bestError = INT_MAX; // above any error within a day, so the first format counts
    for (const QString &format : formats) {
        if (repeatsSection(format))
            continue;
        const QTime shown = QTime::fromString(reference.toString(format), format);
        const int error = qAbs(reference.msecsTo(shown));
        if (error < bestError) {
            best = format;
            bestError = error;
        }
    }
    return best;
}

} // namespace

KestTimeEdit::KestTimeEdit(QWidget *parent)
    : QTimeEdit(parent)
{
    connect(this, &QDateTimeEdit::dateTimeChanged, this, &KestTimeEdit::updateStyle);
    setWrapping(true);
    setFocusPolicy(Qt::StrongFocus);
}

KestTimeEdit::~KestTimeEdit() = default;

QString KestTimeEdit::getStyleTag() const
{
    return m_styleTag;
}

void KestTimeEdit::setStyleTag(const QString &tag)
{
    m_styleTag = tag;
    updateStyle();
}

QStringList KestTimeEdit::getDisplayFormatList() const
{
    return m_displayFormatList;
}

void KestTimeEdit::setDisplayFormatList(const QStringList &formats)
{
    m_displayFormatList = formats;
    updateStyle();
}

void KestTimeEdit::setMSecStep(int step)
{
    m_msecStep = step;
}

void KestTimeEdit::setMaximumTime(const QTime &max)
{
    QTimeEdit::setMaximumTime(max);
}

QTime KestTimeEdit::clamped(const QTime &time) const
{
    // A null time orders before every valid one, so it clamps to the minimum.
    if (time > maximumTime())
        return maximumTime();
    if (time < minimumTime())
        return minimumTime();
    return time;
}

void KestTimeEdit::setTime(const QTime &time)
{
    QTimeEdit::setTime(clamped(time));
    updateStyle();
}

void KestTimeEdit::updateStyle()
{
    QLineEdit *edit = lineEdit();
    if (!m_displayFormatList.isEmpty()) {
        const bool useMaximum = hasFocus() || property("forceMaxtimeFormat").toBool();
        const QString format = leastLossFormat(m_displayFormatList, useMaximum ? maximumTime() : time());
        if (!format.isNull() && format != displayFormat()) {
            const int fromEnd = edit->text().size() - edit->cursorPosition();
            setDisplayFormat(format);
            edit->setCursorPosition(qMax(0, edit->text().size() - fromEnd));
        }
    }
    if (m_styleTag == ShrinkWidthTag)
        setFixedWidth(fontMetrics().horizontalAdvance(edit->text()) + 4);
}

void KestTimeEdit::stepBy(int steps)
{
    qint64 unit = 0;
    switch (currentSection()) {
    case MSecSection:
        unit = m_msecStep;
        break;
    case SecondSection:
        unit = 1000;
        break;
    case MinuteSection:
        unit = 60 * 1000;
        break;
    case HourSection:
        unit = 3600 * 1000;
        break;
    default:
        break;
    }
    // 64 bits hold any step count times an hour; a step past either end of the
    // day stops there instead of wrapping.
    const qint64 target = time().msecsSinceStartOfDay() + unit * steps;
    setTime(QTime::fromMSecsSinceStartOfDay(int(qBound<qint64>(0, target, LastMSecOfDay))));
}

void KestTimeEdit::keyPressEvent(QKeyEvent *event)
{
    QLineEdit *edit = lineEdit();
    const int cursor = edit->cursorPosition();
    QString before = edit->text();
    QTimeEdit::keyPressEvent(event);
    QString after = edit->text();

    // Deleted digits come back as zeros, so the sections keep their places.
    const int removed = before.size() - after.size();
    if (removed > 0) {
        int common = 0;
        while (common < after.size() && after.at(common) == before.at(common))
            ++common;
        after.insert(common, QString(removed, QLatin1Char('0')));
        setTime(QTime::fromString(after, displayFormat()));
        edit->setCursorPosition(common);
        return;
    }
    if (after != before)
        return;

    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        edit->deselect();
        clearFocus();
        emit EnterPressed();
        return;
    }
    if (key < Qt::Key_0 || key > Qt::Key_9 || cursor >= before.size())
        return;

    // The base editor refuses a digit typed into a full section: overwrite instead.
    if (before.at(cursor).isDigit()) {
        before[cursor] = QLatin1Char(char('0' + key - Qt::Key_0));
        const QTime typed = QTime::fromString(before, displayFormat());
        if (!typed.isValid())
            return;
        setTime(typed);
    }
    int next = cursor + 1;
    while (next < before.size() && !before.at(next).isDigit())
        ++next;
    edit->setCursorPosition(next);
    edit->deselect();
}

void KestTimeEdit::wheelEvent(QWheelEvent *event)
{
    // StrongFocus means "not focused": leave the wheel to the parent (a scroll area).
    if (focusPolicy() == Qt::StrongFocus) {
        event->ignore();
        return;
    }
    QTimeEdit::wheelEvent(event);
}

void KestTimeEdit::focusInEvent(QFocusEvent *event)
{
    setFocusPolicy(Qt::WheelFocus);
    QTimeEdit::focusInEvent(event);
    updateStyle();
}

void KestTimeEdit::focusOutEvent(QFocusEvent *event)
{
    setFocusPolicy(Qt::StrongFocus);
    QTimeEdit::focusOutEvent(event);
    updateStyle();
}

void KestTimeEdit::showEvent(QShowEvent *event)
{
    updateStyle();
    QTimeEdit::showEvent(event);
}
