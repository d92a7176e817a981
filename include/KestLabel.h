#pragma once

#include <KestWidgetExport.h>

#include <QLabel>
#include <QScopedPointer>

#include <string>

class KestLabelPrivate;

/**
 * A QLabel that keeps the caller's text apart from the text it displays.
 *
 * The caller's text is stored inside a left-to-right embedding (U+202A before,
 * U+202C after). While eliding is on, the label displays the stored text
 * shortened with an ellipsis to the width QLabel draws it in (inside its frame,
 * padding, margin and indent), and shows the whole stored text as tooltip
 * whenever something was cut off; the label owns its tooltip, so a tooltip set
 * by the caller is replaced at the next refresh.
 *
 * The displayed text is refreshed when the text or the eliding switch changes
 * and on resize; a change of font, style, frame or elide mode alone shows at the
 * next refresh. A new label shows "KestLabel".
 */
class KESTWIDGET_EXPORT KestLabel : public QLabel
{
    Q_OBJECT
    /** The caller's text without the directional marks. Default "KestLabel". */
    Q_PROPERTY(QString originalText READ originalText WRITE setOriginalText NOTIFY originalTextChanged)
    /** Whether the displayed text is elided to the width. Default true. */
    Q_PROPERTY(bool eliding READ isEliding WRITE setEliding)
    /** Where the ellipsis goes. Default Qt::ElideRight. */
    Q_PROPERTY(Qt::TextElideMode elideMode READ elideMode WRITE setElideMode)
    /** Whether a mouse press emits clicked(). Default true. */
    Q_PROPERTY(bool clickable READ isClickable WRITE setClickable)

public:
    /** The name of the clickable property, for callers that address it by name. */
    static const std::string CLICKABLE;

    explicit KestLabel(QWidget *parent = nullptr);
    ~KestLabel() override;

    /**
     * The stored text with every U+202A and U+202C removed, so marks inside the
     * caller's own text do not read back either. A text that was never wrapped
     * (the initial "KestLabel") is returned as it stands.
     */
    QString originalText() const;
    /**
     * Stores @p text wrapped in the directional marks (the empty text too),
     * refreshes the display and emits originalTextChanged(text). Does nothing
     * when originalText() already equals @p text.
     */
    void setOriginalText(const QString &text);

    bool isEliding() const;
    /** Refreshes the display; an unchanged value does nothing. */
    void setEliding(bool eliding);

    Qt::TextElideMode elideMode() const;
    /** Only stores the mode: the display follows at the next refresh. */
    void setElideMode(Qt::TextElideMode mode);

    bool isClickable() const;
    /** Only stores the flag; an unchanged value does nothing. */
    void setClickable(bool clickable);

Q_SIGNALS:
    /** A mouse press with any button while clickable. */
    void clicked();
    /** The new text, without the directional marks. */
    void originalTextChanged(const QString &text);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

    /** Displays the stored text, elided to contentsRect() less margin and indent when eliding is on. */
    void UpdateViewText();

private:
    Q_DECLARE_PRIVATE(KestLabel)
    QScopedPointer<KestLabelPrivate> const d_ptr;

    Q_DISABLE_COPY(KestLabel)
};
