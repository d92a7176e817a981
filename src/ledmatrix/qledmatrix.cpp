/*
 * Keeps a grid of lamp colours and paints it as a scaled, centred field of circles. Setters write
 * into colorMap, which holds one vector per column and one entry per row in each, and ask for a
 * repaint; paintEvent then draws the lamps that the exposed area touches. Lamps of ordinary size
 * are copied from a cache with one pixmap per colour, while very large ones are drawn directly.
 * The same layout arithmetic decides where lamps are painted and which pixels a changed lamp
 * invalidates, so the two must stay in step.
 */
#include "QLedMatrix.h"
#include "qledmatrix_p.h"

#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

QLedMatrixPrivate::QLedMatrixPrivate(QLedMatrix *q)
    : q_ptr(q),
      background(Qt::black, Qt::SolidPattern),
      backgroundMode(Qt::OpaqueMode),
      darkLedColor(QColor::fromRgba(QLedMatrix::NoColor)),
      rows(0),
      columns(0),
      matrixHeight(0),
      matrixWidth(0),
      aspectRatio(0)
{
}

bool QLedMatrixPrivate::isValidCoordinate(int row, int column) const
{
    return row >= 0 && row < rows && column >= 0 && column < columns;
}

// A dimension of 0 counts as 1, so a single huge row or column count is refused even while the
// other dimension is still unset. The product is formed in 64 bits because two int counts could
// overflow.
bool QLedMatrixPrivate::acceptsGrid(int newRows, int newColumns, const char *method) const
{
    if (qint64(qMax(newRows, 1)) * qMax(newColumns, 1) <= QLedMatrix::MaximumLampCount)
        return true;
    qWarning("QLedMatrix::%s: %d rows of %d columns pass the limit of %d lamps", method, newRows, newColumns,
             QLedMatrix::MaximumLampCount);
    return false;
}

// With no rows the old ratio stays, which avoids a division by zero. It does no harm, as the
// callers of layout() first make sure that there are rows and columns.
void QLedMatrixPrivate::updateAspectRatio()
{
    if (matrixHeight > 0)
        aspectRatio = matrixWidth / matrixHeight;
}

void QLedMatrixPrivate::setLedColor(int row, int column, uint rgba, bool repaint)
{
    if (!isValidCoordinate(row, column)) {
        qWarning("QLedMatrix::setColorAt: coordinate (row=%d, col=%d) out of range", row, column);
        return;
    }
    colorMap[column][row] = rgba;
    // The colour is already stored here, so a lamp inside the dirty block can skip the update. The
    // block is a bounding box: changing lamps (0, 0) and (2, 3) marks 3 by 4 lamps, and a later
    // change to (1, 1) asks for nothing.
    if (repaint && !dirtyLamps.contains(column, row)) {
        dirtyLamps |= QRect(column, row, 1, 1);
        q_ptr->update(lampsRect(dirtyLamps));
    }
}

// The pixels that the sprites of a block of lamps (x = column, y = row) cover.
QRect QLedMatrixPrivate::lampsRect(const QRect &lamps) const
{
    // Sprite positions only grow with row and column, so the first and last lamp of the block
    // bound all those between. The final rounding goes outwards so that no partly covered pixel is
    // missed.
    const Layout grid = layout();
    const qreal ratio = q_ptr->devicePixelRatioF();
    return spriteRect(grid, lamps.top(), lamps.left(), ratio)
        .united(spriteRect(grid, lamps.bottom(), lamps.right(), ratio))
        .toAlignedRect();
}

// The grid is 10 units per lamp and scaled uniformly to fill the widget in
// one direction, centred in the other; each lamp's circle is 8 units across,
// 1 unit inside its cell.
QLedMatrixPrivate::Layout QLedMatrixPrivate::layout() const
{
    // Needs a matrix with rows and columns, since both sizes are divisors. For 5 rows of 10
    // columns the matrix is 100 by 50 units, ratio 2. A 300 by 100 widget is wider than that, so
    // the height decides: scale 2, pitch 20, diameter 16 and origin (52, 2), leaving 50 pixels
    // free on either side.
    const qreal w = q_ptr->width();
    const qreal h = q_ptr->height();
    const qreal scale = w / h > aspectRatio ? h / matrixHeight : w / matrixWidth;
    return {QPointF(w * 0.5 + scale * (1 - matrixWidth * 0.5), h * 0.5 + scale * (1 - matrixHeight * 0.5)),
            10 * scale, 8 * scale};
}

// Where a lamp's sprite lands: its circle's box, moved to the nearest device
// pixel so that the sprite is copied without resampling.
QRectF QLedMatrixPrivate::spriteRect(const Layout &layout, int row, int column, qreal ratio) const
{
    // The side is rounded up to whole device pixels exactly as sprite() sizes its pixmap: a
    // diameter of 15.3 at ratio 2 is 30.6 device pixels, so 31, or 15.5 logical ones.
    const qreal side = qMax(1.0, std::ceil(layout.diameter * ratio)) / ratio;
    return QRectF(std::round((layout.origin.x() + column * layout.pitch) * ratio) / ratio,
                  std::round((layout.origin.y() + row * layout.pitch) * ratio) / ratio, side, side);
}

// Relies on paintLeds() having set spriteDiameter and spriteRatio for the current paint. The
// pixmap is returned by value, a cheap shared copy that stays valid when the hash changes.
QPixmap QLedMatrixPrivate::sprite(uint rgba)
{
    auto it = sprites.find(rgba);
    if (it == sprites.end()) {
        const int side = qMax(1, int(std::ceil(spriteDiameter)));
        QPixmap pixmap(side, side);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setPen(Qt::NoPen);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(QColor::fromRgba(rgba));
        painter.drawEllipse(QRectF(0, 0, spriteDiameter, spriteDiameter));
        painter.end();
        // Set only after drawing, so that the circle above is laid out in device pixels.
        pixmap.setDevicePixelRatio(spriteRatio);
        it = sprites.insert(rgba, Sprite{pixmap, 0});
    }
    // Marks the colour as used in this paint; pruneSprites() drops entries with an older stamp.
    it->lastPaint = paintSerial;
    return it->pixmap;
}

// Drops the sprites of colours that no lamp shows. A paint of every lamp has
// just stamped the colours in use; after partial paints they are stamped here,
// and only once the cache has doubled, so single-lamp repaints stay cheap.
void QLedMatrixPrivate::pruneSprites(bool stamped)
{
    if (!stamped) {
        // With 10 sprites kept last time, the scan of all lamps waits until the cache holds more
        // than 28.
        if (sprites.size() <= 2 * keptSprites + 8)
            return;
        for (const QVector<uint> &column : qAsConst(colorMap)) {
            for (uint rgba : column) {
                const auto it = sprites.find(rgba);
                if (it != sprites.end())
                    it->lastPaint = paintSerial;
            }
        }
    }
    for (auto it = sprites.begin(); it != sprites.end();) {
        if (it->lastPaint == paintSerial)
            ++it;
        else
            it = sprites.erase(it);
    }
    keptSprites = sprites.size();
}

void QLedMatrixPrivate::paintLeds(QPainter *painter, const QRect &exposed)
{
    const Layout grid = layout();
    // A widget without width or height shows no lamp.
    if (!(grid.pitch > 0))
        return;
    const qreal ratio = painter->paintEngine()->paintDevice()->devicePixelRatioF();
    // Two rows of two columns in a 1400 by 1400 widget give a diameter of 560, which at ratio 1 is
    // past the limit of 512 and bypasses the cache.
    if (grid.diameter * ratio > MaximumSpriteSide) {
        paintLargeLeds(painter, grid, exposed);
        return;
    }
    // Cached sprites fit one diameter and ratio only, so a change in either, such as after a
    // resize or a move to another screen, empties the cache.
    if (grid.diameter * ratio != spriteDiameter || ratio != spriteRatio) {
        sprites.clear();
        spriteDiameter = grid.diameter * ratio;
        spriteRatio = ratio;
        keptSprites = 0;
    }
    // Must advance before the first sprite() call, or sprites from the previous paint would pass
    // for ones used now.
    ++paintSerial;

    int firstRow, lastRow, firstColumn, lastColumn;
    exposedLamps(grid, exposed, grid.diameter + 2, &firstRow, &lastRow, &firstColumn, &lastColumn);

    // Rows outer, columns inner, as the lamps overlap when they are tiny.
    QPixmap pixmap;
    uint pixmapColor = 0;
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column) {
            const uint rgba = colorMap.at(column).at(row);
            // Neighbouring lamps often share a colour, so the last pixmap is reused and the hash
            // is consulted only when the colour changes.
            if (pixmap.isNull() || rgba != pixmapColor) {
                pixmap = sprite(rgba);
                pixmapColor = rgba;
            }
            painter->drawPixmap(spriteRect(grid, row, column, ratio).topLeft(), pixmap);
        }
    }
    // Only a paint that visited the whole grid has stamped every colour in use; after a partial
    // one, pruning on those stamps alone would discard sprites still needed.
    pruneSprites(firstRow == 0 && firstColumn == 0 && lastRow == rows - 1 && lastColumn == columns - 1);
}

// The lamps whose drawing, reaching @p reach past the top-left of a lamp's circle, may
// touch the exposed rectangle. Bounded in floating point before it becomes an int: tiny
// lamps in a tall widget put the rectangle's edge billions of pitches away.
void QLedMatrixPrivate::exposedLamps(const Layout &grid, const QRect &exposed, qreal reach, int *firstRow,
                                     int *lastRow, int *firstColumn, int *lastColumn) const
{
    // With origin 2, pitch 20 and diameter 16, the reach is 18, so an exposed left edge at 100
    // gives lamp 4. An exposure past the last lamp yields count, which leaves the caller's loop
    // empty.
    const auto first = [&](qreal from, qreal origin, int count) {
        return int(qBound(0.0, std::floor((from - origin - reach) / grid.pitch), qreal(count)));
    };
    // The 2 extra pixels allow for sprites shifted by rounding. An exposure before the first lamp
    // yields -1, so again nothing is drawn.
    const auto last = [&](qreal to, qreal origin, int count) {
        return int(qBound(-1.0, std::ceil((to - origin + 2) / grid.pitch), qreal(count - 1)));
    };
    *firstRow = first(exposed.top(), grid.origin.y(), rows);
    *lastRow = last(exposed.bottom() + 1, grid.origin.y(), rows);
    *firstColumn = first(exposed.left(), grid.origin.x(), columns);
    *lastColumn = last(exposed.right() + 1, grid.origin.x(), columns);
}

// Circles keep their fractional positions here, since no pixmap has to line up with device pixels.
void QLedMatrixPrivate::paintLargeLeds(QPainter *painter, const Layout &grid, const QRect &exposed)
{
    int firstRow, lastRow, firstColumn, lastColumn;
    exposedLamps(grid, exposed, grid.diameter + 2, &firstRow, &lastRow, &firstColumn, &lastColumn);
    painter->setPen(Qt::NoPen);
    painter->setRenderHint(QPainter::Antialiasing);
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column) {
            painter->setBrush(QColor::fromRgba(colorMap.at(column).at(row)));
            painter->drawEllipse(QRectF(grid.origin + QPointF(column, row) * grid.pitch,
                                        QSizeF(grid.diameter, grid.diameter)));
        }
    }
}

QLedMatrix::QLedMatrix(QWidget *parent)
    : QWidget(parent), d_ptr(new QLedMatrixPrivate(this))
{
}

QLedMatrix::~QLedMatrix() = default;

// Ten pixels per lamp: 8 rows of 32 columns ask for 320 by 80.
QSize QLedMatrix::sizeHint() const
{
    Q_D(const QLedMatrix);
    // The lamp limit keeps ten pixels per lamp far inside int.
    if (d->rows > 0 && d->columns > 0)
        return QSizeF(d->matrixWidth, d->matrixHeight).toSize();
    qWarning("QLedMatrix::sizeHint: no rows or columns to display, defaulting size to (10,10)");
    return QSize(10, 10);
}

int QLedMatrix::rowCount() const
{
    return d_func()->rows;
}

void QLedMatrix::setRowCount(int rows)
{
    Q_D(QLedMatrix);
    if (rows < 0 || rows == d->rows || !d->acceptsGrid(rows, d->columns, "setRowCount"))
        return;
    const int oldRows = d->rows;
    d->rows = rows;
    d->matrixHeight = rows * 10.0;
    d->updateAspectRatio();
    const uint dark = d->darkLedColor.rgba();
    // Resizing leaves added entries at 0, so they are set to the dark colour explicitly. When rows
    // are removed the inner loop does not run, and the remaining lamps keep their colours.
    for (QVector<uint> &column : d->colorMap) {
        column.resize(rows);
        for (int row = oldRows; row < rows; ++row)
            column[row] = dark;
    }
    update();
}

int QLedMatrix::columnCount() const
{
    return d_func()->columns;
}

void QLedMatrix::setColumnCount(int columns)
{
    Q_D(QLedMatrix);
    if (columns < 0 || columns == d->columns || !d->acceptsGrid(d->rows, columns, "setColumnCount"))
        return;
    const int oldColumns = d->columns;
    d->columns = columns;
    d->matrixWidth = columns * 10.0;
    d->updateAspectRatio();
    // Added columns start out empty and must get a full set of rows before anything indexes them.
    // Rows set while there were no columns take effect here.
    d->colorMap.resize(columns);
    for (int column = oldColumns; column < columns; ++column)
        d->colorMap[column] = QVector<uint>(d->rows, d->darkLedColor.rgba());
    update();
}

uint QLedMatrix::colorAt(int row, int column) const
{
    Q_D(const QLedMatrix);
    if (!d->isValidCoordinate(row, column)) {
        qWarning("QLedMatrix::colorAt: coordinate (row=%d, col=%d) out of range", row, column);
        return d->darkLedColor.rgba();
    }
    return d->colorMap.at(column).at(row);
}

void QLedMatrix::setColorAt(int row, int column, uint color)
{
    d_func()->setLedColor(row, column, color, true);
}

// The map is indexed by column, then row, and may be smaller than the grid or uneven: lamps it
// does not mention keep their colour. Each entry outside the grid is skipped with a warning. Lamps
// are stored without separate updates because one follows for the whole widget.
void QLedMatrix::setColorMap(QVector<QVector<uint>> map)
{
    Q_D(QLedMatrix);
    for (int column = 0; column < map.size(); ++column) {
        const QVector<uint> &rows = map.at(column);
        for (int row = 0; row < rows.size(); ++row)
            d->setLedColor(row, column, rows.at(row), false);
    }
    update();
}

void QLedMatrix::clear()
{
    Q_D(QLedMatrix);
    const uint dark = d->darkLedColor.rgba();
    for (QVector<uint> &column : d->colorMap)
        column.fill(dark);
    update();
}

QColor QLedMatrix::backgroundColor() const
{
    return d_func()->background.color();
}

void QLedMatrix::setBackgroundColor(const QColor &color)
{
    Q_D(QLedMatrix);
    if (color == d->background.color())
        return;
    d->background.setColor(color);
    update();
}

Qt::BGMode QLedMatrix::backgroundMode() const
{
    return d_func()->backgroundMode;
}

void QLedMatrix::setBackgroundMode(Qt::BGMode mode)
{
    Q_D(QLedMatrix);
    if (mode == d->backgroundMode)
        return;
    d->backgroundMode = mode;
    update();
}

QColor QLedMatrix::darkLedColor() const
{
    return d_func()->darkLedColor;
}

// Only colour values are stored, so unlit lamps are recognised by equality with the old dark
// colour. A lamp that was explicitly given that same value changes along with them.
void QLedMatrix::setDarkLedColor(const QColor &color)
{
    Q_D(QLedMatrix);
    const uint oldDark = d->darkLedColor.rgba();
    d->darkLedColor = color;
    const uint dark = color.rgba();
    for (QVector<uint> &column : d->colorMap)
        std::replace(column.begin(), column.end(), oldDark, dark);
    update();
}

void QLedMatrix::paintEvent(QPaintEvent *event)
{
    Q_D(QLedMatrix);
    // This paint covers what the changed lamps asked for.
    d->dirtyLamps = QRect();
    QPainter painter(this);
    if (d->backgroundMode == Qt::OpaqueMode)
        painter.fillRect(rect(), d->background);
    // layout() divides by both sizes, so an empty matrix must stop here with just its background.
    if (d->matrixHeight > 0 && d->matrixWidth > 0)
        d->paintLeds(&painter, event->rect());
}
