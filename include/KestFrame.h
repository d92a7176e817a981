#pragma once

#include <KestWidgetExport.h>

#include <QFrame>
#include <QLayout>
#include <QScopedPointer>

class KestFramePrivate;

/**
 * A QFrame whose installed layout is configured through properties, so that
 * Designer forms, style sheets (qproperty- declarations) and scripts can set
 * margins, spacing and alignments without code.
 *
 * Every property reads from and writes to layout() at the moment of the call.
 * Without a layout the getters return -1 ("-1" for the text forms), no flags,
 * an empty alignment text and QLayout::SetDefaultConstraint, and the setters
 * change nothing yet: their writes are kept and replayed, in order, once a
 * layout is installed (at the next property access, layout request or polish),
 * because form loaders (uic, QUiLoader) set a widget's properties before they
 * build its layout. The frame never creates or replaces a layout.
 *
 * Margins and spacing reach the layout unchanged, as QLayout's own setters take
 * them: the frame does not clamp. A window grows with them up to Qt's
 * QWIDGETSIZE_MAX (16,777,215 px), far past what a platform can paint (a backing
 * store above 2^31 bytes fails). An application that takes these values from its
 * users bounds them itself, for example with a validator on the field.
 */
class KESTWIDGET_EXPORT KestFrame : public QFrame
{
    Q_OBJECT
    /** Margins as "top right bottom left"; setting takes one to four numbers (CSS shorthand). */
    Q_PROPERTY(QString layoutMargin READ layoutMargin WRITE setLayoutMargin)
    Q_PROPERTY(int layoutMarginLeft READ layoutMarginLeft WRITE setLayoutMarginLeft)
    Q_PROPERTY(int layoutMarginRight READ layoutMarginRight WRITE setLayoutMarginRight)
    Q_PROPERTY(int layoutMarginTop READ layoutMarginTop WRITE setLayoutMarginTop)
    Q_PROPERTY(int layoutMarginBottom READ layoutMarginBottom WRITE setLayoutMarginBottom)
    /** "h v" for grid and form layouts, the single spacing for box layouts. */
    Q_PROPERTY(QString layoutSpacing READ layoutSpacing WRITE setLayoutSpacing)
    Q_PROPERTY(int layoutHSpacing READ layoutHSpacing WRITE setLayoutHSpacing)
    Q_PROPERTY(int layoutVSpacing READ layoutVSpacing WRITE setLayoutVSpacing)
    /** The alignment of the layout itself inside the frame. */
    Q_PROPERTY(Qt::Alignment layoutAlign READ layoutAlign WRITE setLayoutAlign)
    /** Alignments of the layout's widgets, e.g. "[.QLabel] AlignLeft, [#ok] AlignRight". */
    Q_PROPERTY(QString layoutWidgetAlign READ layoutWidgetAlign WRITE setLayoutWidgetAlign)
    Q_PROPERTY(QLayout::SizeConstraint layoutSizeConstraint READ layoutSizeConstraint WRITE setLayoutSizeConstraint)

public:
    explicit KestFrame(QWidget *parent = nullptr, Qt::WindowFlags f = Qt::WindowFlags());
    ~KestFrame() override;

    QString layoutMargin() const;
    /** Applies Util::strToMargins(text) whatever it reads: a blank or malformed text sets all four to 0. */
    void setLayoutMargin(const QString &text);

    int layoutMarginLeft() const;
    void setLayoutMarginLeft(int margin);
    int layoutMarginRight() const;
    void setLayoutMarginRight(int margin);
    int layoutMarginTop() const;
    void setLayoutMarginTop(int margin);
    int layoutMarginBottom() const;
    void setLayoutMarginBottom(int margin);

    QString layoutSpacing() const;
    /**
     * One number sets QLayout::setSpacing(); two set the horizontal then the vertical
     * spacing (a box layout takes only the one of its own direction); any other count
     * of numbers changes nothing.
     */
    void setLayoutSpacing(const QString &text);

    /** Horizontal spacing of a grid or form layout, or the spacing of a QHBoxLayout; otherwise -1. */
    int layoutHSpacing() const;
    void setLayoutHSpacing(int spacing);
    /** Vertical spacing of a grid or form layout, or the spacing of a QVBoxLayout; otherwise -1. */
    int layoutVSpacing() const;
    void setLayoutVSpacing(int spacing);

    Qt::Alignment layoutAlign() const;
    void setLayoutAlign(Qt::Alignment alignment);

    /**
     * Lists the alignment of every direct widget item: named widgets as
     * "[#name] flags", unnamed ones once per class and alignment as "[.Class] flags"
     * (with "::" written as "--"), classes first, entries joined by ", ".
     */
    QString layoutWidgetAlign() const;
    /**
     * Applies entries "[selectors] flags" from left to right. Selectors: "#name" (object
     * name), "*" (every widget), ".Class" (exact class), "Class" (the class and its
     * subclasses); "-" stands for ":". An entry without brackets, or whose flags do not
     * name known Qt::Alignment values, is ignored; an empty flag text means no flags.
     */
    void setLayoutWidgetAlign(const QString &text);

    QLayout::SizeConstraint layoutSizeConstraint() const;
    void setLayoutSizeConstraint(QLayout::SizeConstraint constraint);

protected:
    bool event(QEvent *event) override;

private:
    Q_DISABLE_COPY(KestFrame)

    Q_DECLARE_PRIVATE(KestFrame)
    QScopedPointer<KestFramePrivate> const d_ptr;
};
