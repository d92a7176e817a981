#include <KestTimeEdit.h>

#include "kesttimeformat_p.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWheelEvent>

namespace {

const QLatin1String ShrinkWidthTag("shrinkWidth");
constexpr qint64 LastMSecOfDay = 24 * 3600 * 1000 - 1;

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
    const QTime before = QTimeEdit::time();
    QTimeEdit::setTime(clamped(time));
    // A new time ran updateStyle() through dateTimeChanged already.
    if (QTimeEdit::time() == before)
        updateStyle();
}

void KestTimeEdit::updateStyle()
{
    QLineEdit *edit = lineEdit();
    if (!m_displayFormatList.isEmpty()) {
        const bool useMaximum = hasFocus() || property("forceMaxtimeFormat").toBool();
        const QString format = kestBestTimeFormat(m_displayFormatList, useMaximum ? maximumTime() : time());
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
