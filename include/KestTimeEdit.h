#pragma once

#include <KestWidgetExport.h>

#include <QScopedPointer>
#include <QStringList>
#include <QTimeEdit>

class KestTimeEditPrivate;

/**
 * A QTimeEdit for times from hours down to milliseconds.
 *
 * - It picks its display format from displayFormatList: the first format that
 *   shows a reference time without loss, or else the first that loses least
 *   (a text that does not parse back counts as lossless). The reference is
 *   maximumTime() while the editor has focus, so the format stays put during
 *   editing, and the current time() otherwise, unless the dynamic property
 *   "forceMaxtimeFormat" is true (read with QVariant::toBool(); absent means
 *   false).
 * - A digit typed over a full section overwrites the digit under the cursor and
 *   moves the cursor to the next digit; deleted digits are refilled with zeros.
 * - Stepping moves by whole hours, minutes, seconds or the millisecond step,
 *   saturating at 00:00:00.000 and 23:59:59.999 and clamped to the range.
 * - The mouse wheel acts only while the editor has focus: the focus policy is
 *   Qt::StrongFocus (wheel ignored, passed on to the parent) until the editor
 *   gains focus, Qt::WheelFocus until it loses it. A policy set by the caller
 *   holds until the next focus change.
 * - Return or Enter gives up the focus and emits EnterPressed().
 * - The style tag "shrinkWidth" fixes the width to the width of the text.
 *
 * The editor wraps (setWrapping(true)) and starts with Qt::StrongFocus.
 */
class KESTWIDGET_EXPORT KestTimeEdit : public QTimeEdit
{
    Q_OBJECT
    /**
     * A tag for style sheets to select on. The value "shrinkWidth" makes every
     * updateStyle() fix the width to the text's horizontal advance plus 4 pixels;
     * another value leaves the last fixed width in place. Default: empty.
     */
    Q_PROPERTY(QString styleTag READ getStyleTag WRITE setStyleTag)
    /**
     * Candidate display formats in order of preference. An empty list leaves
     * displayFormat() alone. A format that shows a time section twice ("hh:mm hh",
     * "hhh", "ss.zzzz", two AM/PM markers) is never chosen, as QDateTimeEdit cannot
     * edit it safely; a list of only such formats leaves displayFormat() alone too.
     * Default: empty.
     */
    Q_PROPERTY(QStringList displayFormatList READ getDisplayFormatList WRITE setDisplayFormatList)

public:
    explicit KestTimeEdit(QWidget *parent);
    ~KestTimeEdit() override;

    QString getStyleTag() const;
    /** Stores the tag and runs updateStyle(), whether or not it changed. No re-polish. */
    void setStyleTag(const QString &tag);

    QStringList getDisplayFormatList() const;
    /** Stores the list and runs updateStyle(), whether or not it changed. */
    void setDisplayFormatList(const QStringList &formats);

    /** Milliseconds per step while the millisecond section is current. Default: 1. */
    void setMSecStep(int step);

    /** Same as QDateTimeEdit::setMaximumTime(); it does not run updateStyle() by itself. */
    void setMaximumTime(const QTime &max);

    /**
     * Sets the time clamped into [minimumTime(), maximumTime()] (a null time
     * gives the minimum), then runs updateStyle() even if the time is unchanged.
     * Callers that reach the base slot (through the time property) get the
     * base behaviour, and updateStyle() runs only if the time changed.
     */
    void setTime(const QTime &time);

    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void showEvent(QShowEvent *event) override;
    /**
     * Moves the current section by whole units; the AM/PM section does not
     * move. A step past either end of the day stops at 00:00:00.000 or
     * 23:59:59.999, then the result is clamped to the range.
     */
    void stepBy(int steps) override;

public Q_SLOTS:
    /** Chooses the display format and applies "shrinkWidth"; runs on every time, focus and show change. */
    void updateStyle();

Q_SIGNALS:
    /** Return or Enter left the text unchanged; the editor has given up the focus. */
    void EnterPressed();

private:
    Q_DISABLE_COPY(KestTimeEdit)

    Q_DECLARE_PRIVATE(KestTimeEdit)
    QScopedPointer<KestTimeEditPrivate> const d_ptr;
};
