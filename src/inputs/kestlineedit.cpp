#include "KestLineEdit.h"

#include "kestdirectionalmarks_p.h"
#include "kestelision_p.h"
#include "kestlineedit_p.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QResizeEvent>
#include <QStyle>
#include <QStyleOptionFrame>

#include <limits>

KestLineEdit::KestLineEdit(QWidget *parent)
    : QLineEdit(parent)
    , d_ptr(new KestLineEditPrivate(this))
{
    // QLineEdit cuts its text at 32767 characters: a longer committed text,
    // shown whole for editing, would come back cut at the next focus out.
    setMaxLength(std::numeric_limits<int>::max());
}

KestLineEdit::~KestLineEdit() = default;

bool KestLineEdit::isEliding() const
{
    Q_D(const KestLineEdit);
    return d->eliding;
}

void KestLineEdit::setEliding(bool eliding)
{
    Q_D(KestLineEdit);
    d->eliding = eliding;
}

QString KestLineEdit::originalText() const
{
    Q_D(const KestLineEdit);
    return DirectionalMarks::unwrap(d->storedText);
}

void KestLineEdit::setOriginalText(const QString &text)
{
    Q_D(KestLineEdit);
    if (originalText() != text)
        d->commit(text);
}

void KestLineEditPrivate::commit(const QString &text)
{
    Q_Q(KestLineEdit);
    const QString old = q->originalText();
    storedText = DirectionalMarks::wrap(text);
    q->UpdateViewText();
    // The committed text as the caller reads it, not the marked and elided one the display shows.
    QAccessibleTextUpdateEvent update(q, 0, old, text);
    QAccessible::updateAccessibility(&update);
    QAccessibleValueChangeEvent value(q, text);
    QAccessible::updateAccessibility(&value);
    emit q->originalTextChanged(text);
}

void KestLineEdit::focusInEvent(QFocusEvent *event)
{
    Q_D(KestLineEdit);
    // Still focused when coming back from a pop-up: the typing is in the field.
    if (!d->focused) {
        d->focused = true;
        UpdateViewText();
    }
    QLineEdit::focusInEvent(event);
}

void KestLineEdit::focusOutEvent(QFocusEvent *event)
{
    Q_D(KestLineEdit);
    if (event->reason() != Qt::PopupFocusReason) {
        d->focused = false;
        const QString typed = DirectionalMarks::strip(text());
        if (typed != originalText())
            d->commit(typed);
        else
            UpdateViewText();
    }
    QLineEdit::focusOutEvent(event);
}

void KestLineEdit::resizeEvent(QResizeEvent *event)
{
    Q_D(KestLineEdit);
    // The focused field shows the whole text anyway; refreshing it would throw the typing away.
    if (!d->focused)
        UpdateViewText();
    QLineEdit::resizeEvent(event);
}

void KestLineEdit::UpdateViewText()
{
    Q_D(KestLineEdit);
    QString view = d->storedText;
    if (!d->focused && d->eliding) {
        // To the width QLineEdit draws its text in, so that the ellipsis is never cut: the
        // style's contents rectangle without the text margins and the two pixels that
        // QLineEdit keeps clear on either side.
        QStyleOptionFrame option;
        initStyleOption(&option);
        const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
        constexpr int LineEditMargin = 2;
        const int width = contents.width() - textMargins().left() - textMargins().right() - 2 * LineEditMargin;
        view = Elision::elided(this, d->storedText, Qt::ElideRight, width);
    }
    QLineEdit::setText(view);
    Elision::updateToolTip(this, view, d->storedText);
    QLineEdit::setCursorPosition(0);
}
