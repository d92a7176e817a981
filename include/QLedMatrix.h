#pragma once

#include <KestWidgetExport.h>

#include <QScopedPointer>
#include <QVector>
#include <QWidget>

class QLedMatrixPrivate;

/**
 * A grid of circular lamps, each with its own ARGB colour, on a background.
 *
 * The grid is scaled uniformly to fill the widget in one direction and is
 * centred in the other. Each lamp is drawn as an antialiased circle of four
 * fifths of its cell's pitch, with no outline; translucent lamps let the
 * background show through. The widget takes no input and emits no signals.
 *
 * A new matrix has no rows and no columns and shows only its background.
 * Lamps added by growing the grid, and lamps reset by clear(), take the dark
 * colour. Bulk changes repaint once; setColorAt() repaints only the lamps it
 * changed (those of one event-loop turn as one block).
 *
 * Out-of-range coordinates are reported on Qt's warning log, starting with the
 * class and method name, and change nothing.
 *
 * The grid holds at most MaximumLampCount lamps: a row or column count that
 * would pass it is refused with a warning and changes nothing.
 */
class KESTWIDGET_EXPORT QLedMatrix : public QWidget
{
    Q_OBJECT
    /** Colour of the solid background fill; default black. */
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor)
    /** Qt::OpaqueMode (the default) fills the background; Qt::TransparentMode leaves it unpainted. */
    Q_PROPERTY(Qt::BGMode backgroundMode READ backgroundMode WRITE setBackgroundMode)
    /** Colour of an unlit lamp; default NoColor (ARGB 0xFF222222). */
    Q_PROPERTY(QColor darkLedColor READ darkLedColor WRITE setDarkLedColor)
    /** Number of lamp rows; default 0. */
    Q_PROPERTY(int rows READ rowCount WRITE setRowCount)
    /** Number of lamp columns; default 0. */
    Q_PROPERTY(int columns READ columnCount WRITE setColumnCount)

public:
    /** Ready-made lamp colours as ARGB values, usable wherever a lamp colour is taken. */
    enum LEDColor : uint {
        NoColor = 0xFF222222,
        Red = 0xFFFF0000,
        Green = 0xFF00FF00,
        Blue = 0xFF0000FF,
        White = 0xFFFFFFFF,
        Orange = 0xFFFF8800,
        OrangeRed = 0xFFFF2200,
        Yellow = 0xFFFFFF00
    };
    Q_ENUM(LEDColor)

    /**
     * The most lamps a grid holds: 1,048,576 (1024 x 1024, or 1 x 1,048,576).
     * A count of zero counts as one here, so neither count alone passes it either.
     */
    static constexpr int MaximumLampCount = 1 << 20;

    explicit QLedMatrix(QWidget *parent = nullptr);
    ~QLedMatrix() override;

    /**
     * Ten pixels per lamp in each direction. For a grid without rows or
     * columns, logs a warning on every call and returns 10 x 10.
     */
    QSize sizeHint() const override;

    int rowCount() const;
    /**
     * Resizes the grid to @p rows rows. Lamps that stay keep their colours,
     * new lamps are dark. Does nothing, and repaints nothing, when @p rows is
     * negative or equals the current count. When the grid would pass
     * MaximumLampCount, logs a warning and changes nothing.
     */
    void setRowCount(int rows);
    int columnCount() const;
    /** Resizes the grid to @p columns columns, by the same rules as setRowCount(). */
    void setColumnCount(int columns);
    /** Same as setRowCount(): the setter name that uic derives from the "rows" property. */
    void setRows(int rows) { setRowCount(rows); }
    /** Same as setColumnCount(): the setter name that uic derives from the "columns" property. */
    void setColumns(int columns) { setColumnCount(columns); }

    /**
     * The ARGB colour of the lamp at @p row and @p column. Out of range, logs a
     * warning and returns the dark colour's ARGB value.
     */
    uint colorAt(int row, int column) const;
    /**
     * Sets the ARGB colour of one lamp and repaints that lamp only. Out of
     * range, logs a warning and changes nothing. Lamps set in one event-loop
     * turn are repainted together, as one rectangle around them.
     */
    void setColorAt(int row, int column, uint color);
    /**
     * Sets many lamps at once from @p map, indexed [column][row], and repaints
     * once. The grid is not resized: each entry outside it logs the
     * setColorAt() warning and is skipped; lamps the map does not cover keep
     * their colours.
     */
    void setColorMap(QVector<QVector<uint>> map);
    /** Every lamp takes the dark colour. */
    void clear();

    QColor backgroundColor() const;
    /** Sets the colour of the solid background fill; does nothing when it does not change. */
    void setBackgroundColor(const QColor &color);
    Qt::BGMode backgroundMode() const;
    /** Does nothing when the mode does not change. */
    void setBackgroundMode(Qt::BGMode mode);
    QColor darkLedColor() const;
    /**
     * Sets the colour of unlit lamps. Every lamp whose ARGB value equals the
     * previous dark colour exactly takes the new one; others keep theirs.
     * Repaints even when the colour does not change.
     */
    void setDarkLedColor(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Q_DECLARE_PRIVATE(QLedMatrix)
    QScopedPointer<QLedMatrixPrivate> d_ptr;
    Q_DISABLE_COPY(QLedMatrix)
};
