#include "KestLabel.h"

#include "kestdirectionalmarks_p.h"
#include "kestelision_p.h"
#include "kestlabel_p.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QResizeEvent>

const std::string KestLabel::CLICKABLE = "clickable";

KestLabel::KestLabel(QWidget *parent)
    : QLabel(parent)
    , d_ptr(new KestLabelPrivate)
{
    QLabel::setText(d_func()->storedText);
}

KestLabel::~KestLabel() = default;

QString KestLabel::originalText() const
{
    Q_D(const KestLabel);
    return DirectionalMarks::unwrap(d->storedText);
}

void KestLabel::setOriginalText(const QString &text)
{
    Q_D(KestLabel);
    const QString old = originalText();
    if (old == text)
        return;
    d->storedText = DirectionalMarks::wrap(text);
    UpdateViewText();
    // The text as the caller gave it, not the marked and elided one the display shows.
    QAccessibleTextUpdateEvent event(this, 0, old, text);
    QAccessible::updateAccessibility(&event);
    emit originalTextChanged(text);
}

bool KestLabel::isEliding() const
{
    Q_D(const KestLabel);
    return d->eliding;
}

void KestLabel::setEliding(bool eliding)
{
    Q_D(KestLabel);
    if (d->eliding == eliding)
        return;
    d->eliding = eliding;
    UpdateViewText();
}

Qt::TextElideMode KestLabel::elideMode() const
{
    Q_D(const KestLabel);
    return d->elideMode;
}

void KestLabel::setElideMode(Qt::TextElideMode mode)
{
    Q_D(KestLabel);
    d->elideMode = mode;
}

bool KestLabel::isClickable() const
{
    Q_D(const KestLabel);
    return d->clickable;
}

void KestLabel::setClickable(bool clickable)
{
    Q_D(KestLabel);
    d->clickable = clickable;
}

void KestLabel::mousePressEvent(QMouseEvent *event)
{
    Q_D(KestLabel);
    if (d->clickable)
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
    Q_D(KestLabel);
    QString view = d->storedText;
    if (d->eliding)
        view = Elision::elided(this, d->storedText, d->elideMode, textWidth(this));
    QLabel::setText(view);
    Elision::updateToolTip(this, view, d->storedText);
}
