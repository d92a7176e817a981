#include "KestFrame.h"

#include "KestUtil.h"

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

bool selectorMatches(const QString &selector, const QWidget *widget)
{
    if (selector.startsWith(QLatin1Char('#')))
        return QStringView(widget->objectName()) == QStringView(selector).mid(1);
    if (selector == QLatin1String("*"))
        return true;
    if (selector.startsWith(QLatin1Char('.'))) {
        const QString className = selector.mid(1).replace(QLatin1Char('-'), QLatin1Char(':'));
        return QLatin1String(widget->metaObject()->className()) == className;
    }
    const QString className = QString(selector).replace(QLatin1Char('-'), QLatin1Char(':'));
    return widget->inherits(className.toLatin1().constData());
}

} // namespace

KestFrame::KestFrame(QWidget *parent, Qt::WindowFlags f)
    : QFrame(parent, f)
{
}

KestFrame::~KestFrame() = default;

QLayout *KestFrame::layoutForRead() const
{
    if (!m_pendingWrites.isEmpty() && layout())
        const_cast<KestFrame *>(this)->replayPendingWrites();
    return layout();
}

QLayout *KestFrame::layoutForWrite(const char *property, const QVariant &value)
{
    QLayout *l = layout();
    if (!l) {
        m_pendingWrites.append({property, value});
        return nullptr;
    }
    if (!m_pendingWrites.isEmpty())
        replayPendingWrites();
    return l;
}

void KestFrame::replayPendingWrites()
{
    const QVector<PendingWrite> writes = std::exchange(m_pendingWrites, {});
    for (const PendingWrite &write : writes)
        setProperty(write.property, write.value);
}

bool KestFrame::event(QEvent *event)
{
    if ((event->type() == QEvent::LayoutRequest || event->type() == QEvent::Polish)
        && !m_pendingWrites.isEmpty() && layout()) {
        replayPendingWrites();
    }
    return QFrame::event(event);
}

QString KestFrame::layoutMargin() const
{
    QLayout *l = layoutForRead();
    return l ? Util::marginsToStr(l->contentsMargins()) : QStringLiteral("-1");
}

void KestFrame::setLayoutMargin(const QString &text)
{
    if (QLayout *l = layoutForWrite("layoutMargin", QVariant::fromValue(text)))
        l->setContentsMargins(Util::strToMargins(text));
}

int KestFrame::layoutMarginLeft() const
{
    QLayout *l = layoutForRead();
    return l ? l->contentsMargins().left() : -1;
}

void KestFrame::setLayoutMarginLeft(int margin)
{
    if (QLayout *l = layoutForWrite("layoutMarginLeft", QVariant::fromValue(margin))) {
        QMargins m = l->contentsMargins();
        m.setLeft(margin);
        l->setContentsMargins(m);
    }
}

int KestFrame::layoutMarginRight() const
{
    QLayout *l = layoutForRead();
    return l ? l->contentsMargins().right() : -1;
}

void KestFrame::setLayoutMarginRight(int margin)
{
    if (QLayout *l = layoutForWrite("layoutMarginRight", QVariant::fromValue(margin))) {
        QMargins m = l->contentsMargins();
        m.setRight(margin);
        l->setContentsMargins(m);
    }
}

int KestFrame::layoutMarginTop() const
{
    QLayout *l = layoutForRead();
    return l ? l->contentsMargins().top() : -1;
}

void KestFrame::setLayoutMarginTop(int margin)
{
    if (QLayout *l = layoutForWrite("layoutMarginTop", QVariant::fromValue(margin))) {
        QMargins m = l->contentsMargins();
        m.setTop(margin);
        l->setContentsMargins(m);
    }
}

int KestFrame::layoutMarginBottom() const
{
    QLayout *l = layoutForRead();
    return l ? l->contentsMargins().bottom() : -1;
}

void KestFrame::setLayoutMarginBottom(int margin)
{
    if (QLayout *l = layoutForWrite("layoutMarginBottom", QVariant::fromValue(margin))) {
        QMargins m = l->contentsMargins();
        m.setBottom(margin);
        l->setContentsMargins(m);
    }
}

QString KestFrame::layoutSpacing() const
{
    QLayout *l = layoutForRead();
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

void KestFrame::setLayoutSpacing(const QString &text)
{
    QLayout *l = layoutForWrite("layoutSpacing", QVariant::fromValue(text));
    if (!l)
        return;
    const QString simplified = text.simplified();
    const auto parts = QStringView(simplified).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() == 1) {
        l->setSpacing(parts.at(0).toInt());
    } else if (parts.size() == 2) {
        setLayoutHSpacing(parts.at(0).toInt());
        setLayoutVSpacing(parts.at(1).toInt());
    }
}

int KestFrame::layoutHSpacing() const
{
    QLayout *l = layoutForRead();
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
    QLayout *l = layoutForWrite("layoutHSpacing", QVariant::fromValue(spacing));
    if (!l)
        return;
    switch (spacingKind(l)) {
    case SpacingKind::Grid: static_cast<QGridLayout *>(l)->setHorizontalSpacing(spacing); break;
    case SpacingKind::Form: static_cast<QFormLayout *>(l)->setHorizontalSpacing(spacing); break;
    case SpacingKind::HBox: l->setSpacing(spacing); break;
    default: break;
    }
}

int KestFrame::layoutVSpacing() const
{
    QLayout *l = layoutForRead();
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
    QLayout *l = layoutForWrite("layoutVSpacing", QVariant::fromValue(spacing));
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
    QLayout *l = layoutForRead();
    return l ? l->alignment() : Qt::Alignment();
}

void KestFrame::setLayoutAlign(Qt::Alignment alignment)
{
    if (QLayout *l = layoutForWrite("layoutAlign", QVariant::fromValue(alignment)))
        static_cast<QLayoutItem *>(l)->setAlignment(alignment);
}

QString KestFrame::layoutWidgetAlign() const
{
    QLayout *l = layoutForRead();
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
        const QString keys = QString::fromLatin1(alignment.valueToKeys(int(item->alignment())));
        if (!widget->objectName().isEmpty()) {
            namePart += QStringLiteral("[#%1] %2, ").arg(widget->objectName(), keys);
        } else {
            const QString className = QString::fromLatin1(widget->metaObject()->className())
                                          .replace(QLatin1Char(':'), QLatin1Char('-'));
            const QString entry = QStringLiteral("[.%1] %2, ").arg(className, keys);
            if (!classPart.contains(entry))
                classPart += entry;
        }
    }

    QString result = classPart + namePart;
    if (result.endsWith(QLatin1String(", ")))
        result.chop(2);
    return result;
}

void KestFrame::setLayoutWidgetAlign(const QString &text)
{
    QLayout *l = layoutForWrite("layoutWidgetAlign", QVariant::fromValue(text));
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
            for (int i = 0; i < l->count(); ++i) {
                QLayoutItem *item = l->itemAt(i);
                QWidget *widget = item ? item->widget() : nullptr;
                if (widget && selectorMatches(selector, widget))
                    item->setAlignment(Qt::Alignment(value));
            }
        }
    }
}

QLayout::SizeConstraint KestFrame::layoutSizeConstraint() const
{
    QLayout *l = layoutForRead();
    return l ? l->sizeConstraint() : QLayout::SetDefaultConstraint;
}

void KestFrame::setLayoutSizeConstraint(QLayout::SizeConstraint constraint)
{
    if (QLayout *l = layoutForWrite("layoutSizeConstraint", QVariant::fromValue(constraint)))
        l->setSizeConstraint(constraint);
}
