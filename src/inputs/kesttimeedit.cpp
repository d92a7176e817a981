/*
 * A time editor that picks its display format from a list, overwrites digits in place and takes
 * the wheel only while focused. Changes of time, format list, style tag or focus all end in
 * updateStyle(), which chooses the format and may fix the width to the text. Steps and corrected
 * typing go through setTime(), which keeps them inside the minimum and maximum. The focus policy
 * doubles as the focus flag that wheelEvent() reads.
 */
#include <KestTimeEdit.h>

#include "kesttimeedit_p.h"
#include "kesttimeformat_p.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWheelEvent>

namespace {

const QLatin1String ShrinkWidthTag("shrinkWidth");
// 86,399,999 ms, which is 23:59:59.999, the last value a QTime can hold.
constexpr qint64 LastMSecOfDay = 24 * 3600 * 1000 - 1;

QTime clamped(const QTimeEdit *edit, const QTime &time)
{
    // A null time orders before every valid one, so it clamps to the minimum.
    if (time > edit->maximumTime())
        return edit->maximumTime();
    if (time < edit->minimumTime())
        return edit->minimumTime();
    return time;
}

} // namespace

KestTimeEdit::KestTimeEdit(QWidget *parent)
    : QTimeEdit(parent)
    , d_ptr(new KestTimeEditPrivate)
{
    connect(this, &QDateTimeEdit::dateTimeChanged, this, &KestTimeEdit::updateStyle);
    // Keeps both step directions enabled at the ends of the range; stepBy() does the bounding
    // itself.
    setWrapping(true);
    setFocusPolicy(Qt::StrongFocus);
}

KestTimeEdit::~KestTimeEdit() = default;

QString KestTimeEdit::getStyleTag() const
{
    Q_D(const KestTimeEdit);
    return d->styleTag;
}

void KestTimeEdit::setStyleTag(const QString &tag)
{
    Q_D(KestTimeEdit);
    d->styleTag = tag;
    updateStyle();
}

QStringList KestTimeEdit::getDisplayFormatList() const
{
    Q_D(const KestTimeEdit);
    return d->displayFormatList;
}

void KestTimeEdit::setDisplayFormatList(const QStringList &formats)
{
    Q_D(KestTimeEdit);
    d->displayFormatList = formats;
    updateStyle();
}

void KestTimeEdit::setMSecStep(int step)
{
    Q_D(KestTimeEdit);
    d->msecStep = step;
}

void KestTimeEdit::setMaximumTime(const QTime &max)
{
    QTimeEdit::setMaximumTime(max);
}

void KestTimeEdit::setTime(const QTime &time)
{
    const QTime before = QTimeEdit::time();
    QTimeEdit::setTime(clamped(this, time));
    // A new time ran updateStyle() through dateTimeChanged already.
    if (QTimeEdit::time() == before)
        updateStyle();
}

// An empty format list leaves the display format alone, and so does a null answer from the format
// choice.
void KestTimeEdit::updateStyle()
{
    Q_D(KestTimeEdit);
    QLineEdit *edit = lineEdit();
    if (!d->displayFormatList.isEmpty()) {
        // While focused, the format is chosen for the maximum time, so it does not change with the
        // time being typed.
        const bool useMaximum = hasFocus() || property("forceMaxtimeFormat").toBool();
        const QString format = kestBestTimeFormat(d->displayFormatList, useMaximum ? maximumTime() : time());
        if (!format.isNull() && format != displayFormat()) {
            // The cursor is kept by its distance from the end, because a new format adds or drops
            // leading sections: at 3 in "59:30" it is 2 from the end, and in "1:00:00" it lands at
            // 5, still before the seconds.
            const int fromEnd = edit->text().size() - edit->cursorPosition();
            setDisplayFormat(format);
            edit->setCursorPosition(qMax(0, edit->text().size() - fromEnd));
        }
    }
    if (d->styleTag == ShrinkWidthTag)
        setFixedWidth(fontMetrics().horizontalAdvance(edit->text()) + 4);
}

// Adds the step as milliseconds of the whole day, so it carries into the higher sections. With no
// known section the unit is 0 and the time stays.
void KestTimeEdit::stepBy(int steps)
{
    Q_D(KestTimeEdit);
    qint64 unit = 0;
    switch (currentSection()) {
    case MSecSection:
        unit = d->msecStep;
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
    // One minute up from 23:59:30 aims at 86,430,000 ms and is cut to 86,399,999; setTime() then
    // applies the editor's own range.
    setTime(QTime::fromMSecsSinceStartOfDay(int(qBound<qint64>(0, target, LastMSecOfDay))));
}

// Lets the base editor act first, then compares the text before and after to see whether it
// deleted, changed or refused something.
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
        // Backspace after the 5 of "12:34:56" leaves "12:34:6"; the texts agree for 6 characters,
        // so a zero goes in at 6 and gives "12:34:06".
        after.insert(common, QString(removed, QLatin1Char('0')));
        setTime(QTime::fromString(after, displayFormat()));
        edit->setCursorPosition(common);
        return;
    }
    if (after != before)
        return;

    const int key = event->key();
    // clearFocus() comes before the signal, so receivers find the field already back in its
    // unfocused format.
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
        // Typing 5 at position 1 of "12:34" gives "15:34" and moves the cursor past the colon to
        // 3. Typing 3 at position 0 would give "32:34", which is no time, so text and cursor stay.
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
    // Marks the field as focused for wheelEvent(); focusOutEvent() takes the mark back.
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
