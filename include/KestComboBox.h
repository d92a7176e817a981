#pragma once

#include <KestWidgetExport.h>

#include <QComboBox>
#include <QScopedPointer>

class KestComboBoxPrivate;

/**
 * A QComboBox that elides its current text, can draw a fixed display text
 * instead, grows its pop-up list to the widest item, can show a caller's widget
 * as its pop-up, and can leave the mouse wheel to its parent.
 *
 * The focus policy is Qt::StrongFocus. The pop-up list is an internal view
 * installed with setView(); switching widePopupEnabled replaces it, so settings
 * made on view() are lost then. The list sets its own uniformItemSizes: on while
 * every row has the same height, so that a long list opens without asking each
 * row for its size, off otherwise.
 */
class KESTWIDGET_EXPORT KestComboBox : public QComboBox
{
    Q_OBJECT
    /** Whether the wheel changes the current item; off, wheel events go to the parent. Default true. */
    Q_PROPERTY(bool mouseWheelEnabled READ mouseWheelEnabled WRITE setMouseWheelEnabled NOTIFY mouseWheelEnabledChanged)
    /** Whether the pop-up list grows to its widest item instead of eliding items. Default true. */
    Q_PROPERTY(bool widePopupEnabled READ widePopupEnabled WRITE setWidePopupEnabled NOTIFY widePopupEnabledChanged)
    /**
     * Whether the current text is drawn elided on the right to the edit field, with
     * the whole text as tooltip when it was cut. Default true.
     */
    Q_PROPERTY(bool eliding READ isEliding WRITE setEliding NOTIFY elidingChanged)
    /**
     * A text drawn, unelided, instead of the current item while not empty; it also
     * sets the minimum width. Default empty.
     */
    Q_PROPERTY(QString displayText READ displayText WRITE setDisplayText NOTIFY displayTextChanged)

public:
    explicit KestComboBox(QWidget *parent = nullptr);
    ~KestComboBox() override;

    bool mouseWheelEnabled() const;
    /** An unchanged value does nothing. */
    void setMouseWheelEnabled(bool enabled);

    bool widePopupEnabled() const;
    /** Replaces the pop-up view with one in the new mode; an unchanged value does nothing. */
    void setWidePopupEnabled(bool enabled);

    bool isEliding() const;
    /** Takes effect at the next paint; an unchanged value does nothing. */
    void setEliding(bool eliding);

    QString displayText() const;
    /** Repaints and updates the minimum size; an unchanged text does nothing. */
    void setDisplayText(const QString &text);

    /**
     * Shows @p popup instead of the list, above the combo box when there is room
     * above it on the screen, else below; its size is left alone. The combo box does
     * not own or reparent it: the caller makes it a top-level pop-up. Null, or a
     * widget deleted meanwhile, brings the list back. When shown, the pop-up's
     * focus widget, or else its first widget that takes Tab focus, or else the
     * pop-up itself gets the keyboard focus.
     */
    void setCustomPopup(QWidget *popup);

    /** With a display text, wide enough for that text alone. */
    QSize minimumSizeHint() const override;
    void showPopup() override;
    void hidePopup() override;

Q_SIGNALS:
    void mouseWheelEnabledChanged();
    void widePopupEnabledChanged();
    void elidingChanged();
    void displayTextChanged();

protected:
    void wheelEvent(QWheelEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    Q_DECLARE_PRIVATE(KestComboBox)
    QScopedPointer<KestComboBoxPrivate> const d_ptr;

    Q_DISABLE_COPY(KestComboBox)
};
