/*
 * Checks the conversion between margins and text in both directions, for integer and real margins.
 * The text lists top, right, bottom and left, while the Qt constructors take left, top, right and
 * bottom, so the expected values in the tables are in a different order from the text. Reading
 * also accepts one to three values that stand for several sides, and turns bad input into zeros.
 * The last test writes and reads back, so it needs both directions to agree.
 */
#include <KestUtil.h>

#include <QTest>
#include <QVariant>

// The test tables store their cells by metatype, so both margin types have to be declared before a
// column can hold them.
Q_DECLARE_METATYPE(QMargins)
Q_DECLARE_METATYPE(QMarginsF)

class tst_KestUtil : public QObject
{
    Q_OBJECT

private slots:
    void writeInt_data();
    void writeInt();
    void writeReal_data();
    void writeReal();
    void readInt_data();
    void readInt();
    void readReal_data();
    void readReal();
    void readRefersToPartOnly();
    void roundTrip_data();
    void roundTrip();
};

void tst_KestUtil::writeInt_data()
{
    QTest::addColumn<QMargins>("margins");
    QTest::addColumn<QString>("text");
    // Left is the first constructor argument but the last number written, so left 1 ends up behind
    // 2 3 4.
    QTest::newRow("order top right bottom left") << QMargins(1, 2, 3, 4) << "2 3 4 1";
    QTest::newRow("zero") << QMargins() << "0 0 0 0";
    QTest::newRow("negative") << QMargins(-1, -20, 300, 0) << "-20 300 0 -1";
    QTest::newRow("int limits") << QMargins(INT_MIN, INT_MAX, 0, 0) << "2147483647 0 0 -2147483648";
}

void tst_KestUtil::writeInt()
{
    QFETCH(QMargins, margins);
    QFETCH(QString, text);
    QCOMPARE(Util::marginsToStr(margins), text);
}

void tst_KestUtil::writeReal_data()
{
    QTest::addColumn<QMarginsF>("margins");
    QTest::addColumn<QString>("text");
    // Reals are written with six significant digits, and 1e7 has too large an exponent for plain
    // notation, so it becomes 1e+07.
    QTest::newRow("mixed") << QMarginsF(0.5, 1, 2.25, 1e7) << "1 2.25 1e+07 0.5";
    QTest::newRow("six digits") << QMarginsF(0.1234567, 2.0, 1.5, 0.00001) << "2 1.5 1e-05 0.123457";
    // 123456 just fits six digits and stays exact; 1234567 needs seven and is rounded to
    // 1.23457e+06, so writing reals can lose precision.
    QTest::newRow("negative") << QMarginsF(-0.5, -100000, 123456, 1234567) << "-100000 123456 1.23457e+06 -0.5";
}

void tst_KestUtil::writeReal()
{
    QFETCH(QMarginsF, margins);
    QFETCH(QString, text);
    QCOMPARE(Util::marginsToStr(margins), text);
}

void tst_KestUtil::readInt_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QMargins>("margins");   // left, top, right, bottom
    QTest::newRow("four") << "2 3 4 1" << QMargins(1, 2, 3, 4);
    QTest::newRow("one") << "5" << QMargins(5, 5, 5, 5);
    // The first value sets top and bottom, the second right and left.
    QTest::newRow("two") << "1 2" << QMargins(2, 1, 2, 1);
    // Three values are top, both sides, bottom: 1 goes to top, 2 to right and left, 3 to bottom.
    QTest::newRow("three") << "1 2 3" << QMargins(2, 1, 2, 3);
    QTest::newRow("white space") << "\t 1 \n\n 2\r\n  3\t\t4  \n" << QMargins(4, 1, 2, 3);
    QTest::newRow("non-breaking space") << QString::fromUtf8("1\u00a02") << QMargins(2, 1, 2, 1);
    QTest::newRow("empty") << "" << QMargins();
    QTest::newRow("blank") << "   " << QMargins();
    // A fifth value voids the whole text; the first four are not used.
    QTest::newRow("five") << "1 2 3 4 5" << QMargins();
    QTest::newRow("bad token zeroes its positions") << "1 x 3 4" << QMargins(4, 1, 0, 3);
    QTest::newRow("real is not rounded") << "1.5 2 2 2" << QMargins(2, 0, 2, 2);
    QTest::newRow("unit suffix") << "4px" << QMargins();
    // A value too large for int reads as 0 without voiding the rest: top and bottom become 0,
    // right and left still get 1.
    QTest::newRow("overflow") << "99999999999 1" << QMargins(1, 0, 1, 0);
    QTest::newRow("negative not clamped") << "-3" << QMargins(-3, -3, -3, -3);
    QTest::newRow("plus sign") << "+7 -2" << QMargins(-2, 7, -2, 7);
    QTest::newRow("int limits") << "-2147483648 2147483647" << QMargins(INT_MAX, INT_MIN, INT_MAX, INT_MIN);
    // Nine digits fit in an int whatever they are, ten may not, so the rows from here on test both
    // sides of that boundary.
    QTest::newRow("nine digits") << "999999999 -999999999" << QMargins(-999999999, 999999999, -999999999, 999999999);
    QTest::newRow("ten digits") << "1000000000" << QMargins(1000000000, 1000000000, 1000000000, 1000000000);
    QTest::newRow("just past the limits") << "2147483648 -2147483649 5" << QMargins(0, 0, 0, 5);
    QTest::newRow("leading zeros") << "007 -0" << QMargins(0, 7, 0, 7);
    QTest::newRow("lone and doubled signs") << "- + --5 +-5" << QMargins();
}

void tst_KestUtil::readInt()
{
    QFETCH(QString, text);
    QFETCH(QMargins, margins);
    QCOMPARE(Util::strToMargins(text), margins);
    // The overloads for other string types have to give the same result as the one for QString.
    QCOMPARE(Util::strToMargins(QStringView(text)), margins);
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    QCOMPARE(Util::strToMargins(QStringRef(&text)), margins);
#endif
}

void tst_KestUtil::readReal_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QMarginsF>("margins");
    QTest::newRow("four") << "1.5 2 2 2" << QMarginsF(2, 1.5, 2, 2);
    QTest::newRow("exponent") << "1e3 -2.5E-1" << QMarginsF(-0.25, 1000, -0.25, 1000);
    QTest::newRow("three") << "0.5 1 2" << QMarginsF(1, 0.5, 1, 2);
    QTest::newRow("bad token") << "1 x 3 4" << QMarginsF(4, 1, 0, 3);
    // The comma makes the single token unreadable, and as one value stands for all four sides, all
    // four become 0.
    QTest::newRow("comma is no decimal point") << "1,5" << QMarginsF();
    QTest::newRow("five") << "1 2 3 4 5" << QMarginsF();
    QTest::newRow("blank") << " \t " << QMarginsF();
}

void tst_KestUtil::readReal()
{
    QFETCH(QString, text);
    QFETCH(QMarginsF, margins);
    QCOMPARE(Util::strToMarginsF(text), margins);
    QCOMPARE(Util::strToMarginsF(QStringView(text)), margins);
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    QCOMPARE(Util::strToMarginsF(QStringRef(&text)), margins);
#endif
}

void tst_KestUtil::readRefersToPartOnly()
{
    const QString text = QStringLiteral("9 9 [1 2] 9");
    // The character after the view is a closing bracket, so a reader that ran past the view's end
    // would see a bad token and return 0 for right and left.
    const QStringView inner = QStringView(text).mid(5, 3);  // "1 2"
    QCOMPARE(Util::strToMargins(inner), QMargins(2, 1, 2, 1));
    QCOMPARE(Util::strToMarginsF(inner), QMarginsF(2, 1, 2, 1));
    QCOMPARE(Util::strToMargins(QStringView()), QMargins());
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    const QStringRef innerRef = text.midRef(5, 3);
    QCOMPARE(Util::strToMargins(innerRef), QMargins(2, 1, 2, 1));
    QCOMPARE(Util::strToMarginsF(innerRef), QMarginsF(2, 1, 2, 1));
    QCOMPARE(Util::strToMargins(QStringRef()), QMargins());
#endif
}

void tst_KestUtil::roundTrip_data()
{
    QTest::addColumn<QMargins>("margins");
    QTest::newRow("distinct") << QMargins(1, 2, 3, 4);
    QTest::newRow("negative") << QMargins(-5, 0, 7, -9);
    QTest::newRow("limits") << QMargins(INT_MIN, INT_MAX, INT_MIN, INT_MAX);
}

void tst_KestUtil::roundTrip()
{
    QFETCH(QMargins, margins);
    QCOMPARE(Util::strToMargins(Util::marginsToStr(margins)), margins);
    // Values that six significant digits carry exactly survive the real form too.
    const QMarginsF real(margins.left() % 1000 / 4.0, margins.top() % 1000 / 8.0, 0.5, -0.125);
    // The remainders stay below 1000 in magnitude, so a quarter or an eighth of them needs at most
    // six digits: 999 / 8 is 124.875. For the limits row, left is -648 / 4 = -162 and top is 647 /
    // 8 = 80.875.
    QCOMPARE(Util::strToMarginsF(Util::marginsToStr(real)), real);
}

QTEST_APPLESS_MAIN(tst_KestUtil)
#include "tst_kestutil.moc"
