#pragma once

#include "QLedMatrix.h"

#include <QBrush>
#include <QColor>
#include <QHash>
#include <QPixmap>
#include <QPointF>

class QPainter;

class QLedMatrixPrivate
{
    Q_DECLARE_PUBLIC(QLedMatrix)

public:
    // Where the grid lands in a widget of a given size, in logical pixels.
    // Beyond this side in device pixels a lamp is drawn directly: a sprite would cost more
    // memory than it saves time, and a huge widget would make it an allocation without end.
    static constexpr qreal MaximumSpriteSide = 512;

    struct Layout
    {
        QPointF origin; // top-left of the box of lamp (0, 0)'s circle
        qreal pitch;    // distance between neighbouring lamps
        qreal diameter;
    };

    // A lamp rendered once at the current diameter and device pixel ratio.
    struct Sprite
    {
        QPixmap pixmap;
        quint64 lastPaint;
    };

    explicit QLedMatrixPrivate(QLedMatrix *q);

    static const QLedMatrixPrivate *get(const QLedMatrix *q) { return q->d_func(); }

    bool isValidCoordinate(int row, int column) const;
    bool acceptsGrid(int rows, int columns, const char *method) const;
    void updateAspectRatio();
    void setLedColor(int row, int column, uint rgba, bool repaint);
    void paintLeds(QPainter *painter, const QRect &exposed);

    Layout layout() const;
    void exposedLamps(const Layout &grid, const QRect &exposed, qreal reach, int *firstRow, int *lastRow,
                      int *firstColumn, int *lastColumn) const;
    void paintLargeLeds(QPainter *painter, const Layout &grid, const QRect &exposed);
    QRectF spriteRect(const Layout &layout, int row, int column, qreal ratio) const;
    QRect lampsRect(const QRect &lamps) const;
    QPixmap sprite(uint rgba);
    void pruneSprites(bool stamped);

    QLedMatrix *q_ptr;
    QBrush background;
    Qt::BGMode backgroundMode;
    QColor darkLedColor;
    QVector<QVector<uint>> colorMap; // [column][row]
    int rows;
    int columns;
    double matrixHeight;
    double matrixWidth;
    double aspectRatio;

    // The lamp cache: one sprite per colour in use, all of one diameter
    // (in device pixels) and device pixel ratio.
    QHash<uint, Sprite> sprites;
    qreal spriteDiameter = 0;
    qreal spriteRatio = 0;
    quint64 paintSerial = 0;
    int keptSprites = 0; // sprites left by the last pruning

    // Lamps (x = column, y = row) changed since the last paint and already passed to
    // update(): a lamp inside needs no update of its own, so setting every lamp of a
    // grid costs one update() per row or column rather than one per lamp.
    QRect dirtyLamps;
};
