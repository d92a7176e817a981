#pragma once

#include <QAccessibleWidget>

class KestComboBox;
class KestLabel;
class KestLineEdit;
class KestShownText;

// What assistive technology gets of the text widgets: the caller's whole text,
// without the directional marks and the elision that only the display needs.
// Offsets count in that text and are mapped to what is shown.

// The text interface parts that the label and the line edit share.
class KestCleanTextAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    KestCleanTextAccessible(QWidget *widget, QAccessible::Role role);

    void *interface_cast(QAccessible::InterfaceType type) override;

    using QAccessibleWidget::text;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int *startOffset, int *endOffset) const override;

    // A text with no selection and no cursor, until a widget says otherwise.
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;

protected:
    // The whole text as the widget means it, and what it shows.
    virtual QString cleanText() const = 0;
    virtual QString shownText() const = 0;
    // Where the shown character at @p index sits, in widget coordinates.
    virtual QRect shownCharacterRect(int index) const = 0;
    // The shown index at @p point, in widget coordinates; -1 off the text.
    virtual int shownIndexAt(const QPoint &point) const = 0;
};

class KestLabelAccessible : public KestCleanTextAccessible
{
public:
    explicit KestLabelAccessible(QWidget *widget);

    using KestCleanTextAccessible::text;
    QString text(QAccessible::Text t) const override;
    QVector<QPair<QAccessibleInterface *, QAccessible::Relation>> relations(QAccessible::Relation match) const override;

protected:
    QString cleanText() const override;
    QString shownText() const override;
    QRect shownCharacterRect(int index) const override;
    int shownIndexAt(const QPoint &point) const override;

private:
    KestLabel *label() const;
};

class KestLineEditAccessible : public KestCleanTextAccessible
{
public:
    explicit KestLineEditAccessible(QWidget *widget);

    using KestCleanTextAccessible::text;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString &text) override;
    QAccessible::State state() const override;

    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;

protected:
    QString cleanText() const override;
    QString shownText() const override;
    QRect shownCharacterRect(int index) const override;
    int shownIndexAt(const QPoint &point) const override;

private:
    KestLineEdit *lineEdit() const;
    KestShownText mapping() const;
};

// The combo box reads as its display text when it has one, and as expanded while its pop-up shows.
class KestComboBoxAccessible : public QAccessibleWidget
{
public:
    explicit KestComboBoxAccessible(QWidget *widget);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

private:
    KestComboBox *comboBox() const;
    // The custom pop-up while one is set, else the list view.
    QWidget *popup() const;
};
