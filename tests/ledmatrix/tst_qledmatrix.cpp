/*
 * Tests the LED matrix widget by comparing what it paints with a slow reference picture, counting
 * its paint events, and looking into its private object for the colour map and the cached lamp
 * sprites. Off-screen tests render the widget into an image over a known fill colour. Tests that
 * count paints show the widget first, let pending events run, reset the counter and only then make
 * the change, because leftover paints from showing would be counted otherwise. Two of them also
 * grab the window and compare it with a complete fresh render, which reveals pixels that a partial
 * repaint left stale.
 */
#include <QLedMatrix.h>

#include "kesttest.h"
#include "qledmatrix_p.h"

#include <QMetaEnum>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QSet>
#include <QTest>

#include <array>
#include <cmath>
#include <functional>

using Action = std::function<void(QLedMatrix &)>;
// Registering the function type lets a table row carry the change to make, so one test body serves
// many setters.
Q_DECLARE_METATYPE(Action)

namespace {

// The widget's default colour for unlit lamps, with full alpha as colorAt() returns it.
constexpr uint Dark = 0xFF222222;
// Half-transparent on purpose: painting such a lamp twice without restoring the background beneath
// gives a different colour, so a faulty repaint shows.
constexpr uint Translucent = 0x80FF8800;

// Counts paint events and remembers the last region painted.
class PaintRecorder : public QObject
{
public:
    // Installing the filter does not transfer ownership. The tests declare the recorder after the
    // widget, so it is destroyed first, and Qt then drops it from the widget's filters.
    explicit PaintRecorder(QWidget *widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
            // Only the latest region is kept, so it describes the whole change only when exactly
            // one paint followed the reset of the counter.
            region = static_cast<QPaintEvent *>(event)->region();
        }
        // Returning false passes the event on, so the widget still paints itself.
        return false;
    }
    int paints = 0;
    QRegion region;
};

QImage blankImage(const QSize &size, qreal ratio, QRgb fill)
{
    // The size is in widget coordinates and the image in device pixels: 151 x 97 at ratio 2 gives
    // 302 x 194. Setting the ratio afterwards lets painters keep using widget coordinates.
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    // This overload stores the value as it is in a premultiplied image, so a translucent fill
    // would have to be premultiplied by the caller; the fills used here are opaque.
    image.fill(fill);
    return image;
}

// What the widget paints, and nothing behind it.
QImage rendered(QLedMatrix &matrix, qreal ratio = 1, QRgb fill = 0xFF3366CC)
{
    QImage image = blankImage(matrix.size(), ratio, fill);
    // Empty flags leave out the window background that render() draws by default. The fill
    // therefore stays visible wherever the widget paints nothing.
    matrix.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

// The straightforward procedure: every lamp an antialiased circle drawn afresh.
QImage straightforward(const QLedMatrix &matrix, qreal ratio = 1, QRgb fill = 0xFF3366CC)
{
    QImage image = blankImage(matrix.size(), ratio, fill);
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    painter.setRenderHint(QPainter::Antialiasing);
    if (matrix.backgroundMode() == Qt::OpaqueMode) {
        painter.setBrush(matrix.backgroundColor());
        painter.drawRect(matrix.rect());
    }
    const qreal w = matrix.width();
    const qreal h = matrix.height();
    // The drawing works in units of ten per lamp. The grid needs at least one row and one column,
    // because the scale divides by both lengths.
    const qreal gridWidth = matrix.columnCount() * 10.0;
    const qreal gridHeight = matrix.rowCount() * 10.0;
    painter.translate(w * 0.5, h * 0.5);
    // The smaller ratio makes the grid fit both ways and keeps lamps round: 8 columns and 2 rows
    // in 200 x 100 give min(2.5, 5) = 2.5, so a pitch of 25 pixels.
    const qreal scale = qMin(w / gridWidth, h / gridHeight);
    painter.scale(scale, scale);
    // The origin is at the widget's centre by now. Half the grid back leads to its corner, and 1
    // more to the first lamp, which is 8 wide with a margin of 1 on each side.
    painter.translate(1 - gridWidth * 0.5, 1 - gridHeight * 0.5);
    for (int row = 0; row < matrix.rowCount(); ++row) {
        // The inner loop moves the origin right after each lamp; restoring it returns to the start
        // of the row before moving down.
        painter.save();
        for (int column = 0; column < matrix.columnCount(); ++column) {
            painter.setBrush(QColor::fromRgba(matrix.colorAt(row, column)));
            painter.drawEllipse(QRectF(0, 0, 8, 8));
            painter.translate(10, 0);
        }
        painter.restore();
        painter.translate(0, 10);
    }
    return image;
}

void fillPattern(QLedMatrix &matrix)
{
    // The mix includes the default dark colour and a translucent one, so unlit and blended lamps
    // are covered along with plain ones.
    const uint palette[] = {QLedMatrix::Red, QLedMatrix::Green, Dark, Translucent, QLedMatrix::Yellow};
    for (int row = 0; row < matrix.rowCount(); ++row) {
        // Along a row the index moves by 3 modulo 5 and down a column by 2, so adjacent lamps
        // differ and any five in a line show all five colours. Row 0 starts with indices 0, 3, 1,
        // 4, 2.
        for (int column = 0; column < matrix.columnCount(); ++column)
            matrix.setColorAt(row, column, palette[(row * 7 + column * 3) % 5]);
    }
}

// After a complete paint this is the number of sprites the cache should hold, as it keeps one for
// each distinct colour, unlit lamps included.
int coloursInUse(const QLedMatrix &matrix)
{
    QSet<uint> colours;
    for (int row = 0; row < matrix.rowCount(); ++row) {
        for (int column = 0; column < matrix.columnCount(); ++column)
            colours.insert(matrix.colorAt(row, column));
    }
    return colours.size();
}

// The cache has no public access, so this reads the private object. The result reflects the last
// paint, not colours set since then.
int cacheSize(const QLedMatrix &matrix)
{
    return QLedMatrixPrivate::get(&matrix)->sprites.size();
}

// Compares a picture with the straightforward one: each lamp's cell has the
// same mean colour within 2/255 per channel, and every pixel well away from
// the lamps is identical.
void compareWithStraightforward(const QImage &actual, const QImage &expected, const QLedMatrix &matrix)
{
    // A failing check returns from this helper only. The failure is recorded, but the calling test
    // carries on.
    QCOMPARE(actual.size(), expected.size());
    const qreal ratio = actual.devicePixelRatio();
    const int rows = matrix.rowCount();
    const int columns = matrix.columnCount();
    const qreal scale = qMin(matrix.width() / (columns * 10.0), matrix.height() / (rows * 10.0));
    const qreal pitch = 10 * scale;
    // The unused space is split evenly on both sides: for 2 rows of 8 in 200 x 100, the grid takes
    // 200 x 50 and starts at (0, 25).
    const QPointF gridOrigin((matrix.width() - columns * pitch) / 2, (matrix.height() - rows * pitch) / 2);
    // Beyond this distance from a lamp's centre, in device pixels, nothing of the lamp shows.
    const qreal reach = (4 * scale) * ratio + 2;

    // Signed differences are added up per lamp, so edge pixels that are a little too light and
    // others a little too dark cancel out. This tolerates sprites whose edge smoothing differs
    // slightly from a circle drawn in place.
    QVector<std::array<double, 4>> sums(rows * columns, {0, 0, 0, 0});
    QVector<int> counts(rows * columns, 0);
    for (int y = 0; y < actual.height(); ++y) {
        const QRgb *a = reinterpret_cast<const QRgb *>(actual.constScanLine(y));
        const QRgb *e = reinterpret_cast<const QRgb *>(expected.constScanLine(y));
        for (int x = 0; x < actual.width(); ++x) {
            // Adding 0.5 takes the pixel's centre; dividing by the ratio turns device pixels into
            // widget coordinates before the grid's origin is subtracted.
            const QPointF p = QPointF(x + 0.5, y + 0.5) / ratio - gridOrigin;
            // Rounding down matters left of and above the grid: -0.4 has to become column -1,
            // while a plain cast would give 0 and count the pixel as part of the first lamp.
            const int column = int(std::floor(p.x() / pitch));
            const int row = int(std::floor(p.y() / pitch));
            const bool inGrid = row >= 0 && row < rows && column >= 0 && column < columns;
            if (inGrid) {
                const int cell = row * columns + column;
                sums[cell][0] += qAlpha(a[x]) - qAlpha(e[x]);
                sums[cell][1] += qRed(a[x]) - qRed(e[x]);
                sums[cell][2] += qGreen(a[x]) - qGreen(e[x]);
                sums[cell][3] += qBlue(a[x]) - qBlue(e[x]);
                ++counts[cell];
                const QPointF centre((column + 0.5) * pitch, (row + 0.5) * pitch);
                // Multiplied back into device pixels, since that is the unit of the reach it is
                // compared with.
                const QPointF offset = (p - centre) * ratio;
                // Pixels this close to a lamp are judged by the cell's mean alone; the others,
                // inside or outside the grid, go on to the exact comparison.
                if (std::hypot(offset.x(), offset.y()) <= reach)
                    continue;
            }
            if (a[x] != e[x])
                QFAIL(qPrintable(QStringLiteral("background differs at (%1, %2): %3 instead of %4")
                                     .arg(x).arg(y).arg(a[x], 8, 16).arg(e[x], 8, 16)));
        }
    }
    // Use pictures with a pitch of at least one device pixel. A smaller cell may contain no pixel
    // centre, and then 0 / 0 is not a number, which never exceeds the limit, so that lamp would go
    // unchecked.
    for (int cell = 0; cell < sums.size(); ++cell) {
        for (double sum : sums.at(cell)) {
            if (std::abs(sum) / counts.at(cell) > 2.0)
                QFAIL(qPrintable(QStringLiteral("lamp (row %1, column %2) differs in mean by %3")
                                     .arg(cell / columns).arg(cell % columns).arg(sum / counts.at(cell))));
        }
    }
}

} // namespace

// The framework calls the private slots as tests. Where a slot with the same name plus _data
// exists, it runs that first and repeats the test for each row of the table.
class tst_QLedMatrix : public QObject
{
    Q_OBJECT

private slots:
    void metaObject();
    void defaults();
    void sizeHint_data();
    void sizeHint();
    void resizeKeepsAndDarkens_data();
    void resizeKeepsAndDarkens();
    void colorAt();
    void outOfRange_data();
    void outOfRange();
    void colorMap();
    void darkColourFollows();
    void repaints_data();
    void repaints();
    void painting_data();
    void painting();
    void matchesStraightforward_data();
    void matchesStraightforward();
    void cacheFollows_data();
    void cacheFollows();
    void cacheStaysSmall();
    void singleLampRepaint_data();
    void singleLampRepaint();
    void lampsOfOneTurn_data();
    void lampsOfOneTurn();
    void lampLimit_data();
    void lampLimit();
    void extremeGeometry_data();
    void extremeGeometry();
};

void tst_QLedMatrix::metaObject()
{
    const QMetaObject &mo = QLedMatrix::staticMetaObject;
    QCOMPARE(mo.className(), "QLedMatrix");
    const QList<QByteArray> properties = {"backgroundColor", "backgroundMode", "darkLedColor", "rows", "columns"};
    // Subtracting the offset leaves out inherited properties. The loop then also fixes the
    // declaration order, so adding or reordering a property means updating this list.
    QCOMPARE(mo.propertyCount() - mo.propertyOffset(), properties.size());
    for (int i = 0; i < properties.size(); ++i) {
        const QMetaProperty p = mo.property(mo.propertyOffset() + i);
        QCOMPARE(p.name(), properties.at(i).constData());
        QVERIFY(p.isReadable() && p.isWritable() && p.isStored() && p.isDesignable() && p.isScriptable());
        QVERIFY(!p.hasNotifySignal());
    }
    // Equal numbers mean that the class adds no signals, slots or invokable methods to those it
    // inherits.
    QCOMPARE(mo.methodCount(), mo.methodOffset());

    const QMetaEnum colours = QMetaEnum::fromType<QLedMatrix::LEDColor>();
    QVERIFY(!colours.isFlag());
    const QList<QPair<QByteArray, uint>> expected = {
        {"NoColor", 0xFF222222}, {"Red", 0xFFFF0000},    {"Green", 0xFF00FF00},     {"Blue", 0xFF0000FF},
        {"White", 0xFFFFFFFF},   {"Orange", 0xFFFF8800}, {"OrangeRed", 0xFFFF2200}, {"Yellow", 0xFFFFFF00}};
    QCOMPARE(colours.keyCount(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        QCOMPARE(colours.key(i), expected.at(i).first.constData());
        // The colours have their top bit set and come back from the meta-object as negative ints;
        // the cast restores the unsigned value.
        QCOMPARE(uint(colours.value(i)), expected.at(i).second);
    }
}

void tst_QLedMatrix::defaults()
{
    QLedMatrix matrix;
    QCOMPARE(matrix.rowCount(), 0);
    QCOMPARE(matrix.columnCount(), 0);
    QCOMPARE(matrix.backgroundColor(), QColor(Qt::black));
    QCOMPARE(matrix.backgroundMode(), Qt::OpaqueMode);
    QCOMPARE(matrix.darkLedColor().rgba(), Dark);
    // The public getter returns only the colour, so the brush pattern has to be read from the
    // private object.
    QCOMPARE(QLedMatrixPrivate::get(&matrix)->background.style(), Qt::SolidPattern);

    // An empty grid paints its background only.
    matrix.resize(30, 20);
    QCOMPARE(rendered(matrix), blankImage(matrix.size(), 1, 0xFF000000));
}

void tst_QLedMatrix::sizeHint_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QSize>("expected");

    // Each lamp asks for ten pixels, with the width from the columns and the height from the rows:
    // 3 rows of 4 give 40 x 30.
    QTest::newRow("3 by 4") << 3 << 4 << QSize(40, 30);
    QTest::newRow("1 by 1") << 1 << 1 << QSize(10, 10);
    QTest::newRow("64 by 128") << 64 << 128 << QSize(1280, 640);
    QTest::newRow("empty") << 0 << 0 << QSize(10, 10);
    QTest::newRow("rows only") << 5 << 0 << QSize(10, 10);
    QTest::newRow("columns only") << 0 << 5 << QSize(10, 10);
}

void tst_QLedMatrix::sizeHint()
{
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(QSize, expected);

    QLedMatrix matrix;
    matrix.setRowCount(rows);
    matrix.setColumnCount(columns);
    // For an empty grid the warning repeats on every call.
    const bool empty = rows == 0 || columns == 0;
    // An expected message is used up by one match, and the test fails if it never arrives, so it
    // is announced anew for each call.
    for (int call = 0; call < 2; ++call) {
        if (empty)
            QTest::ignoreMessage(QtWarningMsg,
                                 "QLedMatrix::sizeHint: no rows or columns to display, defaulting size to (10,10)");
        QCOMPARE(matrix.sizeHint(), expected);
    }
}

void tst_QLedMatrix::resizeKeepsAndDarkens_data()
{
    QTest::addColumn<bool>("alongRows");
    QTest::newRow("rows") << true;
    QTest::newRow("columns") << false;
}

void tst_QLedMatrix::resizeKeepsAndDarkens()
{
    QFETCH(bool, alongRows);

    QLedMatrix matrix;
    matrix.setRowCount(4);
    matrix.setColumnCount(4);
    // Gives each lamp its own colour, none equal to the dark one: row 2, column 3 yields
    // 0xFF000024. A lamp that moved during the resize would therefore be noticed.
    const auto lit = [](int row, int column) { return 0xFF000000u | uint(row * 16 + column + 1); };
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column)
            matrix.setColorAt(row, column, lit(row, column));
    }
    const std::function<void(int)> resize = [&](int count) {
        alongRows ? matrix.setRowCount(count) : matrix.setColumnCount(count);
    };
    resize(2);
    QCOMPARE(alongRows ? matrix.rowCount() : matrix.columnCount(), 2);
    // Cutting rows leaves 4 columns by 2 rows, a hint of 40 x 20; cutting columns gives 20 x 40,
    // which is transposed to match.
    QCOMPARE(alongRows ? matrix.sizeHint() : matrix.sizeHint().transposed(), QSize(40, 20));
    // Growing again has to bring the lost lamps back dark, not with the colours they had before
    // the cut.
    resize(4);
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            const bool cut = (alongRows ? row : column) >= 2;
            QCOMPARE(matrix.colorAt(row, column), cut ? Dark : lit(row, column));
        }
    }
    // The outer vector holds the columns. Both levels are checked, because colorAt() alone would
    // not reveal leftover entries beyond the grid.
    const QVector<QVector<uint>> &map = QLedMatrixPrivate::get(&matrix)->colorMap;
    QCOMPARE(map.size(), 4);
    for (const QVector<uint> &column : map)
        QCOMPARE(column.size(), 4);
}

void tst_QLedMatrix::colorAt()
{
    QLedMatrix matrix;
    matrix.setRowCount(3);
    matrix.setColumnCount(4);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 4; ++column)
            QCOMPARE(matrix.colorAt(row, column), Dark);
    }
    matrix.setColorAt(2, 3, QLedMatrix::Red);
    QCOMPARE(matrix.colorAt(2, 3), uint(QLedMatrix::Red));
    QCOMPARE(matrix.colorAt(2, 2), Dark);
    // The alpha has to be stored unchanged, not forced to opaque.
    matrix.setColorAt(0, 0, Translucent);
    QCOMPARE(matrix.colorAt(0, 0), Translucent);
    matrix.clear();
    QCOMPARE(matrix.colorAt(2, 3), Dark);
    QCOMPARE(matrix.colorAt(0, 0), Dark);
}

void tst_QLedMatrix::outOfRange_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");

    // With 3 rows and 4 columns the valid indices end at 2 and 3, so this row and the next test
    // the first invalid ones.
    QTest::newRow("row past end") << 3 << 0;
    QTest::newRow("column past end") << 0 << 4;
    QTest::newRow("negative row") << -1 << 0;
    QTest::newRow("negative column") << 0 << -1;
    QTest::newRow("far off") << 100 << -100;
}

void tst_QLedMatrix::outOfRange()
{
    QFETCH(int, row);
    QFETCH(int, column);

    QLedMatrix matrix;
    matrix.setRowCount(3);
    matrix.setColumnCount(4);
    // A colour other than the default shows that an invalid read returns the current dark colour
    // and not a fixed one.
    matrix.setDarkLedColor(QColor(1, 2, 3));
    matrix.resize(40, 30);
    fillPattern(matrix);
    const QImage before = rendered(matrix);
    const QByteArray coordinate = QStringLiteral("coordinate (row=%1, col=%2) out of range").arg(row).arg(column).toLatin1();

    QTest::ignoreMessage(QtWarningMsg, "QLedMatrix::colorAt: " + coordinate);
    QCOMPARE(matrix.colorAt(row, column), QColor(1, 2, 3).rgba());
    QTest::ignoreMessage(QtWarningMsg, "QLedMatrix::setColorAt: " + coordinate);
    matrix.setColorAt(row, column, QLedMatrix::White);
    // The rejected write must leave no trace: not a single pixel of the picture may differ.
    QCOMPARE(rendered(matrix), before);
}

void tst_QLedMatrix::colorMap()
{
    QLedMatrix matrix;
    matrix.setRowCount(3);
    matrix.setColumnCount(4);
    // Set beforehand to show that applying a map leaves lamps alone that the map does not reach.
    matrix.setColorAt(2, 3, QLedMatrix::Blue);

    // The outer index is the column; the map need not cover the grid.
    matrix.setColorMap({{QLedMatrix::Red, QLedMatrix::Green}});
    QCOMPARE(matrix.colorAt(0, 0), uint(QLedMatrix::Red));
    QCOMPARE(matrix.colorAt(1, 0), uint(QLedMatrix::Green));
    QCOMPARE(matrix.colorAt(0, 1), Dark);
    QCOMPARE(matrix.colorAt(2, 3), uint(QLedMatrix::Blue));

    // Entries outside the grid are refused one by one; the others apply.
    QTest::ignoreMessage(QtWarningMsg, "QLedMatrix::setColorAt: coordinate (row=3, col=0) out of range");
    QTest::ignoreMessage(QtWarningMsg, "QLedMatrix::setColorAt: coordinate (row=0, col=4) out of range");
    // Five columns for a grid of four make column 4 the first invalid one. The next line gives
    // column 0 four entries for three rows, so its row 3 is invalid too.
    QVector<QVector<uint>> map(5, QVector<uint>(1, QLedMatrix::Yellow));
    map[0] = {QLedMatrix::White, QLedMatrix::White, QLedMatrix::White, QLedMatrix::Orange};
    matrix.setColorMap(map);
    QCOMPARE(matrix.rowCount(), 3);
    QCOMPARE(matrix.columnCount(), 4);
    QCOMPARE(matrix.colorAt(2, 0), uint(QLedMatrix::White));
    QCOMPARE(matrix.colorAt(0, 3), uint(QLedMatrix::Yellow));
    // Column 3 of the map has an entry for row 0 only, so row 1 keeps its dark colour.
    QCOMPARE(matrix.colorAt(1, 3), Dark);
}

void tst_QLedMatrix::darkColourFollows()
{
    QLedMatrix matrix;
    matrix.setRowCount(2);
    matrix.setColumnCount(3);
    matrix.setColorAt(0, 0, QLedMatrix::Red);
    matrix.setColorAt(0, 1, Dark); // lit with the dark colour: counts as unlit
    matrix.setColorAt(0, 2, 0x80222222); // differs from the dark colour in alpha only

    matrix.setDarkLedColor(Qt::blue);
    QCOMPARE(matrix.darkLedColor(), QColor(Qt::blue));
    // Lamps that hold exactly the old dark value change along with it, so the comparison below is
    // on the full value including alpha.
    const uint blue = QColor(Qt::blue).rgba();
    QCOMPARE(matrix.colorAt(0, 0), uint(QLedMatrix::Red));
    QCOMPARE(matrix.colorAt(0, 1), blue);
    QCOMPARE(matrix.colorAt(0, 2), 0x80222222u);
    QCOMPARE(matrix.colorAt(1, 2), blue);

    // Later growth and clear() use the new dark colour.
    matrix.setRowCount(3);
    matrix.setColumnCount(4);
    QCOMPARE(matrix.colorAt(2, 0), blue);
    QCOMPARE(matrix.colorAt(0, 3), blue);
    matrix.clear();
    QCOMPARE(matrix.colorAt(0, 0), blue);
}

void tst_QLedMatrix::repaints_data()
{
    QTest::addColumn<Action>("action");
    QTest::addColumn<int>("paints");

    QTest::newRow("negative rows") << Action([](QLedMatrix &m) { m.setRowCount(-5); }) << 0;
    QTest::newRow("same rows") << Action([](QLedMatrix &m) { m.setRowCount(m.rowCount()); }) << 0;
    QTest::newRow("negative columns") << Action([](QLedMatrix &m) { m.setColumnCount(-1); }) << 0;
    QTest::newRow("same columns") << Action([](QLedMatrix &m) { m.setColumnCount(m.columnCount()); }) << 0;
    // Black and opaque mode are the defaults, so this row and the next set what is already there
    // and must not cause a repaint.
    QTest::newRow("same background") << Action([](QLedMatrix &m) { m.setBackgroundColor(Qt::black); }) << 0;
    QTest::newRow("same mode") << Action([](QLedMatrix &m) { m.setBackgroundMode(Qt::OpaqueMode); }) << 0;
    // The warning is announced inside the action because it arises only when the test body runs
    // it.
    QTest::newRow("refused lamp") << Action([](QLedMatrix &m) {
        QTest::ignoreMessage(QtWarningMsg, "QLedMatrix::setColorAt: coordinate (row=9, col=0) out of range");
        m.setColorAt(9, 0, QLedMatrix::Red);
    }) << 0;
    QTest::newRow("more rows") << Action([](QLedMatrix &m) { m.setRowCount(4); }) << 1;
    QTest::newRow("fewer columns") << Action([](QLedMatrix &m) { m.setColumnCount(1); }) << 1;
    QTest::newRow("background") << Action([](QLedMatrix &m) { m.setBackgroundColor(Qt::gray); }) << 1;
    QTest::newRow("mode") << Action([](QLedMatrix &m) { m.setBackgroundMode(Qt::TransparentMode); }) << 1;
    // Unlike the setters above, this one repaints even when the colour stays the same.
    QTest::newRow("same dark colour") << Action([](QLedMatrix &m) { m.setDarkLedColor(m.darkLedColor()); }) << 1;
    QTest::newRow("clear") << Action([](QLedMatrix &m) { m.clear(); }) << 1;
    // Three lamps and both counts change before control returns to the event loop; Qt merges the
    // requested updates, so a single paint is expected.
    QTest::newRow("lamps, batched") << Action([](QLedMatrix &m) {
        m.setColorMap({{QLedMatrix::Red, QLedMatrix::Red}, {QLedMatrix::Blue}});
        m.setRowCount(5);
        m.setColumnCount(6);
    }) << 1;
}

void tst_QLedMatrix::repaints()
{
    QFETCH(Action, action);
    QFETCH(int, paints);

    QLedMatrix matrix;
    matrix.setRowCount(3);
    matrix.setColumnCount(4);
    matrix.resize(80, 60);
    PaintRecorder recorder(&matrix);
    QVERIFY(KestTest::showAndWait(&matrix));
    QTRY_VERIFY(recorder.paints > 0);
    // Delivers paints still pending from showing the window; without it they could arrive after
    // the reset and be counted as the action's.
    QCoreApplication::processEvents();
    recorder.paints = 0;

    action(matrix);
    // An update is only requested by the setters and painted when events run, so the count is
    // meaningful only after this call.
    QCoreApplication::processEvents();
    QCOMPARE(recorder.paints, paints);
}

void tst_QLedMatrix::painting_data()
{
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<QPoint>("lamp"); // column and row, or (-1, -1) for the background

    // 200 x 100 with 2 rows of 8: lamps 20 pixels across on a 25-pixel pitch,
    // the grid a band from y = 25 to 75.
    const QPoint none(-1, -1);
    QTest::newRow("first lamp centre") << QPoint(12, 37) << QPoint(0, 0);
    QTest::newRow("middle lamp centre") << QPoint(87, 37) << QPoint(3, 0);
    QTest::newRow("last lamp centre") << QPoint(187, 62) << QPoint(7, 1);
    // The first lamp spans y = 27.5 to 47.5, so 29 lies inside and 26 in the next row lies above.
    // Sideways it spans 2.5 to 22.5, which puts 4 inside and 1 outside.
    QTest::newRow("inside top edge") << QPoint(12, 29) << QPoint(0, 0);
    QTest::newRow("above lamp") << QPoint(12, 26) << none;
    QTest::newRow("inside left edge") << QPoint(4, 37) << QPoint(0, 0);
    QTest::newRow("left of lamp") << QPoint(1, 37) << none;
    QTest::newRow("inside right edge") << QPoint(195, 62) << QPoint(7, 1);
    // The first lamp ends at x = 22.5 and the second starts at 27.5, so 25 is in the middle of the
    // gap.
    QTest::newRow("gap between lamps") << QPoint(25, 37) << none;
    // The upper row ends at y = 47.5 and the lower one starts at 52.5, with 49 between them.
    QTest::newRow("gap between rows") << QPoint(12, 49) << none;
    QTest::newRow("below grid") << QPoint(12, 74) << none;
    QTest::newRow("band above") << QPoint(100, 10) << none;
    QTest::newRow("band below") << QPoint(100, 90) << none;
}

void tst_QLedMatrix::painting()
{
    QFETCH(QPoint, pixel);
    QFETCH(QPoint, lamp);

    // A distinct colour for each lamp, so a swap of row and column shows. The largest parts are 20
    // * 8 = 160 and 100 * 2 = 200, which fit in a byte.
    const auto colour = [](int column, int row) { return qRgb(20 * (column + 1), 100 * (row + 1), 0x55); };
    const QRgb fill = 0xFF3366CC;
    QLedMatrix matrix;
    matrix.resize(200, 100);
    matrix.setRowCount(2);
    matrix.setColumnCount(8);
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 8; ++column)
            matrix.setColorAt(row, column, colour(column, row));
    }
    for (Qt::BGMode mode : {Qt::OpaqueMode, Qt::TransparentMode}) {
        matrix.setBackgroundMode(mode);
        // In transparent mode the widget leaves the gaps unpainted, so the image's own fill has to
        // show there.
        const QRgb background = mode == Qt::OpaqueMode ? 0xFF000000 : fill;
        QCOMPARE(rendered(matrix, 1, fill).pixel(pixel), lamp.x() < 0 ? background : colour(lamp.x(), lamp.y()));
    }
}

void tst_QLedMatrix::matchesStraightforward_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<Qt::BGMode>("mode");

    QTest::newRow("wide") << QSize(200, 100) << 2 << 8 << 1.0 << QColor(Qt::black) << Qt::OpaqueMode;
    // Here the width limits the size: min(90 / 40, 300 / 90) = 2.25, a pitch of 22.5 pixels, so
    // lamps do not all start on whole pixels.
    QTest::newRow("tall") << QSize(90, 300) << 9 << 4 << 1.0 << QColor(Qt::black) << Qt::OpaqueMode;
    QTest::newRow("uneven") << QSize(333, 217) << 7 << 5 << 1.0 << QColor(Qt::darkGreen) << Qt::OpaqueMode;
    QTest::newRow("128 by 64 lamps") << QSize(1280, 640) << 64 << 128 << 1.0 << QColor(Qt::black) << Qt::OpaqueMode;
    // The pitch is about 25.17 in widget coordinates and 50.33 in device pixels, so lamps fall on
    // changing fractions of a pixel.
    QTest::newRow("device pixel ratio 2") << QSize(151, 97) << 3 << 6 << 2.0 << QColor(Qt::black) << Qt::OpaqueMode;
    QTest::newRow("device pixel ratio 1.5") << QSize(160, 120) << 4 << 4 << 1.5 << QColor(Qt::gray) << Qt::OpaqueMode;
    QTest::newRow("transparent") << QSize(250, 90) << 3 << 10 << 1.0 << QColor(Qt::black) << Qt::TransparentMode;
    // This background blends with the fill, so both pictures have to start from the same one.
    QTest::newRow("translucent background")
        << QSize(120, 120) << 5 << 5 << 1.0 << QColor(0, 0, 255, 100) << Qt::OpaqueMode;
}

void tst_QLedMatrix::matchesStraightforward()
{
    QFETCH(QSize, size);
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(qreal, ratio);
    QFETCH(QColor, background);
    QFETCH(Qt::BGMode, mode);

    QLedMatrix matrix;
    matrix.resize(size);
    matrix.setRowCount(rows);
    matrix.setColumnCount(columns);
    matrix.setBackgroundColor(background);
    matrix.setBackgroundMode(mode);
    fillPattern(matrix);
    compareWithStraightforward(rendered(matrix, ratio), straightforward(matrix, ratio), matrix);
    // One sprite per colour, however many lamps share it.
    QCOMPARE(cacheSize(matrix), coloursInUse(matrix));
    // Painting again from the cache gives the same picture, also when only a
    // rectangle cutting through lamps is exposed.
    const QImage full = rendered(matrix, ratio);
    QCOMPARE(rendered(matrix, ratio), full);
    QImage partial = full;
    partial.fill(0xFF3366CC);
    // For 200 x 100 this is the rectangle 50 x 25 at (67, 34), which cuts through the lamp
    // spanning x = 52.5 to 72.5.
    const QRect exposed(size.width() / 3 + 1, size.height() / 3 + 1, size.width() / 4, size.height() / 4);
    {
        // The block ends this painter before render() starts painting on the same image, as an
        // image accepts one painter at a time.
        QPainter painter(&partial);
        painter.drawImage(QPoint(), full);
        painter.fillRect(exposed, QColor(0xFF3366CC));
    }
    // render() puts the region's top left corner at the given offset, so the same corner is passed
    // to land the piece where it was erased.
    matrix.render(&partial, exposed.topLeft(), QRegion(exposed), QWidget::RenderFlags());
    // Exact equality requires that the partial paint places its sprites as the full one does and
    // draws nothing outside the exposed rectangle.
    QCOMPARE(partial, full);
}

void tst_QLedMatrix::cacheFollows_data()
{
    QTest::addColumn<Action>("change");
    QTest::addColumn<qreal>("ratio");

    QTest::newRow("resize") << Action([](QLedMatrix &m) { m.resize(333, 217); }) << 1.0;
    // Fewer columns enlarge the lamps without a resize: the scale goes from 2.5 to min(200 / 50,
    // 100 / 20) = 4, so the old sprites no longer fit.
    QTest::newRow("grid size") << Action([](QLedMatrix &m) { m.setColumnCount(5); }) << 1.0;
    // White replaces red, so the number of colours stays at five; the count matches only if the
    // red sprite is dropped when the white one is added.
    QTest::newRow("lamp colours") << Action([](QLedMatrix &m) {
        for (int row = 0; row < m.rowCount(); ++row) {
            for (int column = 0; column < m.columnCount(); ++column) {
                if (m.colorAt(row, column) == QLedMatrix::Red)
                    m.setColorAt(row, column, QLedMatrix::White);
            }
        }
    }) << 1.0;
    QTest::newRow("dark colour") << Action([](QLedMatrix &m) { m.setDarkLedColor(Qt::cyan); }) << 1.0;
    // All lamps turn dark, so the cache has to shrink from five sprites to one.
    QTest::newRow("clear") << Action([](QLedMatrix &m) { m.clear(); }) << 1.0;
    // Nothing changes in the widget; only the image it paints on next has twice the resolution,
    // and the sprites have to follow.
    QTest::newRow("device pixel ratio") << Action([](QLedMatrix &) {}) << 2.0;
    QTest::newRow("device pixel ratio and resize") << Action([](QLedMatrix &m) { m.resize(100, 50); }) << 2.0;
}

void tst_QLedMatrix::cacheFollows()
{
    QFETCH(Action, change);
    QFETCH(qreal, ratio);

    QLedMatrix matrix;
    matrix.resize(200, 100);
    matrix.setRowCount(2);
    matrix.setColumnCount(8);
    fillPattern(matrix);
    // Painted for its side effect: it fills the cache with sprites that the change then makes
    // outdated.
    rendered(matrix);
    QCOMPARE(cacheSize(matrix), coloursInUse(matrix));

    change(matrix);
    compareWithStraightforward(rendered(matrix, ratio), straightforward(matrix, ratio), matrix);
    QCOMPARE(cacheSize(matrix), coloursInUse(matrix));
}

void tst_QLedMatrix::cacheStaysSmall()
{
    QLedMatrix matrix;
    matrix.resize(200, 100);
    matrix.setRowCount(2);
    matrix.setColumnCount(8);
    PaintRecorder recorder(&matrix);
    QVERIFY(KestTest::showAndWait(&matrix));
    QTRY_VERIFY(recorder.paints > 0);

    // One lamp running through many colours, each change a partial repaint.
    for (int i = 0; i < 200; ++i) {
        // Each pass uses a colour not used before, so a cache that never dropped anything would
        // reach 200 sprites.
        matrix.setColorAt(1, 3, 0xFF000000 | uint(i));
        QCoreApplication::processEvents();
        QVERIFY2(cacheSize(matrix) < 16, qPrintable(QString::number(cacheSize(matrix))));
    }
    matrix.update();
    QCoreApplication::processEvents();
    // A full repaint leaves only what the grid still shows: the dark colour and the last one set,
    // 0xFF0000C7.
    QCOMPARE(cacheSize(matrix), 2);
}

void tst_QLedMatrix::singleLampRepaint_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QPoint>("lamp"); // column and row
    QTest::addColumn<uint>("colour");

    QTest::newRow("opaque lamp") << QSize(200, 100) << 2 << 8 << QPoint(3, 1) << uint(QLedMatrix::Blue);
    QTest::newRow("translucent lamp") << QSize(200, 100) << 2 << 8 << QPoint(0, 0) << Translucent;
    QTest::newRow("uneven") << QSize(333, 217) << 7 << 5 << QPoint(4, 6) << uint(QLedMatrix::White);
    // Lamps under two pixels across on a pitch of one and a half, and lamps of
    // a third of a pixel: their sprites overlap.
    QTest::newRow("tiny lamps") << QSize(200, 100) << 64 << 128 << QPoint(10, 5) << Translucent;
    // The pitch is 50 / 128, about 0.39 pixels, so several lamps share one pixel and repainting
    // one has to redraw its neighbours as well.
    QTest::newRow("lamps below a pixel") << QSize(50, 25) << 64 << 128 << QPoint(60, 30) << Translucent;
}

void tst_QLedMatrix::singleLampRepaint()
{
    QFETCH(QSize, size);
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(QPoint, lamp);
    QFETCH(uint, colour);

    QLedMatrix matrix;
    matrix.resize(size);
    matrix.setRowCount(rows);
    matrix.setColumnCount(columns);
    fillPattern(matrix);
    PaintRecorder recorder(&matrix);
    QVERIFY(KestTest::showAndWait(&matrix));
    QTRY_VERIFY(recorder.paints > 0);
    QCoreApplication::processEvents();
    recorder.paints = 0;

    matrix.setColorAt(lamp.y(), lamp.x(), colour);
    QTRY_COMPARE(recorder.paints, 1);

    // Only the lamp's own box, give or take a pixel, was repainted.
    const qreal scale = qMin(size.width() / (columns * 10.0), size.height() / (rows * 10.0));
    const QPointF gridOrigin((size.width() - columns * 10 * scale) / 2, (size.height() - rows * 10 * scale) / 2);
    // For column 3, row 1 in 200 x 100 the scale is 2.5 and the grid starts at (0, 25), so the box
    // is 20 x 20 at (77.5, 52.5).
    const QRectF box(gridOrigin + QPointF(lamp.x() * 10 + 1, lamp.y() * 10 + 1) * scale, QSizeF(8, 8) * scale);
    const QRect painted = recorder.region.boundingRect();
    // The upper bound below would accept a small repaint in the wrong spot of the box's
    // surroundings, so the region must also touch the lamp itself.
    QVERIFY(painted.intersects(box.toAlignedRect()));
    QVERIFY(box.adjusted(-2, -2, 2, 2).toAlignedRect().contains(painted));

    // The window was painted in two steps and the reference in one. A translucent lamp drawn over
    // its old colour, or a neighbour cut off at the edge, would make them differ.
    const QImage onScreen = matrix.screen()->grabWindow(matrix.winId()).toImage();
    // The grab and the render may use different pixel formats, so both are converted before
    // comparing.
    QCOMPARE(onScreen.convertToFormat(QImage::Format_ARGB32), rendered(matrix).convertToFormat(QImage::Format_ARGB32));
}

using Lamps = QVector<QPoint>; // column and row
Q_DECLARE_METATYPE(Lamps)

void tst_QLedMatrix::lampsOfOneTurn_data()
{
    QTest::addColumn<Lamps>("before"); // set and painted first
    QTest::addColumn<Lamps>("lamps");  // then set in one event-loop turn

    Lamps everyLamp;
    // Columns form the outer loop, so successive lamps run down a column and each new column
    // extends the area touched so far.
    for (int column = 0; column < 8; ++column) {
        for (int row = 0; row < 5; ++row)
            everyLamp.append(QPoint(column, row));
    }
    QTest::newRow("far corners") << Lamps() << Lamps{{0, 0}, {7, 4}};
    QTest::newRow("every lamp, column by column") << Lamps() << everyLamp;
    // The block of the earlier turn is painted: a lamp inside it needs its own repaint.
    QTest::newRow("inside the last turn's block") << Lamps{{0, 0}, {7, 4}} << Lamps{{3, 2}};
}

void tst_QLedMatrix::lampsOfOneTurn()
{
    QFETCH(Lamps, before);
    QFETCH(Lamps, lamps);

    QLedMatrix matrix;
    // The pitch is 333 / 80 * 10 = 41.625 pixels, so the lamps start at changing fractions of a
    // pixel.
    matrix.resize(333, 217);
    matrix.setRowCount(5);
    matrix.setColumnCount(8);
    PaintRecorder recorder(&matrix);
    QVERIFY(KestTest::showAndWait(&matrix));
    QTRY_VERIFY(recorder.paints > 0);
    QCoreApplication::processEvents();
    const int shown = recorder.paints;
    for (const QPoint &lamp : qAsConst(before))
        matrix.setColorAt(lamp.y(), lamp.x(), QLedMatrix::Green);
    // The earlier lamps have to be painted before the next ones are set; otherwise both groups
    // would merge into one paint and the row would test nothing new.
    if (!before.isEmpty())
        QTRY_VERIFY(recorder.paints > shown);
    recorder.paints = 0;

    for (const QPoint &lamp : qAsConst(lamps))
        matrix.setColorAt(lamp.y(), lamp.x(), Translucent);
    QTRY_COMPARE(recorder.paints, 1);
    // The wait above ends at the first paint, so events run once more to catch a second one that
    // should not come.
    QCoreApplication::processEvents();
    QCOMPARE(recorder.paints, 1);

    const QImage onScreen = matrix.screen()->grabWindow(matrix.winId()).toImage();
    QCOMPARE(onScreen.convertToFormat(QImage::Format_ARGB32), rendered(matrix).convertToFormat(QImage::Format_ARGB32));
}

void tst_QLedMatrix::lampLimit_data()
{
    QTest::addColumn<QSize>("start"); // columns x rows
    QTest::addColumn<bool>("setRows");
    QTest::addColumn<int>("count");
    QTest::addColumn<QSize>("expected");
    QTest::addColumn<QByteArray>("warning");

    // The limit is 1048576, which is 1024 x 1024, so both a single column and a square can reach
    // it exactly.
    const int limit = QLedMatrix::MaximumLampCount;
    QTest::newRow("rows at the limit") << QSize(1, 3) << true << limit << QSize(1, limit) << QByteArray();
    QTest::newRow("square at the limit") << QSize(0, 1024) << false << 1024 << QSize(1024, 1024) << QByteArray();
    QTest::newRow("one row past the limit")
        << QSize(1, 3) << true << limit + 1 << QSize(1, 3)
        << QByteArray("QLedMatrix::setRowCount: 1048577 rows of 1 columns pass the limit of 1048576 lamps");
    // 1024 x 1025 is 1049600 lamps. The grid is already full, so one more column is refused.
    QTest::newRow("one column past the square")
        << QSize(1024, 1024) << false << 1025 << QSize(1024, 1024)
        << QByteArray("QLedMatrix::setColumnCount: 1024 rows of 1025 columns pass the limit of 1048576 lamps");
    // Four times INT_MAX does not fit in 32 bits, so the check has to form the product in a wider
    // type or divide instead.
    QTest::newRow("INT_MAX rows")
        << QSize(4, 3) << true << INT_MAX << QSize(4, 3)
        << QByteArray("QLedMatrix::setRowCount: 2147483647 rows of 4 columns pass the limit of 1048576 lamps");
    QTest::newRow("INT_MAX columns")
        << QSize(4, 3) << false << INT_MAX << QSize(4, 3)
        << QByteArray("QLedMatrix::setColumnCount: 3 rows of 2147483647 columns pass the limit of 1048576 lamps");
    // With no columns yet no lamp exists, but the count could never get one.
    QTest::newRow("rows without columns")
        << QSize(0, 0) << true << 250000000 << QSize(0, 0)
        << QByteArray("QLedMatrix::setRowCount: 250000000 rows of 0 columns pass the limit of 1048576 lamps");
    // 65536 x 65536 wraps a 32-bit product to 0.
    QTest::newRow("product past 32 bits")
        << QSize(0, 65536) << false << 65536 << QSize(0, 65536)
        << QByteArray("QLedMatrix::setColumnCount: 65536 rows of 65536 columns pass the limit of 1048576 lamps");
}

void tst_QLedMatrix::lampLimit()
{
    QFETCH(QSize, start);
    QFETCH(bool, setRows);
    QFETCH(int, count);
    QFETCH(QSize, expected);
    QFETCH(QByteArray, warning);

    QLedMatrix matrix;
    // The rows are set while there are no columns yet, and the columns bring the full count. The
    // starting grids stay within the limit, so no warning appears here.
    matrix.setRowCount(start.height());
    matrix.setColumnCount(start.width());
    // Without a row or a column there is no lamp to colour, and setting one would print a warning
    // of its own.
    const bool lamps = start.width() > 0 && start.height() > 0;
    if (lamps)
        matrix.setColorAt(0, 0, QLedMatrix::Red);
    matrix.resize(120, 80);
    PaintRecorder recorder(&matrix);
    QVERIFY(KestTest::showAndWait(&matrix));
    QTRY_VERIFY(recorder.paints > 0);
    QCoreApplication::processEvents();
    recorder.paints = 0;

    // Announcing the message also demands it: the test fails if the warning does not come.
    if (!warning.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, warning.constData());
    if (setRows)
        matrix.setRowCount(count);
    else
        matrix.setColumnCount(count);
    QCoreApplication::processEvents();

    QCOMPARE(QSize(matrix.columnCount(), matrix.rowCount()), expected);
    // A refused count must not repaint; an accepted one repaints once, even when the grid still
    // has no lamps drawn before it.
    QCOMPARE(recorder.paints, warning.isEmpty() ? 1 : 0);
    if (lamps)
        QCOMPARE(matrix.colorAt(0, 0), uint(QLedMatrix::Red));
    if (expected.width() > 0 && expected.height() > 0) {
        // Ten pixels a lamp, which the limit keeps inside int.
        QCOMPARE(matrix.sizeHint(), expected * 10);
        // The last lamp is a new one in the accepted cases, which shows that the map has grown to
        // its far corner and is filled with the dark colour.
        QCOMPARE(matrix.colorAt(expected.height() - 1, expected.width() - 1), Dark);
    }
}

void tst_QLedMatrix::extremeGeometry_data()
{
    QTest::addColumn<QSize>("grid"); // columns x rows
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("source"); // what is rendered of the widget

    // A thousand lamps share a pixel column, so the widget's bottom lies about 10^10
    // pitches away: more lamps than an int counts.
    QTest::newRow("tiny lamps in a tall widget") << QSize(1000, 1) << QSize(1, QWIDGETSIZE_MAX) << QRect(0, 0, 1, 100);
    // The same case with the axes swapped, since rows and columns are cut to the exposed area
    // separately.
    QTest::newRow("tiny lamps in a wide widget") << QSize(1, 1000) << QSize(QWIDGETSIZE_MAX, 1) << QRect(0, 0, 100, 1);
    // One lamp 16,000 pixels across, drawn without a sprite of that size.
    QTest::newRow("one huge lamp") << QSize(1, 1) << QSize(20000, 20000) << QRect(9950, 9950, 100, 100);
}

void tst_QLedMatrix::extremeGeometry()
{
    QFETCH(QSize, grid);
    QFETCH(QSize, size);
    QFETCH(QRect, source);

    QLedMatrix matrix;
    matrix.setColumnCount(grid.width());
    matrix.setRowCount(grid.height());
    fillPattern(matrix);
    matrix.setColorAt(0, 0, QLedMatrix::Red);
    matrix.resize(size);
    // Makes sure that the requested size was really taken, because the rows depend on it.
    QCOMPARE(matrix.size(), size);

    // The image covers only the source area; one for the whole 20000 x 20000 widget would need 1.6
    // GB.
    QImage image = blankImage(source.size(), 1, 0xFF3366CC);
    matrix.render(&image, QPoint(), QRegion(source), QWidget::RenderFlags());
    if (grid == QSize(1, 1)) {
        // The source starts at (9950, 9950), so this is the widget's pixel (10000, 10000), the
        // middle of the lamp.
        QCOMPARE(image.pixel(50, 50), uint(QLedMatrix::Red));
        // A lamp of this size is drawn directly and must leave no sprite in the cache.
        QCOMPARE(cacheSize(matrix), 0);
    } else {
        // Every pixel lies inside the grid's band, under lamps or the black between them.
        QVERIFY(image.pixel(0, 0) != 0xFF3366CCu);
    }
}

// Widgets need a QApplication, which this macro sets up before it runs the tests.
QTEST_MAIN(tst_QLedMatrix)
#include "tst_qledmatrix.moc"
