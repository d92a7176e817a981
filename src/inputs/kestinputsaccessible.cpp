/*
 * Presents the label, the line edit and the combo box to assistive technology. For the first two,
 * a shared base implements the text interface over two strings that each subclass supplies: the
 * clean text, in which clients count their offsets, and the shown text, which is what the widget
 * holds for display. KestShownText translates between them: client offsets become shown indexes
 * before any geometry or selection call, and results travel back the other way. Subclasses work in
 * widget coordinates, and the base converts to and from the screen. The combo box instead reports
 * its value, its expanded state and its pop-up as a child.
 */
#include "kestinputsaccessible_p.h"

#include "KestComboBox.h"
#include "kestcombobox_p.h"
#include "KestLabel.h"
#include "KestLineEdit.h"
#include "kestdirectionalmarks_p.h"
#include "kestshowntext_p.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

// The label draws a single line of plain text inside its contents rect less its margin.
QRect labelTextRect(const QLabel *label, const QString &shown)
{
    const QRect inner = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
    const QFontMetrics metrics(label->font());
    const QSize size(metrics.horizontalAdvance(shown), metrics.height());
    // visualAlignment() swaps left and right in a right-to-left layout. A text 40 wide, aligned
    // right in an inner rect 100 wide, starts 60 from its left edge.
    return QStyle::alignedRect(label->layoutDirection(), QStyle::visualAlignment(label->layoutDirection(), label->alignment()),
                               size, inner);
}

} // namespace

KestCleanTextAccessible::KestCleanTextAccessible(QWidget *widget, QAccessible::Role role)
    : QAccessibleWidget(widget, role)
{
}

void *KestCleanTextAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The cast matters: the text interface is a second base at its own address, which a plain this
    // passed as void pointer would miss.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString KestCleanTextAccessible::text(int startOffset, int endOffset) const
{
    const QString clean = cleanText();
    // The range is half-open, so the end may equal the size: 1 to 3 of "abcde" is "bc". Anything
    // out of range gives a null string.
    if (startOffset < 0 || endOffset > clean.size() || startOffset > endOffset)
        return QString();
    return clean.mid(startOffset, endOffset - startOffset);
}

int KestCleanTextAccessible::characterCount() const
{
    return cleanText().size();
}

QRect KestCleanTextAccessible::characterRect(int offset) const
{
    const QString clean = cleanText();
    if (offset < 0 || offset >= clean.size())
        return QRect();
    const QRect local = shownCharacterRect(KestShownText(clean, shownText()).toShown(offset));
    // Moving to the screen changes only the position. An invalid rect is answered as a null one,
    // not mapped to some place on the screen.
    return local.isValid() ? QRect(widget()->mapToGlobal(local.topLeft()), local.size()) : QRect();
}

int KestCleanTextAccessible::offsetAtPoint(const QPoint &point) const
{
    const int index = shownIndexAt(widget()->mapFromGlobal(point));
    // A miss must skip the mapping, which would take -1 for an index.
    return index < 0 ? -1 : KestShownText(cleanText(), shownText()).toClean(index);
}

void KestCleanTextAccessible::scrollToSubstring(int, int)
{
}

// By default the text has no selection and its cursor stays at 0, which suits the label; the line
// edit overrides these methods with real ones.
void KestCleanTextAccessible::selection(int, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
}

int KestCleanTextAccessible::selectionCount() const
{
    return 0;
}

void KestCleanTextAccessible::addSelection(int, int)
{
}

void KestCleanTextAccessible::removeSelection(int)
{
}

void KestCleanTextAccessible::setSelection(int, int, int)
{
}

int KestCleanTextAccessible::cursorPosition() const
{
    return 0;
}

void KestCleanTextAccessible::setCursorPosition(int)
{
}

QString KestCleanTextAccessible::attributes(int offset, int *startOffset, int *endOffset) const
{
    // One run without attributes: the widgets draw their text in one font.
    Q_UNUSED(offset)
    *startOffset = 0;
    *endOffset = characterCount();
    return QString();
}

KestLabelAccessible::KestLabelAccessible(QWidget *widget)
    : KestCleanTextAccessible(widget, QAccessible::StaticText)
{
}

KestLabel *KestLabelAccessible::label() const
{
    return static_cast<KestLabel *>(widget());
}

QString KestLabelAccessible::text(QAccessible::Text t) const
{
    switch (t) {
    case QAccessible::Name:
        // An explicit accessible name wins; otherwise the label is named by its whole text, even
        // when the display shows less.
        return widget()->accessibleName().isEmpty() ? cleanText() : widget()->accessibleName();
    case QAccessible::Value:
        return cleanText();
    case QAccessible::Description:
        // The tooltip repeats the whole text when the display cut it.
        return widget()->accessibleDescription();
    default:
        return QAccessibleWidget::text(t);
    }
}

QVector<QPair<QAccessibleInterface *, QAccessible::Relation>>
KestLabelAccessible::relations(QAccessible::Relation match) const
{
    QVector<QPair<QAccessibleInterface *, QAccessible::Relation>> related = QAccessibleWidget::relations(match);
    // The match is a set of flags, so the buddy is also reported to a client that asks for several
    // relations at once. A label without a buddy adds nothing.
    if (match & QAccessible::Labelled) {
        if (QWidget *buddy = label()->buddy()) {
            if (QAccessibleInterface *labelled = QAccessible::queryAccessibleInterface(buddy))
                related.append(qMakePair(labelled, QAccessible::Relation(QAccessible::Labelled)));
        }
    }
    return related;
}

QString KestLabelAccessible::cleanText() const
{
    return label()->originalText();
}

QString KestLabelAccessible::shownText() const
{
    return label()->text();
}

QRect KestLabelAccessible::shownCharacterRect(int index) const
{
    const QString shown = shownText();
    const QRect line = labelTextRect(label(), shown);
    const QFontMetrics metrics(label()->font());
    // The width of everything before the character gives its left edge: with a line starting at 10
    // and characters 7 wide, index 3 starts at 31.
    const int x = line.left() + metrics.horizontalAdvance(shown.left(index));
    // At least 1 wide, since a zero-width character such as a directional mark would make the rect
    // invalid and characterRect() would drop it.
    return QRect(x, line.top(), qMax(1, metrics.horizontalAdvance(shown.mid(index, 1))), line.height());
}

int KestLabelAccessible::shownIndexAt(const QPoint &point) const
{
    const QString shown = shownText();
    const QRect line = labelTextRect(label(), shown);
    if (!line.contains(point))
        return -1;
    const QFontMetrics metrics(label()->font());
    for (int i = 0; i < shown.size(); ++i) {
        // The first character whose right edge lies beyond the point: with characters 7 wide from
        // 0, the edges are 7, 14 and 21, so x 14 already belongs to index 2.
        if (line.left() + metrics.horizontalAdvance(shown.left(i + 1)) > point.x())
            return i;
    }
    return -1;
}

KestLineEditAccessible::KestLineEditAccessible(QWidget *widget)
    : KestCleanTextAccessible(widget, QAccessible::EditableText)
{
}

KestLineEdit *KestLineEditAccessible::lineEdit() const
{
    return static_cast<KestLineEdit *>(widget());
}

// Built anew on each call, because typing and focus changes alter both texts and a kept mapping
// would go stale.
KestShownText KestLineEditAccessible::mapping() const
{
    return KestShownText(cleanText(), shownText());
}

QString KestLineEditAccessible::text(QAccessible::Text t) const
{
    switch (t) {
    case QAccessible::Name: {
        // The accessible name or the form's label, as for any widget; else the placeholder.
        const QString name = QAccessibleWidget::text(t);
        return name.isEmpty() ? lineEdit()->placeholderText() : name;
    }
    case QAccessible::Value:
        // Outside Normal mode the value is what the field displays: mask characters for Password,
        // nothing for NoEcho.
        return lineEdit()->echoMode() == QLineEdit::Normal ? cleanText() : DirectionalMarks::strip(lineEdit()->displayText());
    default:
        return QAccessibleWidget::text(t);
    }
}

void KestLineEditAccessible::setText(QAccessible::Text t, const QString &text)
{
    if (t == QAccessible::Value)
        lineEdit()->setOriginalText(text);
    else
        QAccessibleWidget::setText(t, text);
}

QAccessible::State KestLineEditAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    // Both flags come from the same property, so exactly one of them is set.
    state.editable = !lineEdit()->isReadOnly();
    state.readOnly = lineEdit()->isReadOnly();
    state.passwordEdit = lineEdit()->echoMode() != QLineEdit::Normal;
    state.selectableText = true;
    return state;
}

void KestLineEditAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
    // A line edit has at most one selection, number 0. Without one selectionStart() is -1, which
    // must not reach the mapping.
    if (selectionIndex != 0 || !lineEdit()->hasSelectedText())
        return;
    // Start and end are mapped separately: adding the selected length to the clean start would
    // count marks that the clean text lacks.
    const KestShownText map = mapping();
    const int start = lineEdit()->selectionStart();
    *startOffset = map.toClean(start);
    *endOffset = map.toClean(start + lineEdit()->selectedText().size());
}

int KestLineEditAccessible::selectionCount() const
{
    return lineEdit()->hasSelectedText() ? 1 : 0;
}

void KestLineEditAccessible::addSelection(int startOffset, int endOffset)
{
    // QLineEdit holds a single selection, so adding one replaces the current one.
    setSelection(0, startOffset, endOffset);
}

void KestLineEditAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        lineEdit()->deselect();
}

void KestLineEditAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex != 0)
        return;
    const KestShownText map = mapping();
    const int start = map.toShown(startOffset);
    // QLineEdit wants a start and a length, so both ends are mapped first and then subtracted:
    // shown ends 3 and 7 give a length of 4.
    lineEdit()->setSelection(start, map.toShown(endOffset) - start);
}

int KestLineEditAccessible::cursorPosition() const
{
    return mapping().toClean(lineEdit()->cursorPosition());
}

void KestLineEditAccessible::setCursorPosition(int position)
{
    // Clients count in the clean text, the field in the shown one; cursorPosition() makes the
    // reverse trip.
    lineEdit()->setCursorPosition(mapping().toShown(position));
}

QString KestLineEditAccessible::cleanText() const
{
    // While focused the field shows what is being typed, which is what it means then.
    return lineEdit()->hasFocus() ? DirectionalMarks::strip(lineEdit()->text()) : lineEdit()->originalText();
}

QString KestLineEditAccessible::shownText() const
{
    return lineEdit()->text();
}

QRect KestLineEditAccessible::shownCharacterRect(int index) const
{
    // Where the field draws its text, as QLineEdit lays it out unscrolled; the unfocused
    // field always shows its beginning.
    QStyleOptionFrame option;
    option.initFrom(lineEdit());
    // Set before the style is asked for the contents rect, which depends on it; initFrom() fills
    // in only what all widgets share.
    option.lineWidth = lineEdit()->hasFrame() ? lineEdit()->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, lineEdit()) : 0;
    const QMargins margins = lineEdit()->textMargins();
    const QRect contents = lineEdit()->style()->subElementRect(QStyle::SE_LineEditContents, &option, lineEdit())
                               .marginsRemoved(margins)
                               .adjusted(2, 1, -2, -1);
    const QFontMetrics metrics(lineEdit()->font());
    const QString shown = shownText();
    const int x = contents.left() + metrics.horizontalAdvance(shown.left(index));
    // Centres the line, an odd leftover pixel going above it: a height of 21 with a line of 16
    // gives 3.
    const int y = contents.top() + (contents.height() - metrics.height() + 1) / 2;
    return QRect(x, y, qMax(1, metrics.horizontalAdvance(shown.mid(index, 1))), metrics.height());
}

int KestLineEditAccessible::shownIndexAt(const QPoint &point) const
{
    // cursorPositionAt() finds a nearest position for any point, so a point outside the field has
    // to be caught here.
    if (!lineEdit()->rect().contains(point))
        return -1;
    return lineEdit()->cursorPositionAt(point);
}

KestComboBoxAccessible::KestComboBoxAccessible(QWidget *widget)
    : QAccessibleWidget(widget, QAccessible::ComboBox)
{
}

KestComboBox *KestComboBoxAccessible::comboBox() const
{
    return static_cast<KestComboBox *>(widget());
}

// The same choice as in KestComboBox::showPopup(), so the state and the children describe what
// really opens.
QWidget *KestComboBoxAccessible::popup() const
{
    if (QWidget *custom = KestComboBoxPrivate::get(comboBox())->customPopup)
        return custom;
    return comboBox()->view();
}

QString KestComboBoxAccessible::text(QAccessible::Text t) const
{
    switch (t) {
    case QAccessible::Name: {
        // As qtbase's combo box on X11: unlabelled, it is named by what it shows.
        const QString name = QAccessibleWidget::text(t);
        // Recurses only once, since the Value case never asks for the Name.
        return name.isEmpty() ? text(QAccessible::Value) : name;
    }
    case QAccessible::Value:
        // Same precedence as in painting: the display text replaces the current one.
        if (!comboBox()->displayText().isEmpty())
            return comboBox()->displayText();
        return comboBox()->currentText();
    default:
        return QAccessibleWidget::text(t);
    }
}

QAccessible::State KestComboBoxAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.expandable = true;
    state.hasPopup = true;
    state.editable = comboBox()->isEditable();
    QWidget *shown = popup();
    // Read live from the pop-up, so it is also right after the pop-up closed itself.
    state.expanded = shown && shown->isVisible();
    return state;
}

int KestComboBoxAccessible::childCount() const
{
    // The pop-up comes first, then the line edit, which only an editable combo box has. child()
    // must keep the same order and count.
    return (popup() ? 1 : 0) + (comboBox()->lineEdit() ? 1 : 0);
}

QAccessibleInterface *KestComboBoxAccessible::child(int index) const
{
    QWidget *list = popup();
    if (list && index == 0)
        return QAccessible::queryAccessibleInterface(list);
    // Index 1 behind a pop-up, 0 without one.
    if (index == (list ? 1 : 0) && comboBox()->lineEdit())
        return QAccessible::queryAccessibleInterface(comboBox()->lineEdit());
    return nullptr;
}

int KestComboBoxAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    for (int i = 0; i < childCount(); ++i) {
        // Comparing pointers works because Qt caches one interface per object and returns it on
        // each query.
        if (this->child(i) == child)
            return i;
    }
    return -1;
}

QStringList KestComboBoxAccessible::actionNames() const
{
    QStringList names = QAccessibleWidget::actionNames();
    // Prepended in reverse, so press ends up first, then the menu action, then the inherited ones.
    names.prepend(showMenuAction());
    names.prepend(pressAction());
    return names;
}

void KestComboBoxAccessible::doAction(const QString &actionName)
{
    if (actionName == pressAction() || actionName == showMenuAction()) {
        // Both actions toggle: they close an open pop-up and open a closed one, whether it is the
        // list or a custom widget.
        if (state().expanded)
            comboBox()->hidePopup();
        else
            comboBox()->showPopup();
        return;
    }
    QAccessibleWidget::doAction(actionName);
}
