/*
 * Splices 18 layout properties into the property sheet of a KestFrame and passes reads and writes
 * to the sheet that holds the value. An incoming index is first split by layoutRow(): a layout row
 * goes through layoutSheet() to the sheet of the frame's present layout, the rest go to the
 * default sheet with the index shifted by toDefault(). Layout values set before there is a managed
 * layout wait in m_early, and the first call that finds the layout's sheet writes them there. The
 * factory makes the default sheet while it declines requests itself, wraps it, and keeps one
 * wrapper per frame.
 */
#include "kestdesignerframesheet.h"

#include <KestFrame.h>

#include <QBoxLayout>
#include <QFormLayout>
#include <QGridLayout>
#include <QVariant>
#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QDesignerMetaDataBaseInterface>
#include <QtDesigner/QDesignerWidgetDataBaseInterface>
#include <QtDesigner/QExtensionManager>

#include <cstring>
#include <iterator>
#include <utility>

namespace {

// One bit per layout, so that a row can name several: Grid | Form is 6. The value 0 is left for a
// layout that is none of these and matches no row.
enum LayoutKind { Box = 1, Grid = 2, Form = 4, AnyLayout = Box | Grid | Form };

// Designer's layout properties of a container, the layout property each stands for,
// and the layouts that have it, in the order Designer lists them.
struct LayoutRow
{
    // The name the form and the property editor use; layoutRowNamed() looks it up.
    const char *name;
    // The name that the layout's own sheet is asked for.
    const char *layoutName;
    // LayoutKind bits, tested against layoutKind() of the present layout.
    int kinds;
};

// The position in this table is the row number used throughout: it is added to m_layoutStart to
// make an index and is the key in m_early.
constexpr LayoutRow LayoutRows[] = {
    {"layoutName", "objectName", AnyLayout},
    {"layoutLeftMargin", "leftMargin", AnyLayout},
    {"layoutTopMargin", "topMargin", AnyLayout},
    {"layoutRightMargin", "rightMargin", AnyLayout},
    {"layoutBottomMargin", "bottomMargin", AnyLayout},
    {"layoutSpacing", "spacing", Box},
    {"layoutHorizontalSpacing", "horizontalSpacing", Grid | Form},
    {"layoutVerticalSpacing", "verticalSpacing", Grid | Form},
    {"layoutFieldGrowthPolicy", "fieldGrowthPolicy", Form},
    {"layoutRowWrapPolicy", "rowWrapPolicy", Form},
    {"layoutLabelAlignment", "labelAlignment", Form},
    {"layoutFormAlignment", "formAlignment", Form},
    {"layoutStretch", "stretch", Box},
    {"layoutRowStretch", "rowStretch", Grid},
    {"layoutColumnStretch", "columnStretch", Grid},
    {"layoutRowMinimumHeight", "rowMinimumHeight", Grid},
    {"layoutColumnMinimumWidth", "columnMinimumWidth", Grid},
    {"layoutSizeConstraint", "sizeConstraint", AnyLayout},
};
// The 18 rows are always counted, whatever layout the frame has, so that indexes stay put when the
// layout changes; isVisible() hides the ones that do not apply.
constexpr int LayoutRowCount = int(std::size(LayoutRows));

// The frame's own properties that say again what the rows above say.
constexpr const char *RepeatedFrameProperties[] = {
    "layoutMarginLeft", "layoutMarginRight", "layoutMarginTop", "layoutMarginBottom",
    "layoutSpacing",    "layoutHSpacing",    "layoutVSpacing",  "layoutSizeConstraint",
};

// Gives -1 for a name that is not in the table, which callers take to mean a property of the
// default sheet.
int layoutRowNamed(const QString &name)
{
    for (int row = 0; row < LayoutRowCount; ++row) {
        if (name == QLatin1String(LayoutRows[row].name))
            return row;
    }
    return -1;
}

// A null layout or one of another class gives 0. The result is masked with a row's kinds: for a
// grid, layoutSpacing gives 1 & 2 = 0 and is left out, while layoutHorizontalSpacing gives 6 & 2 =
// 2 and applies.
int layoutKind(const QLayout *layout)
{
    if (qobject_cast<const QFormLayout *>(layout))
        return Form;
    if (qobject_cast<const QGridLayout *>(layout))
        return Grid;
    return qobject_cast<const QBoxLayout *>(layout) ? Box : 0;
}

} // namespace

// The default sheet must implement QDesignerPropertySheetExtension, because its count is read
// here; the factory checks that first. The dynamic interface may be missing, so its users test
// m_defaultDynamic. m_layoutStart keeps the count of this moment, and properties added later land
// behind the layout rows.
KestFrameSheet::KestFrameSheet(KestFrame *frame, QObject *defaultSheet, QDesignerFormEditorInterface *core,
                               QObject *parent)
    : QObject(parent)
    , m_frame(frame)
    , m_defaultObject(defaultSheet)
    , m_default(qobject_cast<QDesignerPropertySheetExtension *>(defaultSheet))
    , m_defaultDynamic(qobject_cast<QDesignerDynamicPropertySheetExtension *>(defaultSheet))
    , m_core(core)
    , m_layoutStart(m_default->count())
{
}

// With m_layoutStart at 60, indexes 60 to 77 are rows 0 to 17, while 59 gives -1 and 78 gives 18,
// both outside the table.
int KestFrameSheet::layoutRow(int index) const
{
    const int row = index - m_layoutStart;
    return row >= 0 && row < LayoutRowCount ? row : -1;
}

// Not for a layout row: with m_layoutStart at 60, index 78 rightly becomes 60, but row index 60
// would become 42, some other property. Callers therefore test layoutRow() first.
int KestFrameSheet::toDefault(int index) const
{
    return index < m_layoutStart ? index : index - LayoutRowCount;
}

// The inverse of toDefault(): with m_layoutStart at 60, default index 59 stays 59 and 60 becomes
// 78, so the result never falls on a layout row.
int KestFrameSheet::fromDefault(int index) const
{
    return index < m_layoutStart ? index : index + LayoutRowCount;
}

QDesignerPropertySheetExtension *KestFrameSheet::managedLayoutSheet(QLayout **layout) const
{
    // m_frame turns null when the frame is destroyed, and the sheet then behaves as if there were
    // no layout.
    QLayout *frameLayout = m_frame ? m_frame->layout() : nullptr;
    // Only a layout that Designer manages belongs to the form.
    QDesignerMetaDataBaseInterface *managed = m_core->metaDataBase();
    if (!frameLayout || !managed || !managed->item(frameLayout))
        return nullptr;
    auto *sheet = qt_extension<QDesignerPropertySheetExtension *>(m_core->extensionManager(), frameLayout);
    // Done before the sheet is handed out, so that the caller already reads the early values and a
    // value it writes is not overwritten by an older one.
    if (sheet && !m_early.isEmpty())
        moveEarlyValues();
    *layout = frameLayout;
    return sheet;
}

QDesignerPropertySheetExtension *KestFrameSheet::layoutSheet(int row, int *layoutIndex) const
{
    QLayout *layout = nullptr;
    QDesignerPropertySheetExtension *sheet = managedLayoutSheet(&layout);
    // layout is still null when there is no sheet, so the sheet is tested first.
    if (!sheet || !(LayoutRows[row].kinds & layoutKind(layout)))
        return nullptr;
    *layoutIndex = sheet->indexOf(QLatin1String(LayoutRows[row].layoutName));
    // The layout's sheet may lack the name even when the kind fits; the row then counts as absent.
    return *layoutIndex >= 0 ? sheet : nullptr;
}

// Runs from const calls too, so merely reading a property can write to the layout; that is why
// m_early is mutable.
void KestFrameSheet::moveEarlyValues() const
{
    // Emptied before the loop, because layoutSheet() below comes back through
    // managedLayoutSheet(), which would call this method again for as long as m_early holds
    // values.
    const QHash<int, QVariant> early = std::exchange(m_early, {});
    for (auto it = early.cbegin(); it != early.cend(); ++it) {
        const int row = it.key();
        // This row shares its name with a property of the frame. The default sheet is asked for
        // the index directly, since indexOf() of this class would answer with the layout row
        // instead.
        if (row == layoutRowNamed(QStringLiteral("layoutSpacing"))) {
            // The frame's own spacing, a number or its "h v" text: the frame applies it to the
            // layout it has, and the spacings Designer keeps for that layout take what it holds.
            m_default->setProperty(m_default->indexOf(QStringLiteral("layoutSpacing")), it.value());
            // layoutSheet() picks the ones that apply: a box layout takes the first, a grid or
            // form layout the other two.
            for (const char *spacing : {"layoutSpacing", "layoutHorizontalSpacing", "layoutVerticalSpacing"}) {
                int at = -1;
                if (QDesignerPropertySheetExtension *sheet = layoutSheet(layoutRowNamed(QString::fromLatin1(spacing)), &at)) {
                    // Writing back the value just read puts the spacing the frame has applied into
                    // the layout's sheet as a set value.
                    sheet->setProperty(at, sheet->property(at));
                    sheet->setChanged(at, true);
                }
            }
            continue;
        }
        int at = -1;
        // A value for a property that this layout does not have, such as a row stretch for a box
        // layout, is dropped here.
        if (QDesignerPropertySheetExtension *sheet = layoutSheet(row, &at)) {
            sheet->setProperty(at, it.value());
            sheet->setChanged(at, true);
        }
    }
}

// The result is null only for a layout row that has no place in the present layout, and
// holderIndex is then of no use to the caller.
QDesignerPropertySheetExtension *KestFrameSheet::holder(int index, int *holderIndex) const
{
    const int row = layoutRow(index);
    if (row >= 0)
        return layoutSheet(row, holderIndex);
    *holderIndex = toDefault(index);
    return m_default;
}

// Compared by name in the default sheet, since layoutSpacing and layoutSizeConstraint exist both
// there and as layout rows, and only the frame's version is to be hidden.
bool KestFrameSheet::isRepeatedFrameProperty(int defaultIndex) const
{
    const QString name = m_default->propertyName(defaultIndex);
    for (const char *repeated : RepeatedFrameProperties) {
        if (name == QLatin1String(repeated))
            return true;
    }
    return false;
}

// The default count is asked anew each time because dynamic properties change it.
int KestFrameSheet::count() const
{
    return m_default->count() + LayoutRowCount;
}

int KestFrameSheet::indexOf(const QString &name) const
{
    // The rows come first, so a name that both sides have leads to the layout's property and the
    // frame's own is not found by name.
    const int row = layoutRowNamed(name);
    if (row >= 0)
        return m_layoutStart + row;
    const int index = m_default->indexOf(name);
    return index < 0 ? index : fromDefault(index);
}

QString KestFrameSheet::propertyName(int index) const
{
    const int row = layoutRow(index);
    return row >= 0 ? QString::fromLatin1(LayoutRows[row].name) : m_default->propertyName(toDefault(index));
}

QString KestFrameSheet::propertyGroup(int index) const
{
    return layoutRow(index) >= 0 ? QStringLiteral("Layout") : m_default->propertyGroup(toDefault(index));
}

void KestFrameSheet::setPropertyGroup(int index, const QString &group)
{
    // Group, visibility and attribute state of a layout row are worked out by the getters, so the
    // three setters for them ignore such rows.
    if (layoutRow(index) < 0)
        m_default->setPropertyGroup(toDefault(index), group);
}

// A layout row without a holder has no reset, counts as unchanged and disabled, and reads as an
// invalid QVariant.
bool KestFrameSheet::hasReset(int index) const
{
    int at = -1;
    QDesignerPropertySheetExtension *sheet = holder(index, &at);
    return sheet && sheet->hasReset(at);
}

bool KestFrameSheet::reset(int index)
{
    int at = -1;
    QDesignerPropertySheetExtension *sheet = holder(index, &at);
    return sheet && sheet->reset(at);
}

bool KestFrameSheet::isVisible(int index) const
{
    const int row = layoutRow(index);
    if (row >= 0) {
        int layoutIndex = -1;
        // Asked afresh on each call, so the visible rows follow the layout: a grid shows the two
        // directional spacings and not layoutSpacing.
        return layoutSheet(row, &layoutIndex);
    }
    const int defaultIndex = toDefault(index);
    return m_default->isVisible(defaultIndex) && !isRepeatedFrameProperty(defaultIndex);
}

void KestFrameSheet::setVisible(int index, bool visible)
{
    if (layoutRow(index) < 0)
        m_default->setVisible(toDefault(index), visible);
}

bool KestFrameSheet::isAttribute(int index) const
{
    // Saved with the layout, never on the frame.
    return layoutRow(index) >= 0 || m_default->isAttribute(toDefault(index));
}

void KestFrameSheet::setAttribute(int index, bool attribute)
{
    if (layoutRow(index) < 0)
        m_default->setAttribute(toDefault(index), attribute);
}

QVariant KestFrameSheet::property(int index) const
{
    int at = -1;
    QDesignerPropertySheetExtension *sheet = holder(index, &at);
    return sheet ? sheet->property(at) : QVariant();
}

void KestFrameSheet::setProperty(int index, const QVariant &value)
{
    int at = -1;
    QLayout *layout = nullptr;
    // A row without a holder has two cases. With no managed layout yet, the value waits in
    // m_early, where a later one for the same row replaces it; with a layout that lacks the
    // property, it is dropped.
    if (QDesignerPropertySheetExtension *sheet = holder(index, &at))
        sheet->setProperty(at, value);
    else if (layoutRow(index) >= 0 && !managedLayoutSheet(&layout))
        m_early.insert(layoutRow(index), value);
}

bool KestFrameSheet::isChanged(int index) const
{
    int at = -1;
    QDesignerPropertySheetExtension *sheet = holder(index, &at);
    return sheet && sheet->isChanged(at);
}

void KestFrameSheet::setChanged(int index, bool changed)
{
    int at = -1;
    if (QDesignerPropertySheetExtension *sheet = holder(index, &at))
        sheet->setChanged(at, changed);
}

bool KestFrameSheet::isEnabled(int index) const
{
    int at = -1;
    QDesignerPropertySheetExtension *sheet = holder(index, &at);
    return sheet && sheet->isEnabled(at);
}

bool KestFrameSheet::dynamicPropertiesAllowed() const
{
    return m_defaultDynamic && m_defaultDynamic->dynamicPropertiesAllowed();
}

int KestFrameSheet::addDynamicProperty(const QString &propertyName, const QVariant &value)
{
    // This also covers a missing m_defaultDynamic, which is used unchecked below.
    if (!canAddDynamicProperty(propertyName))
        return -1;
    const int index = m_defaultDynamic->addDynamicProperty(propertyName, value);
    return index < 0 ? index : fromDefault(index);
}

bool KestFrameSheet::removeDynamicProperty(int index)
{
    // The row test must come before toDefault(), which would turn a layout row into the index of
    // another property.
    return m_defaultDynamic && layoutRow(index) < 0 && m_defaultDynamic->removeDynamicProperty(toDefault(index));
}

bool KestFrameSheet::isDynamicProperty(int index) const
{
    return m_defaultDynamic && layoutRow(index) < 0 && m_defaultDynamic->isDynamicProperty(toDefault(index));
}

bool KestFrameSheet::canAddDynamicProperty(const QString &propertyName) const
{
    // A dynamic property named like a layout row is refused, because indexOf() would find the row
    // and never the new property.
    return layoutRowNamed(propertyName) < 0 && m_defaultDynamic && m_defaultDynamic->canAddDynamicProperty(propertyName);
}

KestFrameSheetFactory::KestFrameSheetFactory(QDesignerFormEditorInterface *core, QExtensionManager *parent)
    : QExtensionFactory(parent)
    , m_core(core)
{
}

QObject *KestFrameSheetFactory::extension(QObject *object, const QString &iid) const
{
    // While the default sheet is made, the question goes on to Designer's own factory.
    if (m_askingDefault || !object
        || (iid != Q_TYPEID(QDesignerPropertySheetExtension) && iid != Q_TYPEID(QDesignerDynamicPropertySheetExtension)))
        return nullptr;
    auto *frame = qobject_cast<KestFrame *>(object);
    if (!frame)
        return nullptr;
    // Both interface ids get the same object, so they share one set of indexes and one m_early.
    if (KestFrameSheet *sheet = m_sheets.value(object))
        return sheet;
    QObject *fallback = defaultSheet(frame);
    // Returning null leaves the frame to other factories; the KestFrameSheet constructor could not
    // work without this interface.
    if (!qobject_cast<QDesignerPropertySheetExtension *>(fallback))
        return nullptr;

    // This method is const, but the parent of a sheet and the context of the connection are not.
    // As children of the factory, sheets that are still there go with it.
    auto *self = const_cast<KestFrameSheetFactory *>(this);
    auto *sheet = new KestFrameSheet(frame, fallback, m_core, self);
    m_sheets.insert(object, sheet);
    // Dropped at once, so that a new object at the same address never finds it.
    connect(object, &QObject::destroyed, self, [self, object] { delete self->m_sheets.take(object); });
    return sheet;
}

QObject *KestFrameSheetFactory::defaultSheet(QObject *frame) const
{
    // Designer's default sheet gives a container its layout properties when it is made,
    // by name, and stumbles over the frame's own ones; made for a plain widget, it keeps
    // the frame's properties as they are and this sheet adds the layout's.
    QDesignerWidgetDataBaseInterface *db = m_core->widgetDataBase();
    QDesignerWidgetDataBaseItemInterface *item = db ? db->item(db->indexOfObject(frame)) : nullptr;
    // The flag sits in the widget database entry and not in the frame, so it is cleared only for
    // the one request below and then restored.
    const bool container = item && item->isContainer();
    if (container)
        item->setContainer(false);
    // The manager asks this factory as well; without the flag, extension() would call this method
    // again without end.
    m_askingDefault = true;
    QObject *sheet = extensionManager()->extension(frame, Q_TYPEID(QDesignerPropertySheetExtension));
    m_askingDefault = false;
    if (container)
        item->setContainer(true);
    return sheet;
}
