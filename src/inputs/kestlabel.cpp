#include "KestLabel.h"

#include "kestdirectionalmarks_p.h"
#include "kestelision_p.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QResizeEvent>

const std::string KestLabel::CLICKABLE = "clickable";

KestLabel::KestLabel(QWidget *parent)
    : QLabel(parent)
    , m_storedText(QStringLiteral("KestLabel"))
{
    QLabel::setText(m_storedText);
}

KestLabel::~KestLabel() = default;

QString KestLabel::originalText() const
{
    return DirectionalMarks::unwrap(m_storedText);
}

void KestLabel::setOriginalText(const QString &text)
{
    const QString old = originalText();
    if (old == text)
        return;
    m_storedText = DirectionalMarks::wrap(text);
    UpdateViewText();
    // The text as the caller gave it, not the marked and elided one the display shows.
    QAccessibleTextUpdateEvent event(this, 0, old, text);
    QAccessible::updateAccessibility(&event);
    emit originalTextChanged(text);
}

bool KestLabel::isEliding() const
{
    return m_eliding;
}

void KestLabel::setEliding(bool eliding)
{
    if (m_eliding == eliding)
        return;
    m_eliding = eliding;
    UpdateViewText();
}

Qt::TextElideMode KestLabel::elideMode() const
{
    return m_elideMode;
}

void KestLabel::setElideMode(Qt::TextElideMode mode)
{
    m_elideMode = mode;
}

bool KestLabel::isClickable() const
{
    return m_clickable;
}

void KestLabel::setClickable(bool clickable)
{
    m_clickable = clickable;
}

void KestLabel::mousePressEvent(QMouseEvent *event)
{
    if (m_clickable)
        emit clicked();
    QLabel::mousePressEvent(event);
}

void KestLabel::resizeEvent(QResizeEvent *event)
{
    UpdateViewText();
    QLabel::resizeEvent(event);
}

namespace {

// The width QLabel draws its text in: the contents rectangle (inside the frame and any
// padding of a sheet) without the margin, and without the indent on the side it applies to.
int textWidth(const QLabel *label)
{
    int width = label->contentsRect().width() - 2 * label->margin();
    if (label->alignment() & (Qt::AlignLeft | Qt::AlignRight)) {
        // QLabel's own rule for an indent left unset.
        int indent = label->indent();
        if (indent < 0 && label->frameWidth() > 0)
            indent = QFontMetrics(label->font()).horizontalAdvance(QLatin1Char('x')) / 2 - label->margin();
        width -= qMax(0, indent);
    }
    return width;
}

} // namespace

void KestLabel::UpdateViewText()
{
    QString view = m_storedText;
    if (m_eliding)
        view = Elision::elided(this, m_storedText, m_elideMode, textWidth(this));
    QLabel::setText(view);
    Elision::updateToolTip(this, view, m_storedText);
}
