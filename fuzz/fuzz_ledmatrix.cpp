// Fuzz target: QLedMatrix under random grid sizes, colour maps, coordinates, dark and
// background colours, background modes, resizes and renders.
//
// The input is a short program: each step takes a byte for its operation and bytes for its
// arguments. Grids stay within 66 x 66 lamps and the widget within 400 x 400 pixels;
// coordinates are near the grid (in and out of range) or any int. A plain model of the
// lamps follows every step. Invariants:
// - nothing crashes or runs into undefined behaviour or a leak (ASan, UBSan, LSan);
// - each out-of-range coordinate given to colorAt(), setColorAt() or an entry of
//   setColorMap() logs its warning, with that row and column, in the order given; in-range
//   ones log nothing; sizeHint() warns exactly when the grid has no rows or no columns; no
//   other message starting with "QLedMatrix::" is logged;
// - the counts, the size hint and every lamp's colour are what the model says: colorAt()
//   out of range gives the dark colour, unlit lamps follow the dark colour;
// - after a render of the whole widget, the lamp cache holds one sprite per colour in use.
#include "fuzzcheck.h"

#include "../src/ledmatrix/qledmatrix_p.h"

#include <QApplication>
#include <QImage>
#include <QSet>
#include <QStringList>

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

constexpr int MaxLamps = 66;
constexpr int MaxPixels = 400;

QStringList logged;

void collect(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (message.startsWith(QLatin1String("QLedMatrix::")))
        logged.append(message);
    else if (type == QtFatalMsg)
        std::abort();
}

struct Model {
    int rows = 0;
    int columns = 0;
    QVector<QVector<uint>> lamps; // [column][row]
    uint dark = QLedMatrix::NoColor;

    bool inside(int row, int column) const
    {
        return row >= 0 && row < rows && column >= 0 && column < columns;
    }
    void resize(int newRows, int newColumns)
    {
        lamps.resize(newColumns);
        for (QVector<uint> &column : lamps) {
            const int old = column.size();
            column.resize(newRows);
            for (int row = old; row < newRows; ++row)
                column[row] = dark;
        }
        rows = newRows;
        columns = newColumns;
    }
};

QString coordinateWarning(const char *method, int row, int column)
{
    return QString::asprintf("QLedMatrix::%s: coordinate (row=%d, col=%d) out of range", method, row, column);
}

class Program
{
public:
    Program(const uint8_t *data, size_t size) : input(data, size) { matrix.resize(120, 60); }

    void run()
    {
        for (int step = 0; step < 64 && input.remaining_bytes() > 0; ++step) {
            logged.clear();
            expected.clear();
            this->step();
            FUZZ_CHECK(logged == expected, QStringLiteral("step %1 logged [%2], expected [%3]")
                                               .arg(step)
                                               .arg(logged.join(QLatin1String("; ")), expected.join(QLatin1String("; "))));
            FUZZ_CHECK(matrix.rowCount() == model.rows && matrix.columnCount() == model.columns,
                       QStringLiteral("counts %1 x %2, expected %3 x %4")
                           .arg(matrix.rowCount()).arg(matrix.columnCount()).arg(model.rows).arg(model.columns));
        }
        logged.clear();
        for (int column = 0; column < model.columns; ++column) {
            for (int row = 0; row < model.rows; ++row) {
                FUZZ_CHECK(matrix.colorAt(row, column) == model.lamps.at(column).at(row),
                           QStringLiteral("lamp (%1, %2) is %3, expected %4")
                               .arg(row).arg(column).arg(matrix.colorAt(row, column), 8, 16)
                               .arg(model.lamps.at(column).at(row), 8, 16));
            }
        }
        FUZZ_CHECK(logged.isEmpty(), logged.join(QLatin1String("; ")));
    }

private:
    int count() { return input.ConsumeIntegralInRange(-3, MaxLamps); }

    int coordinate()
    {
        return input.ConsumeBool() ? input.ConsumeIntegralInRange(-3, MaxLamps + 2) : input.ConsumeIntegral<int>();
    }

    // Mostly the ready-made colours, so that lamps share sprites; any ARGB value otherwise.
    uint color()
    {
        static const std::array<uint, 10> palette = {QLedMatrix::NoColor, QLedMatrix::Red, QLedMatrix::Green,
                                                     QLedMatrix::Blue, QLedMatrix::White, QLedMatrix::Orange,
                                                     QLedMatrix::OrangeRed, QLedMatrix::Yellow, 0x80FF8800, 0x00000000};
        const uint8_t pick = input.ConsumeIntegral<uint8_t>();
        return pick < 200 ? palette[pick % palette.size()] : input.ConsumeIntegral<uint32_t>();
    }

    // A colour for the colour properties, the invalid QColor among them.
    QColor qcolor() { return input.ConsumeIntegral<uint8_t>() < 16 ? QColor() : QColor::fromRgba(color()); }

    void step()
    {
        switch (input.ConsumeIntegralInRange(0, 11)) {
        case 0: {
            const int rows = count();
            matrix.setRowCount(rows);
            if (rows >= 0)
                model.resize(rows, model.columns);
            break;
        }
        case 1: {
            const int columns = count();
            matrix.setColumnCount(columns);
            if (columns >= 0)
                model.resize(model.rows, columns);
            break;
        }
        case 2: {
            const int row = coordinate();
            const int column = coordinate();
            const uint rgba = color();
            matrix.setColorAt(row, column, rgba);
            if (model.inside(row, column))
                model.lamps[column][row] = rgba;
            else
                expected.append(coordinateWarning("setColorAt", row, column));
            break;
        }
        case 3: {
            const int row = coordinate();
            const int column = coordinate();
            const uint rgba = matrix.colorAt(row, column);
            const bool inside = model.inside(row, column);
            if (!inside)
                expected.append(coordinateWarning("colorAt", row, column));
            const uint want = inside ? model.lamps.at(column).at(row) : model.dark;
            FUZZ_CHECK(rgba == want, QStringLiteral("colorAt(%1, %2) is %3, expected %4")
                                         .arg(row).arg(column).arg(rgba, 8, 16).arg(want, 8, 16));
            break;
        }
        case 4: {
            QVector<QVector<uint>> map(input.ConsumeIntegralInRange(0, MaxLamps + 2));
            for (int column = 0; column < map.size(); ++column) {
                map[column].resize(input.ConsumeIntegralInRange(0, MaxLamps + 2));
                for (int row = 0; row < map[column].size(); ++row) {
                    map[column][row] = color();
                    if (model.inside(row, column))
                        model.lamps[column][row] = map[column][row];
                    else
                        expected.append(coordinateWarning("setColorAt", row, column));
                }
            }
            matrix.setColorMap(map);
            break;
        }
        case 5:
            matrix.clear();
            for (QVector<uint> &column : model.lamps)
                column.fill(model.dark);
            break;
        case 6: {
            const QColor dark = qcolor();
            matrix.setDarkLedColor(dark);
            for (QVector<uint> &column : model.lamps)
                std::replace(column.begin(), column.end(), model.dark, dark.rgba());
            model.dark = dark.rgba();
            break;
        }
        case 7:
            matrix.setBackgroundColor(qcolor());
            break;
        case 8:
            matrix.setBackgroundMode(input.ConsumeBool() ? Qt::OpaqueMode : Qt::TransparentMode);
            break;
        case 9:
            matrix.resize(input.ConsumeIntegralInRange(0, MaxPixels), input.ConsumeIntegralInRange(0, MaxPixels));
            break;
        case 10:
            render();
            break;
        case 11: {
            const QSize hint = matrix.sizeHint();
            const bool empty = model.rows == 0 || model.columns == 0;
            if (empty)
                expected.append(QStringLiteral("QLedMatrix::sizeHint: no rows or columns to display, defaulting size to (10,10)"));
            const QSize want = empty ? QSize(10, 10) : QSize(model.columns * 10, model.rows * 10);
            FUZZ_CHECK(hint == want, QStringLiteral("size hint %1 x %2").arg(hint.width()).arg(hint.height()));
            break;
        }
        }
    }

    void render()
    {
        static const std::array<qreal, 3> ratios = {1, 2, 1.5};
        const qreal ratio = ratios[input.ConsumeIntegralInRange<size_t>(0, ratios.size() - 1)];
        QImage image(matrix.size().expandedTo(QSize(1, 1)) * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        const auto serialBefore = QLedMatrixPrivate::get(&matrix)->paintSerial;
        matrix.render(&image);
        // Lamps too big for a sprite are drawn directly and leave the cache alone.
        const bool spritesDrawn = QLedMatrixPrivate::get(&matrix)->paintSerial != serialBefore;
        if (spritesDrawn && matrix.width() > 0 && matrix.height() > 0 && model.rows > 0 && model.columns > 0) {
            QSet<uint> inUse;
            for (const QVector<uint> &column : qAsConst(model.lamps)) {
                for (uint rgba : column)
                    inUse.insert(rgba);
            }
            const int sprites = QLedMatrixPrivate::get(&matrix)->sprites.size();
            FUZZ_CHECK(sprites == inUse.size(),
                       QStringLiteral("%1 sprites cached for %2 colours in use").arg(sprites).arg(inUse.size()));
        }
    }

    FuzzedDataProvider input;
    QLedMatrix matrix;
    Model model;
    QStringList expected;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Fuzz::startApplication();
    qInstallMessageHandler(collect);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Program(data, size).run();
    return 0;
}
