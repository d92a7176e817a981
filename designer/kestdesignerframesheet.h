#pragma once

#include <QHash>
#include <QPointer>
#include <QtDesigner/QDesignerDynamicPropertySheetExtension>
#include <QtDesigner/QDesignerPropertySheetExtension>
#include <QtDesigner/QExtensionFactory>

class KestFrame;
class QDesignerFormEditorInterface;
class QLayout;

/**
 * Designer's property sheet of a KestFrame.
 *
 * Designer gives every container the properties of its layout under the names
 * layoutSpacing, layoutSizeConstraint, layoutLeftMargin and so on, and saves them
 * on the layout. KestFrame has properties of its own called layoutSpacing and
 * layoutSizeConstraint (a text and an enum of the frame), which Designer's default
 * sheet mistakes for its layout properties: it shows them in the wrong type, saves
 * them on the frame where uic's code cannot compile them, and warns about the
 * indexes it misses. This sheet wraps Designer's default sheet of the frame, built
 * as if for a plain widget, and adds Designer's layout properties on top, handed to
 * the layout's own sheet. The frame's properties that repeat them (the margins and
 * spacings as numbers, the size constraint and the spacing text) are hidden, so a
 * form keeps one record of each layout setting; the frame's layoutMargin text,
 * layoutAlign and layoutWidgetAlign stay as they are.
 */
class KestFrameSheet : public QObject,
                       public QDesignerPropertySheetExtension,
                       public QDesignerDynamicPropertySheetExtension
{
    Q_OBJECT
    Q_INTERFACES(QDesignerPropertySheetExtension QDesignerDynamicPropertySheetExtension)

public:
    KestFrameSheet(KestFrame *frame, QObject *defaultSheet, QDesignerFormEditorInterface *core, QObject *parent);

    int count() const override;
    int indexOf(const QString &name) const override;
    QString propertyName(int index) const override;
    QString propertyGroup(int index) const override;
    void setPropertyGroup(int index, const QString &group) override;
    bool hasReset(int index) const override;
    bool reset(int index) override;
    bool isVisible(int index) const override;
    void setVisible(int index, bool visible) override;
    bool isAttribute(int index) const override;
    void setAttribute(int index, bool attribute) override;
    QVariant property(int index) const override;
    void setProperty(int index, const QVariant &value) override;
    bool isChanged(int index) const override;
    void setChanged(int index, bool changed) override;
    bool isEnabled(int index) const override;

    bool dynamicPropertiesAllowed() const override;
    int addDynamicProperty(const QString &propertyName, const QVariant &value) override;
    bool removeDynamicProperty(int index) override;
    bool isDynamicProperty(int index) const override;
    bool canAddDynamicProperty(const QString &propertyName) const override;

private:
    Q_DISABLE_COPY(KestFrameSheet)

    // The row of Designer's layout properties at index, or -1 for one of the default sheet.
    int layoutRow(int index) const;
    int toDefault(int index) const;
    int fromDefault(int index) const;
    // The sheet of the frame's layout while Designer manages one; first moves early values there.
    QDesignerPropertySheetExtension *managedLayoutSheet(QLayout **layout) const;
    // The layout's sheet and the index of the row's property in it, if the layout has that property.
    QDesignerPropertySheetExtension *layoutSheet(int row, int *layoutIndex) const;
    void moveEarlyValues() const;
    // The sheet that holds the property at index, and its index there: the default sheet,
    // or the layout's for Designer's layout properties (none while there is no layout).
    QDesignerPropertySheetExtension *holder(int index, int *holderIndex) const;
    bool isRepeatedFrameProperty(int defaultIndex) const;

    QPointer<KestFrame> m_frame;
    QPointer<QObject> m_defaultObject;
    QDesignerPropertySheetExtension *m_default;
    QDesignerDynamicPropertySheetExtension *m_defaultDynamic;
    QDesignerFormEditorInterface *m_core;
    int m_layoutStart; // Designer's layout properties come after the frame's own, before dynamic ones
    // Layout properties that a form saved on the frame itself (by hand, or as older versions
    // of this plugin did) reach the sheet before Designer has built the layout: row -> value.
    mutable QHash<int, QVariant> m_early;
};

/**
 * Makes one KestFrameSheet per KestFrame (including subclasses) for both the
 * property sheet and the dynamic property sheet, as Designer's own factory does.
 */
class KestFrameSheetFactory : public QExtensionFactory
{
    Q_OBJECT

public:
    KestFrameSheetFactory(QDesignerFormEditorInterface *core, QExtensionManager *parent);

    QObject *extension(QObject *object, const QString &iid) const override;

private:
    Q_DISABLE_COPY(KestFrameSheetFactory)

    QObject *defaultSheet(QObject *frame) const;

    QDesignerFormEditorInterface *m_core;
    mutable QHash<QObject *, KestFrameSheet *> m_sheets;
    mutable bool m_askingDefault = false;
};
