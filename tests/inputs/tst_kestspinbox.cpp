/*
 * Exercises an integer and a double spin box that can leave the wheel to the surrounding panel
 * until they have the focus, and the double box's option to refuse values that are not multiples
 * of its step. The wheel and focus policy tests take the kind of box from a data row and work
 * through QAbstractSpinBox and property names, so one body serves both classes. The validation
 * rows call validate() directly on a box that is not shown, while refusedKeystroke() types into a
 * visible one to see the refusals take effect.
 */
#include <KestDoubleSpinBox.h>
#include <KestSpinBox.h>

#include "kestmetaproperties.h"
#include "kestscrollpanel.h"
#include "kesttest.h"

#include <QLineEdit>
#include <QTest>

namespace {

// A kind other than "int" gives the double box. The result has no parent, so the caller has to
// hand it to an owner, such as the panel or scoped pointer used below.
QAbstractSpinBox *makeSpinBox(const QString &kind)
{
    if (kind == QLatin1String("int"))
        return new KestSpinBox;
    return new KestDoubleSpinBox;
}

// Republishes pureText() so that the test can call it; the behaviour stays that of the base.
class PureTextSpinBox : public KestDoubleSpinBox
{
public:
    using KestDoubleSpinBox::pureText;
};

} // namespace

class tst_KestSpinBox : public QObject
{
    Q_OBJECT

private slots:
    void metaObject();
    void wheelGate_data();
    void wheelGate();
    void focusPolicy_data();
    void focusPolicy();
    void validate_data();
    void validate();
    void refusedKeystroke();
    void pureText_data();
    void pureText();
};

void tst_KestSpinBox::metaObject()
{
    QCOMPARE(KestSpinBox::staticMetaObject.className(), "KestSpinBox");
    QCOMPARE(KestTest::ownProperties(KestSpinBox::staticMetaObject), (QStringList{"editableInFocus"}));
    QCOMPARE(KestDoubleSpinBox::staticMetaObject.className(), "KestDoubleSpinBox");
    QCOMPARE(KestTest::ownProperties(KestDoubleSpinBox::staticMetaObject),
             (QStringList{"fixupWithStep", "editableInFocus"}));

    // Both switches start off, so a box checks steps or holds back the wheel only when asked to.
    KestDoubleSpinBox box;
    QVERIFY(!box.fixupWithStep());
    QVERIFY(!box.editableInFocus());
    QVERIFY(!KestSpinBox().editableInFocus());
}

void tst_KestSpinBox::wheelGate_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("on");
    QTest::addColumn<QString>("focusBy");
    QTest::addColumn<bool>("steps");
    QTest::addColumn<bool>("focusedAfter");

    for (const QString kind : {"int", "double"}) {
        const QByteArray k = kind.toLatin1();
        // With the switch off, the wheel itself brings the focus, as Qt::WheelFocus allows, so
        // focusedAfter is true although nothing focused the box before.
        QTest::newRow(k + ", off, unfocused") << kind << false << "none" << true << true;
        QTest::newRow(k + ", off, focused") << kind << false << "setFocus" << true << true;
        QTest::newRow(k + ", on, unfocused") << kind << true << "none" << false << false;
        QTest::newRow(k + ", on, focused") << kind << true << "setFocus" << true << true;
        QTest::newRow(k + ", on, clicked into") << kind << true << "click" << true << true;
    }
}

void tst_KestSpinBox::wheelGate()
{
    QFETCH(QString, kind);
    QFETCH(bool, on);
    QFETCH(QString, focusBy);
    QFETCH(bool, steps);
    QFETCH(bool, focusedAfter);

    KestTest::ScrollPanel<QAbstractSpinBox> panel(makeSpinBox(kind));
    QAbstractSpinBox *box = panel.widget;
    // The common base declares neither value nor maximum, so they are set by name and resolved by
    // the actual class.
    box->setProperty("maximum", 100);
    box->setProperty("value", 50);
    box->setProperty("editableInFocus", on);
    QVERIFY(panel.showActive());
    // A click goes to the inner line edit, whose focus proxy is the box. The last branch takes the
    // focus away in case showing the panel gave it to the box.
    if (focusBy == QLatin1String("setFocus"))
        box->setFocus();
    else if (focusBy == QLatin1String("click"))
        QTest::mouseClick(box->findChild<QLineEdit *>(), Qt::LeftButton);
    else
        box->clearFocus();
    QTRY_COMPARE(box->hasFocus(), focusBy != QLatin1String("none"));

    KestTest::wheel(box, -120);

    // A delta of -120 is one notch down: 50 becomes 49 if the box steps. If it does not, the value
    // stays and the panel must scroll instead.
    QCOMPARE(box->property("value").toDouble(), steps ? 49.0 : 50.0);
    QCOMPARE(panel.scrolled(), !steps);
    QCOMPARE(box->hasFocus(), focusedAfter);
}

void tst_KestSpinBox::focusPolicy_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("int") << "int";
    QTest::newRow("double") << "double";
}

void tst_KestSpinBox::focusPolicy()
{
    QFETCH(QString, kind);
    QScopedPointer<QAbstractSpinBox> box(makeSpinBox(kind));
    QCOMPARE(box->focusPolicy(), Qt::WheelFocus);
    box->setProperty("editableInFocus", true);
    // The second call must not record StrongFocus as the policy to go back to, or switching off
    // would fail to restore WheelFocus.
    box->setProperty("editableInFocus", true);
    QCOMPARE(box->focusPolicy(), Qt::StrongFocus);
    box->setProperty("editableInFocus", false);
    QCOMPARE(box->focusPolicy(), Qt::WheelFocus);

    box->setProperty("editableInFocus", true);
    // A policy set by hand while the switch is on wins: switching off leaves ClickFocus alone and
    // does not bring back the earlier WheelFocus.
    box->setFocusPolicy(Qt::ClickFocus);
    box->setProperty("editableInFocus", false);
    QCOMPARE(box->focusPolicy(), Qt::ClickFocus);
}

void tst_KestSpinBox::validate_data()
{
    QTest::addColumn<bool>("fixup");
    QTest::addColumn<double>("step");
    // The range runs from -limit to limit.
    QTest::addColumn<double>("limit");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("state");

    const int acceptable = QValidator::Acceptable;
    const int intermediate = QValidator::Intermediate;
    const int invalid = QValidator::Invalid;

    QTest::newRow("on grid") << true << 0.25 << 100.0 << "" << "" << "1.50" << acceptable;
    // 1.30 / 0.25 is 5.2 steps, so it is refused, while the 1.50 above is exactly 6.
    QTest::newRow("off grid") << true << 0.25 << 100.0 << "" << "" << "1.30" << invalid;
    QTest::newRow("negative on grid") << true << 0.25 << 100.0 << "" << "" << "-0.75" << acceptable;
    QTest::newRow("negative off grid") << true << 0.25 << 100.0 << "" << "" << "-0.80" << invalid;
    QTest::newRow("zero") << true << 0.25 << 100.0 << "" << "" << "0" << acceptable;
    QTest::newRow("empty is intermediate") << true << 0.25 << 100.0 << "" << "" << "" << intermediate;
    QTest::newRow("refusal by the base passes through") << true << 0.25 << 100.0 << "" << "" << "1000.10" << invalid;
    QTest::newRow("switched off") << false << 0.25 << 100.0 << "" << "" << "1.30" << acceptable;
    QTest::newRow("prefix and suffix, on grid") << true << 0.25 << 100.0 << "$" << " kg" << "$2.25 kg" << acceptable;
    QTest::newRow("prefix and suffix, off grid") << true << 0.25 << 100.0 << "$" << " kg" << "$2.20 kg" << invalid;
    QTest::newRow("grid from zero, not from minimum") << true << 0.25 << 100.0 << "" << "" << "-99.75" << acceptable;
    // In hundredths this is 115 over 5, exactly 23 steps. A remainder taken on the binary doubles
    // need not come out as zero.
    QTest::newRow("decimal step inexact in binary") << true << 0.05 << 100.0 << "" << "" << "1.15" << acceptable;
    // 0.29 * 100 comes out just below 29 in binary, so scaling has to round rather than truncate.
    // Then 58 is 2 steps of 29, and the 59 in the next row leaves 1 over.
    QTest::newRow("step 0.29") << true << 0.29 << 100.0 << "" << "" << "0.58" << acceptable;
    QTest::newRow("step 0.29, off grid") << true << 0.29 << 100.0 << "" << "" << "0.59" << invalid;
    // At two decimals 0.004 rounds to 0 hundredths. That leaves no grid to divide by, so the value
    // is accepted, just as with the zero step in the next row.
    QTest::newRow("step below one unit") << true << 0.004 << 100.0 << "" << "" << "1.37" << acceptable;
    QTest::newRow("step zero") << true << 0.0 << 100.0 << "" << "" << "1.37" << acceptable;
    // About 1e14 hundredths: far past 32 bits but still exact in a double. 99999999999975 / 25 has
    // no remainder; the .80 in the next row leaves 5.
    QTest::newRow("1e12 range, on grid") << true << 0.25 << 1e12 << "" << "" << "999999999999.75" << acceptable;
    QTest::newRow("1e12 range, off grid") << true << 0.25 << 1e12 << "" << "" << "999999999999.80" << invalid;
    QTest::newRow("1e12 range, negative") << true << 0.25 << 1e12 << "" << "" << "-999999999999.25" << acceptable;
}

void tst_KestSpinBox::validate()
{
    QFETCH(bool, fixup);
    QFETCH(double, step);
    QFETCH(double, limit);
    QFETCH(QString, prefix);
    QFETCH(QString, suffix);
    QFETCH(QString, input);
    QFETCH(int, state);

    KestDoubleSpinBox box;
    // Fixes the point as decimal separator, whatever the locale of the machine.
    box.setLocale(QLocale::c());
    box.setDecimals(2);
    box.setRange(-limit, limit);
    box.setSingleStep(step);
    box.setPrefix(prefix);
    box.setSuffix(suffix);
    box.setFixupWithStep(fixup);

    // validate() takes the text and the position by reference, so both have to be variables. The
    // cursor is placed after the last character.
    int pos = input.size();
    QCOMPARE(int(box.validate(input, pos)), state);
}

void tst_KestSpinBox::refusedKeystroke()
{
    KestDoubleSpinBox box;
    box.setLocale(QLocale::c());
    box.setDecimals(2);
    box.setSingleStep(0.25);
    box.setFixupWithStep(true);
    QVERIFY(KestTest::showAndWait(&box));
    box.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&box));
    box.setFocus();
    QTRY_VERIFY(box.hasFocus());

    QLineEdit *edit = box.findChild<QLineEdit *>();
    edit->selectAll();
    // "1" and "1." pass, "1.3" is 5.2 steps and its 3 is dropped, then "1.5" is 6 steps and
    // passes. The text therefore ends as 1.5, not 1.35.
    QTest::keyClicks(edit, "1.35");
    QCOMPARE(edit->text(), QStringLiteral("1.5"));
}

void tst_KestSpinBox::pureText_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pure");

    // Spaces and the comma survive: only the affixes are removed, with no trimming and no parsing
    // of the number.
    QTest::newRow("no affixes") << "" << "" << " 1,5 x" << " 1,5 x";
    QTest::newRow("prefix and suffix") << "EUR " << " kg" << "EUR 2.50 kg" << "2.50";
    QTest::newRow("every occurrence") << "#" << "%" << "#1#%2%" << "12";
    // Removing "b" first turns "ab1" into "a1", where the prefix "ab" no longer occurs. The
    // opposite order would give "1".
    QTest::newRow("suffix removed first") << "ab" << "b" << "ab1" << "a1";
    QTest::newRow("case-sensitive") << "EUR" << "" << "eur1EUR" << "eur1";
}

void tst_KestSpinBox::pureText()
{
    QFETCH(QString, prefix);
    QFETCH(QString, suffix);
    QFETCH(QString, text);
    QFETCH(QString, pure);

    PureTextSpinBox box;
    box.setPrefix(prefix);
    box.setSuffix(suffix);
    QCOMPARE(box.pureText(text), pure);
}

QTEST_MAIN(tst_KestSpinBox)
#include "tst_kestspinbox.moc"
