/*
 * Checks what assistive tools are told about a QLedMatrix: its role, name and description, and the
 * size and place of its image. Each data row gives a grid size, a number of lit lamps and a widget
 * size; the test builds and shows such a matrix, then reads the values back through the accessible
 * interface. The position is compared in global coordinates, so the widget must be exposed first.
 * The dark colour changes last, and the description must stay as it was.
 */
#include <QLedMatrix.h>

#include "kestaccessibility.h"

#include <QApplication>
#include <QTest>

using KestTest::accessible;

class tst_QLedMatrixAccessibility : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(KestTest::activateAccessibility()); }
    void interface_data();
    void interface();
};

void tst_QLedMatrixAccessibility::interface_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("lit");
    QTest::addColumn<QSize>("widgetSize");
    QTest::addColumn<QString>("accessibleName");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QRect>("image"); // in widget coordinates

    // With lit at 0 the fill loop never runs, so i / columns does not divide by zero. QRect() has
    // the size 0 × 0, which imageSize() must match, and is not valid, so the position is not
    // compared.
    QTest::newRow("empty") << 0 << 0 << 0 << QSize(100, 50) << QString() << "LED matrix"
                           << QString::fromUtf8("0 rows × 0 columns, 0 lit") << QRect();
    // 5 × 10 lamps of 10 units fill 100 × 50 exactly.
    QTest::newRow("fills the widget") << 5 << 10 << 3 << QSize(100, 50) << QString() << "LED matrix"
                                      << QString::fromUtf8("5 rows × 10 columns, 3 lit") << QRect(0, 0, 100, 50);
    // Scaled to the height and centred across: 4 × 4 lamps at 20 pixels a lamp.
    QTest::newRow("centred") << 4 << 4 << 16 << QSize(200, 80) << "Level meter" << "Level meter"
                             << QString::fromUtf8("4 rows × 4 columns, 16 lit") << QRect(60, 0, 80, 80);
}

void tst_QLedMatrixAccessibility::interface()
{
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(int, lit);
    QFETCH(QSize, widgetSize);
    QFETCH(QString, accessibleName);
    QFETCH(QRect, image);

    QLedMatrix matrix;
    matrix.setRowCount(rows);
    matrix.setColumnCount(columns);
    // Lit row by row in two colours, one a hair off the dark one: only the dark colour is unlit.
    for (int i = 0; i < lit; ++i)
        matrix.setColorAt(i / columns, i % columns, i % 2 ? QLedMatrix::Red : QLedMatrix::NoColor + 1);
    matrix.setAccessibleName(accessibleName);
    matrix.resize(widgetSize);
    matrix.show();
    QVERIFY(QTest::qWaitForWindowExposed(&matrix));

    QAccessibleInterface *iface = accessible(&matrix);
    QCOMPARE(iface->role(), QAccessible::Graphic);
    QTEST(iface->text(QAccessible::Name), "name");
    QTEST(iface->text(QAccessible::Description), "description");
    auto *picture = static_cast<QAccessibleImageInterface *>(iface->interface_cast(QAccessible::ImageInterface));
    // interface_cast() gives null when the widget offers no image interface, so this must pass
    // before picture is used.
    QVERIFY(picture);
    QTEST(picture->imageDescription(), "description");
    QCOMPARE(picture->imageSize(), image.size());
    if (image.isValid())
        QCOMPARE(picture->imagePosition(), matrix.mapToGlobal(image.topLeft()));

    // A new dark colour leaves the lit lamps lit.
    matrix.setDarkLedColor(Qt::darkBlue);
    QTEST(picture->imageDescription(), "description");
}

QTEST_MAIN(tst_QLedMatrixAccessibility)
#include "tst_qledmatrixaccessibility.moc"
