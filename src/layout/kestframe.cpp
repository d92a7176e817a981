/*
 * Exposes the margins, spacing, alignments and size constraint of a frame's layout as properties
 * of the frame itself. A value set before the frame has a layout is queued under its property
 * name. The queue is replayed in order once a layout exists, at the next property read, property
 * write, LayoutRequest or Polish event. Getters and setters therefore reach the layout through
 * layoutForRead() and layoutForWrite(), not directly. Spacing depends on the kind of layout, and
 * widget alignments are read and written as a small selector text.
 */
#include "KestFrame.h"

#include "KestUtil.h"
#include "kestframe_p.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QGridLayout>
#include <QEvent>
#include <QMetaEnum>

#include <utility>

namespace {

// The "Alignment" enumerator of Qt's namespace meta-object.
QMetaEnum alignmentEnum()
{
    return QMetaEnum::fromType<Qt::Alignment>();
}

// The layout kinds that carry spacing, most specific first as the frame reads them.
enum class SpacingKind { Grid, Form, HBox, VBox, Box, Other };

// QHBoxLayout and QVBoxLayout derive from QBoxLayout, so they must be tested before it or both
// would come back as Box.
SpacingKind spacingKind(QLayout *layout)
{
    if (qobject_cast<QGridLayout *>(layout))
        return SpacingKind::Grid;
    if (qobject_cast<QFormLayout *>(layout))
        return SpacingKind::Form;
    if (qobject_cast<QHBoxLayout *>(layout))
        return SpacingKind::HBox;
    if (qobject_cast<QVBoxLayout *>(layout))
        return SpacingKind::VBox;
    if (qobject_cast<QBoxLayout *>(layout))
        return SpacingKind::Box;
    return SpacingKind::Other;
}

// Matches "#name" by object name, "*" for any widget, ".Class" for exactly that class and "Class"
// for subclasses too: ".QLabel" leaves a KestLabel out, "QLabel" takes it in.
bool selectorMatches(const QString &selector, const QWidget *widget)
{
    if (selector.startsWith(QLatin1Char('#')))
        return QStringView(widget->objectName()) == QStringView(selector).mid(1);
    if (selector == QLatin1String("*"))
        return true;
    if (selector.startsWith(QLatin1Char('.'))) {
        // A dash stands for a colon in class names, so "ns--Button" means ns::Button.
        const QString className = selector.mid(1).replace(QLatin1Char('-'), QLatin1Char(':'));
        return QLatin1String(widget->metaObject()->className()) == className;
    }
    const QString className = QString(selector).replace(QLatin1Char('-'), QLatin1Char(':'));
    return widget->inherits(className.toLatin1().constData());
}

} // namespace

KestFrame::KestFrame(QWidget *parent, Qt::WindowFlags f)
    : QFrame(parent, f)
    , d_ptr(new KestFramePrivate(this))
{
}

KestFrame::~KestFrame() = default;

// Applies queued writes before a getter looks at the layout, so it sees values set earlier. The
// const_cast is needed because the replay empties the queue. Returns null without a layout.
QLayout *KestFramePrivate::layoutForRead() const
{
    Q_Q(const KestFrame);
    if (!pendingWrites.isEmpty() && q->layout())
        const_cast<KestFramePrivate *>(this)->replayPendingWrites();
    return q->layout();
}

// Returns the layout to write to, or null after queuing the write, in which case the setter has
// nothing left to do. The name must be that of the declared property: setProperty() would turn an
// unknown one into a dynamic property and the value would not reach the setter.
QLayout *KestFramePrivate::layoutForWrite(const char *property, const QVariant &value)
{
    Q_Q(KestFrame);
    QLayout *l = q->layout();
    if (!l) {
        pendingWrites.append({property, value});
        return nullptr;
    }
    // Older writes go first so that the new one wins: a queued layoutSpacing of 4 followed by a
    // horizontal spacing of 8 must end at 8.
    if (!pendingWrites.isEmpty())
        replayPendingWrites();
    return l;
}

// Sends each queued value through its property setter again. Callers check that there is a layout
// first; without one the setters would queue the values anew.
void KestFramePrivate::replayPendingWrites()
{
    Q_Q(KestFrame);
    // The queue is emptied before the loop because each setter calls layoutForWrite(), which would
    // otherwise find it filled and start the replay again.
    const QVector<PendingWrite> writes = std::exchange(pendingWrites, {});
    for (const PendingWrite &write : writes)
        q->setProperty(write.property, write.value);
}

bool KestFrame::event(QEvent *event)
{
    Q_D(KestFrame);
    // Catches a layout installed after the properties were set, even if nobody reads or writes a
    // property afterwards.
    if ((event->type() == QEvent::LayoutRequest || event->type() == QEvent::Polish)
        && !d->pendingWrites.isEmpty() && layout()) {
        d->replayPendingWrites();
    }
    return QFrame::event(event);
}

// Gives "-1" when there is no layout; the getters for single sides and spacings give -1 likewise.
QString KestFrame::layoutMargin() const
{
    Q_D(const KestFrame);
    QLayout *l = d->layoutForRead();
    return l ? Util::marginsToStr(l->contentsMargins()) : QStringLiteral("-1");
}

void KestFrame::setLayoutMargin(const QString &text)
{
    Q_D(KestFrame);
    if (QLayout *l = d->layoutForWrite("layoutMargin", QVariant::fromValue(text)))
        l->setContentsMargins(Util::strToMargins(text));
}

int KestFrame::layoutMarginLeft() const
{
    Q_D(const KestFrame);
    QLayout *l = d->layoutForRead();
    return l ? l->contentsMargins().left() : -1;
}

// QLayout takes all four margins together, so the current ones are read, one side is replaced and
// the set is written back. The other three thereby become explicit values. The setters for the
// remaining sides work the same way.
void KestFrame::setLayoutMarginLeft(int margin)
{
    Q_D(KestFrame);
    if (QLayout *l = d->layoutForWrite("layoutMarginLeft", QVariant::fromValue(margin))) {
        QMargins m = l->contentsMargins();
        m.setLeft(margin);
        l->setContentsMargins(m);
    }
}

int KestFrame::layoutMarginRight() const
{
    Q_D(const KestFrame);
    QLayout *l = d->layoutForRead();
    return l ? l->contentsMargins().right() : -1;
}

void KestFrame::setLayoutMarginRight(int margin)
{
    Q_D(KestFrame);
    if (QLayout *l = d->layoutForWrite("layoutMarginRight", QVariant::fromValue(margin))) {
        QMargins m = l->contentsMargins();
        m.setRight(margin);
        l->setContentsMargins(m);
    }
}

int KestFrame::layoutMarginTop() const
{
    Q_D(const KestFrame);
    QLayout *l = d->layoutForRead();
    return l ? l->contentsMargins().top() : -1;
}

void KestFrame::setLayoutMarginTop(int margin)
{
    Q_D(KestFrame);
    if (QLayout *l = d->layoutForWrite("layoutMarginTop", QVariant::fromValue(margin))) {
        QMargins m = l->contentsMargins();
        m.setTop(margin);
        l->setContentsMargins(m);
    }
}

int KestFrame::layoutMarginBottom() const
{
    Q_D(const KestFrame);
    QLayout *l = d->layoutForRead();
    return l ? l->contentsMargins().bottom() : -1;
}

void KestFrame::setLayoutMarginBottom(int margin)
{
    Q_D(KestFrame);
    if (QLayout *l = d->layoutForWrite("layoutMarginBottom", QVariant::fromValue(margin))) {
        QMargins m = l->contentsMargins();
        m.setBottom(margin);
        l->setContentsMargins(m);
    }
}

// Grid and form layouts give "horizontal vertical", such as "6 4", and box layouts a single
// number. Both are forms that setLayoutSpacing() reads.
QString KestFrame::layoutSpacing() const
{
    Q_D(const KestFrame);
    QLayout *l = d->layoutForRead();
    if (!l)
        return QStringLiteral("-1");
    switch (spacingKind(l)) {
    case SpacingKind::Grid:
    case SpacingKind::Form:
        return QStringLiteral("%1 %2").arg(layoutHSpacing()).arg(layoutVSpacing());
    case SpacingKind::HBox:
    case SpacingKind::VBox:
    case SpacingKind::Box:
        return QString::number(l->spacing());
    case SpacingKind::Other:
        break;
    }
    return QStringLiteral("-1");
}

// One number sets the spacing as a whole, for a grid or form in both directions. Two numbers go to
// the horizontal and vertical setters, each of which ignores layouts without that direction: "6 4"
// sets 6 on a QHBoxLayout and 4 on a QVBoxLayout. Any other count changes nothing.
void KestFrame::setLayoutSpacing(const QString &text)
{
    Q_D(KestFrame);
    QLayout *l = d->layoutForWrite("layoutSpacing", QVariant::fromValue(text));
    if (!l)
        return;
    // Must stay a named string, since the parts are views into it.
    const QString simplified = text.simplified();
    const auto parts = QStringView(simplified).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() == 1) {
        // Text that is no number reads as 0 here.
        l->setSpacing(parts.at(0).toInt());
    } else if (parts.size() == 2) {
        setLayoutHSpacing(parts.at(0).toInt());
        setLayoutVSpacing(parts.at(1).toInt());
    }
}

// A vertical box or a plain QBoxLayout has no horizontal spacing of its own to report and gives
// -1.
int KestFrame::layoutHSpacing() const
{
    Q_D(const KestFrame);
    QLayout *l = d->layoutForRead();
    if (!l)
        return -1;
    switch (spacingKind(l)) {
    case SpacingKind::Grid: return static_cast<QGridLayout *>(l)->horizontalSpacing();
    case SpacingKind::Form: return static_cast<QFormLayout *>(l)->horizontalSpacing();
    case SpacingKind::HBox: return l->spacing();
    default: return -1;
    }
}

void KestFrame::setLayoutHSpacing(int spacing)
{
    Q_D(KestFrame);
    QLayout *l = d->layoutForWrite("layoutHSpacing", QVariant::fromValue(spacing));
    if (!l)
        return;
    // Kinds without a horizontal spacing drop the value silently, which setLayoutSpacing() relies
    // on when it passes on two numbers.
    switch (spacingKind(l)) {
    case SpacingKind::Grid: static_cast<QGridLayout *>(l)->setHorizontalSpacing(spacing); break;
    case SpacingKind::Form: static_cast<QFormLayout *>(l)->setHorizontalSpacing(spacing); break;
    case SpacingKind::HBox: l->setSpacing(spacing); break;
    default: break;
    }
}

// Mirrors layoutHSpacing(): here the vertical box answers and the horizontal one gives -1.
int KestFrame::layoutVSpacing() const
{
    Q_D(const KestFrame);
    QLayout *l = d->layoutForRead();
    if (!l)
        return -1;
    switch (spacingKind(l)) {
    case SpacingKind::Grid: return static_cast<QGridLayout *>(l)->verticalSpacing();
    case SpacingKind::Form: return static_cast<QFormLayout *>(l)->verticalSpacing();
    case SpacingKind::VBox: return l->spacing();
    default: return -1;
    }
}

void KestFrame::setLayoutVSpacing(int spacing)
{
    Q_D(KestFrame);
    QLayout *l = d->layoutForWrite("layoutVSpacing", QVariant::fromValue(spacing));
    if (!l)
        return;
    switch (spacingKind(l)) {
    case SpacingKind::Grid: static_cast<QGridLayout *>(l)->setVerticalSpacing(spacing); break;
    case SpacingKind::Form: static_cast<QFormLayout *>(l)->setVerticalSpacing(spacing); break;
    case SpacingKind::VBox: l->setSpacing(spacing); break;
    default: break;
    }
}

Qt::Alignment KestFrame::layoutAlign() const
{
    Q_D(const KestFrame);
    QLayout *l = d->layoutForRead();
    return l ? l->alignment() : Qt::Alignment();
}

void KestFrame::setLayoutAlign(Qt::Alignment alignment)
{
    Q_D(KestFrame);
    // The cast selects QLayoutItem's setAlignment() for the layout itself; QLayout's own overloads
    // take a widget or layout inside it.
    if (QLayout *l = d->layoutForWrite("layoutAlign", QVariant::fromValue(alignment)))
        static_cast<QLayoutItem *>(l)->setAlignment(alignment);
}

// Lists the alignment of each widget directly in the layout, unnamed ones by exact class and named
// ones by object name, for example "[.QLabel] AlignTop, [#ok] AlignBottom". Spacers and nested
// layouts are left out.
QString KestFrame::layoutWidgetAlign() const
{
    Q_D(const KestFrame);
    QLayout *l = d->layoutForRead();
    if (!l || l->count() < 1)
        return QString();

    const QMetaEnum alignment = alignmentEnum();
    QString classPart;
    QString namePart;
    const int count = l->count();
    for (int i = 0; i < count; ++i) {
        QLayoutItem *item = l->itemAt(i);
        QWidget *widget = item ? item->widget() : nullptr;
        if (!widget)
            continue;
        // An item with no alignment gives no keys, and its entry ends after the bracket;
        // setLayoutWidgetAlign() reads that as no flags.
        const QString keys = QString::fromLatin1(alignment.valueToKeys(int(item->alignment())));
        if (!widget->objectName().isEmpty()) {
            namePart += QStringLiteral("[#%1] %2, ").arg(widget->objectName(), keys);
        } else {
            const QString className = QString::fromLatin1(widget->metaObject()->className())
                                          .replace(QLatin1Char(':'), QLatin1Char('-'));
            const QString entry = QStringLiteral("[.%1] %2, ").arg(className, keys);
            // Several unnamed widgets of one class with the same alignment share one entry.
            if (!classPart.contains(entry))
                classPart += entry;
        }
    }

    // Class entries come first because the setter applies entries in order: "[.QLabel]" also
    // matches a named QLabel, whose own entry must then follow to win.
    QString result = classPart + namePart;
    if (result.endsWith(QLatin1String(", ")))
        result.chop(2);
    return result;
}

// Reads entries such as "[#ok .QLabel] AlignTop|AlignRight": selectors separated by spaces inside
// the brackets, flags joined by "|" after them, entries separated by commas. Entries without a
// bracket pair are skipped. Where several match a widget, the last one wins. Only widgets in the
// layout at the time of the call are aligned.
void KestFrame::setLayoutWidgetAlign(const QString &text)
{
    Q_D(KestFrame);
    QLayout *l = d->layoutForWrite("layoutWidgetAlign", QVariant::fromValue(text));
    if (!l)
        return;

    const QMetaEnum alignment = alignmentEnum();
    const auto entries = QStringView(text).split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QStringView entry : entries) {
        const qsizetype open = entry.indexOf(QLatin1Char('['));
        if (open < 0)
            continue;
        const qsizetype close = entry.indexOf(QLatin1Char(']'), open + 1);
        if (close < 0)
            continue;

        // An unknown flag name would come back as -1, every alignment bit set; such
        // an entry is a typo and is skipped. No flag names at all means no flags.
        const QStringView flags = entry.mid(close + 1);
        int value = 0;
        if (!flags.trimmed().isEmpty()) {
            bool ok = false;
            value = alignment.keysToValue(flags.toUtf8().constData(), &ok);
            if (!ok)
                continue;
        }

        const auto selectors =
            entry.mid(open + 1, close - open - 1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (const QStringView rawSelector : selectors) {
            const QString selector = rawSelector.trimmed().toString();
            // Goes over the layout's direct items only; an item without a widget, such as a spacer
            // or a nested layout, is passed over.
            for (int i = 0; i < l->count(); ++i) {
                QLayoutItem *item = l->itemAt(i);
                QWidget *widget = item ? item->widget() : nullptr;
                if (widget && selectorMatches(selector, widget))
                    item->setAlignment(Qt::Alignment(value));
            }
        }
    }
}

// Without a layout the answer is SetDefaultConstraint, the same as for a layout left at its
// default.
QLayout::SizeConstraint KestFrame::layoutSizeConstraint() const
{
    Q_D(const KestFrame);
    QLayout *l = d->layoutForRead();
    return l ? l->sizeConstraint() : QLayout::SetDefaultConstraint;
}

void KestFrame::setLayoutSizeConstraint(QLayout::SizeConstraint constraint)
{
    Q_D(KestFrame);
    if (QLayout *l = d->layoutForWrite("layoutSizeConstraint", QVariant::fromValue(constraint)))
        l->setSizeConstraint(constraint);
}
