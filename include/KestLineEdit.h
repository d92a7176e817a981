#pragma once

#include <KestWidgetExport.h>

#include <QLineEdit>
#include <QScopedPointer>

class KestLineEditPrivate;

/**
 * A QLineEdit that keeps a committed text apart from what the field displays.
 *
 * Without focus and with eliding on, the field shows the committed text elided
 * on the right to the width its text is drawn in (inside the style's frame, a
 * sheet's padding and textMargins()), so the ellipsis is always whole, with the
 * whole text as tooltip when something was cut off. With focus it shows the whole committed text for editing; what the
 * user typed is committed when the field loses focus and reported by
 * originalTextChanged(). The committed text is stored inside a left-to-right
 * embedding (U+202A before, U+202C after).
 *
 * The field holds a text of any length: its maxLength starts at the largest
 * int, not at QLineEdit's 32767, so that a long committed text is not cut
 * when it is shown for editing and committed again. A caller that lowers it
 * accepts that cut.
 *
 * A pop-up that takes the keyboard for a while (the context menu, for instance)
 * does not count as leaving the field: nothing is committed or redisplayed, so
 * the menu's edit actions work on what the user typed.
 */
class KESTWIDGET_EXPORT KestLineEdit : public QLineEdit
{
    Q_OBJECT
    /** Whether the unfocused field elides. Default true. */
    Q_PROPERTY(bool eliding READ isEliding WRITE setEliding)
    /** The committed text without the directional marks. Default empty. */
    Q_PROPERTY(QString originalText READ originalText WRITE setOriginalText NOTIFY originalTextChanged)

public:
    explicit KestLineEdit(QWidget *parent);
    ~KestLineEdit() override;

    bool isEliding() const;
    /** Only stores the flag: the display follows at the next resize or focus change. */
    void setEliding(bool eliding);

    /** The committed text with every U+202A and U+202C removed. */
    QString originalText() const;
    /**
     * Commits @p text wrapped in the directional marks, redisplays the field
     * (replacing any uncommitted typing) and emits originalTextChanged(text).
     * Does nothing when originalText() already equals @p text.
     */
    void setOriginalText(const QString &text);

Q_SIGNALS:
    /** The new committed text, without the directional marks. */
    void originalTextChanged(const QString &text);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

    /**
     * Displays the committed text, whole while focused or not eliding, else
     * elided to the text area (inside the style's frame, padding and textMargins());
     * resets the base's undo history and puts the cursor at 0.
     */
    void UpdateViewText();

private:
    Q_DECLARE_PRIVATE(KestLineEdit)
    QScopedPointer<KestLineEditPrivate> const d_ptr;

    Q_DISABLE_COPY(KestLineEdit)
};
