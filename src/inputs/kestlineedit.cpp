#include "KestLineEdit.h"

#include "kestdirectionalmarks_p.h"
#include "kestelision_p.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QResizeEvent>
#include <QStyle>
#include <QStyleOptionFrame>

#include <limits>

KestLineEdit::KestLineEdit(QWidget *parent)
    : QLineEdit(parent)
{
    // QLineEdit cuts its text at 32767 characters: a longer committed text,
    // shown whole for editing, would come back cut at the next focus out.
    setMaxLength(std::numeric_limits<int>::max());
}

KestLineEdit::~KestLineEdit() = default;

bool KestLineEdit::isEliding() const
{
    return m_eliding;
}

void KestLineEdit::setEliding(bool eliding)
{
    m_eliding = eliding;
}

QString KestLineEdit::originalText() const
{
    return DirectionalMarks::unwrap(m_storedText);
}

void KestLineEdit::setOriginalText(const QString &text)
{
    if (originalText() != text)
        commit(text);
}

void KestLineEdit::commit(const QString &text)
{
    const QString old = originalText();
    m_storedText = DirectionalMarks::wrap(text);
    UpdateViewText();
    // The committed text as the caller reads it, not the marked and elided one the display shows.
    QAccessibleTextUpdateEvent update(this, 0, old, text);
    QAccessible::updateAccessibility(&update);
    QAccessibleValueChangeEvent value(this, text);
    QAccessible::updateAccessibility(&value);
    emit originalTextChanged(text);
}

void KestLineEdit::focusInEvent(QFocusEvent *event)
{
    // Still focused when coming back from a pop-up: the typing is in the field.
    if (!m_focused) {
        m_focused = true;
        UpdateViewText();
    }
    QLineEdit::focusInEvent(event);
}

void KestLineEdit::focusOutEvent(QFocusEvent *event)
{
    if (event->reason() != Qt::PopupFocusReason) {
        m_focused = false;
        const QString typed = DirectionalMarks::strip(text());
        if (typed != originalText())
            commit(typed);
        else
            UpdateViewText();
    }
    QLineEdit::focusOutEvent(event);
}

void KestLineEdit::resizeEvent(QResizeEvent *event)
{
    // The focused field shows the whole text anyway; refreshing it would throw the typing away.
    if (!m_focused)
        UpdateViewText();
    QLineEdit::resizeEvent(event);
}

void KestLineEdit::UpdateViewText()
{
    QString view = m_storedText;
    if (!m_focused && m_eliding) {
        // To the width QLineEdit draws its text in, so that the ellipsis is never cut: the
        // style's contents rectangle without the text margins and the two pixels that
        // QLineEdit keeps clear on either side.
        QStyleOptionFrame option;
        initStyleOption(&option);
        const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
        constexpr int LineEditMargin = 2;
        const int width = contents.width() - textMargins().left() - textMargins().right() - 2 * LineEditMargin;
        view = Elision::elided(this, m_storedText, Qt::ElideRight, width);
    }
    QLineEdit::setText(view);
    Elision::updateToolTip(this, view, m_storedText);
    QLineEdit::setCursorPosition(0);
}
