/*
 * Checks KestLabel as a widget: its properties and defaults, how it stores text and elides it to
 * the available width, when the tool tip appears, and how it reports clicks. The expected display
 * is computed independently by expectedView() from font metrics, frame and indent, then compared
 * with the label's text. Stored text is enclosed in directional marks by wrapped(), so display and
 * tool tip are compared with the wrapped form and originalText() with the plain one. Tests that
 * depend on the width wait until the label is shown before they compare.
 */
#include <KestLabel.h>

#include "kestdirectionalmarktext.h"
#include "kestmetaproperties.h"
#include "kesttest.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

namespace {

using KestTest::LRE;
using KestTest::PDF;
using KestTest::wrapped;

const QString LongText = QStringLiteral("A caption far too long to fit into the narrow label");

// The indent QLabel leaves before left-aligned text inside a frame.
int frameIndent(const QLabel &label)
{
    // Integer division: an "x" 7 pixels wide gives an indent of 3. Without a frame there is no
    // indent.
    return label.frameWidth() > 0 ? QFontMetrics(label.font()).horizontalAdvance(QLatin1Char('x')) / 2 : 0;
}

// What the label must display for its stored text at its current size: what fits where
// QLabel draws it, inside the frame and after the indent.
QString expectedView(const KestLabel &label, const QString &stored, Qt::TextElideMode mode = Qt::ElideRight)
{
    // The frame takes its width on both sides, the indent only once. The text passed in must
    // already be wrapped, since the label elides the wrapped form.
    return QFontMetrics(label.font()).elidedText(stored, mode,
                                                 label.width() - 2 * label.frameWidth() - frameIndent(label));
}

// Stands in as the label's parent to count presses that the label lets through. Its handler does
// not ignore the event, so a press ends here.
class PressCounter : public QWidget
{
public:
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent *) override { ++presses; }
};

} // namespace

class tst_KestLabel : public QObject
{
    Q_OBJECT

private slots:
    void interface();
    void setOriginalText_data();
    void setOriginalText();
    void elision_data();
    void elision();
    void toolTipFollowsWidth();
    void elidingOff();
    void elideModeWaitsForRefresh();
    void click_data();
    void click();
};

void tst_KestLabel::interface()
{
    const QMetaObject &mo = KestLabel::staticMetaObject;
    QCOMPARE(QString::fromLatin1(mo.className()), QStringLiteral("KestLabel"));
    const QStringList properties = {"originalText*", "eliding", "elideMode", "clickable"};
    QCOMPARE(KestTest::ownProperties(mo), properties);
    // propertyOffset() skips the inherited properties, so this is the first one KestLabel
    // declares, originalText.
    QCOMPARE(mo.property(mo.propertyOffset()).notifySignal().name(), QByteArray("originalTextChanged"));
    QCOMPARE(KestLabel::CLICKABLE, std::string("clickable"));

    KestLabel label;
    // A label that was never given a text shows its class name, without marks.
    QCOMPARE(label.text(), QStringLiteral("KestLabel"));
    QCOMPARE(label.originalText(), QStringLiteral("KestLabel"));
    QVERIFY(label.isEliding());
    QVERIFY(label.isClickable());
    QCOMPARE(label.elideMode(), Qt::ElideRight);
    QVERIFY(label.toolTip().isEmpty());
    // setProperty() returns true only for a declared property. A wrong name would create a dynamic
    // property and return false, so this also checks the constant.
    QVERIFY(label.setProperty(KestLabel::CLICKABLE.c_str(), false));
    QVERIFY(!label.isClickable());
}

void tst_KestLabel::setOriginalText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("readBack");

    QTest::newRow("plain") << "Hello" << "Hello";
    QTest::newRow("empty") << "" << "";
    // Marks are removed wherever they stand, not just at the ends.
    QTest::newRow("marks inside") << QString("a" + LRE + "b" + PDF + "c") << "abc";
    QTest::newRow("only marks") << QString(PDF + LRE) << "";
}

void tst_KestLabel::setOriginalText()
{
    QFETCH(QString, text);
    QFETCH(QString, readBack);

    KestLabel label;
    // With eliding off, text() shows the whole wrapped text whatever the label's size.
    label.setEliding(false);
    QSignalSpy spy(&label, &KestLabel::originalTextChanged);

    label.setOriginalText(text);
    // Even the empty row is a change, as the label starts out with "KestLabel".
    QCOMPARE(spy.count(), 1);
    // The signal passes on the text as it was given, marks included, while originalText() returns
    // it without them.
    QCOMPARE(spy.at(0).at(0).toString(), text);
    QCOMPARE(label.originalText(), readBack);
    QCOMPARE(label.text(), wrapped(text));

    // An equal text neither signals nor refreshes what is displayed.
    label.QLabel::setText("placed by the base");
    label.setOriginalText(readBack);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(label.text(), QStringLiteral("placed by the base"));

    // A text with marks of its own never reads back equal, so it counts as a change.
    label.setOriginalText(text);
    // For "abc" with marks inside, the given text differs from the "abc" read back, so a second
    // signal follows; "Hello" equals its stored form and stays at one.
    QCOMPARE(spy.count(), text == readBack ? 1 : 2);
}

void tst_KestLabel::elision_data()
{
    QTest::addColumn<int>("lineWidth");
    QTest::addColumn<int>("extra"); // width beyond the text's advance, frame and indent excluded
    QTest::addColumn<bool>("cut");

    QTest::newRow("fits") << 0 << 10 << false;
    QTest::newRow("cut") << 0 << -60 << true;
    QTest::newRow("fits inside frame") << 4 << 0 << false;
    // This row fails if the label forgets its frame. The widget is 2 * 4 pixels plus the indent
    // wider than the text, minus 5, so at least 3 pixels wider overall, yet the space inside the
    // frame is 5 short and the text must be cut.
    QTest::newRow("cut by the frame") << 4 << -5 << true;
}

void tst_KestLabel::elision()
{
    QFETCH(int, lineWidth);
    QFETCH(int, extra);
    QFETCH(bool, cut);

    QWidget window;
    auto *label = new KestLabel(&window);
    // The frame is set before the size is computed, because frameWidth() and the indent depend on
    // it.
    label->setFrameStyle(lineWidth ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
    label->setLineWidth(lineWidth);
    label->setOriginalText(LongText);
    const int advance = QFontMetrics(label->font()).horizontalAdvance(wrapped(LongText));
    label->resize(advance + 2 * label->frameWidth() + frameIndent(*label) + extra, 30);
    QVERIFY(KestTest::showAndWait(label));

    const QString view = expectedView(*label, wrapped(LongText));
    // Confirms that the row produces the case it names before the label is compared with it.
    QCOMPARE(view != wrapped(LongText), cut);
    QCOMPARE(label->text(), view);
    QCOMPARE(label->toolTip(), cut ? wrapped(LongText) : QString());
}

void tst_KestLabel::toolTipFollowsWidth()
{
    QWidget window;
    auto *label = new KestLabel(&window);
    label->setOriginalText(LongText);
    label->resize(1000, 30);
    QVERIFY(KestTest::showAndWait(label));
    QVERIFY(label->toolTip().isEmpty());

    label->resize(80, 30);
    QCOMPARE(label->text(), expectedView(*label, wrapped(LongText)));
    QCOMPARE(label->toolTip(), wrapped(LongText));

    // Growing back must restore the whole text, which works only if elision starts from the stored
    // text and not from the shortened one.
    label->resize(1000, 30);
    QCOMPARE(label->text(), wrapped(LongText));
    QVERIFY(label->toolTip().isEmpty());
}

void tst_KestLabel::elidingOff()
{
    QWidget window;
    auto *label = new KestLabel(&window);
    label->setOriginalText(LongText);
    label->resize(80, 30);
    QVERIFY(KestTest::showAndWait(label));
    QVERIFY(!label->toolTip().isEmpty());

    // Switching takes effect at once, without a resize, both here and when eliding is turned on
    // again below.
    label->setEliding(false);
    QCOMPARE(label->text(), wrapped(LongText));
    QVERIFY(label->toolTip().isEmpty());
    // A narrower size must not bring the elision back while it is off.
    label->resize(60, 30);
    QCOMPARE(label->text(), wrapped(LongText));
    QVERIFY(label->toolTip().isEmpty());

    label->setEliding(true);
    QCOMPARE(label->text(), expectedView(*label, wrapped(LongText)));
    QCOMPARE(label->toolTip(), wrapped(LongText));
}

void tst_KestLabel::elideModeWaitsForRefresh()
{
    QWidget window;
    auto *label = new KestLabel(&window);
    label->setOriginalText(LongText);
    label->resize(100, 30);
    QVERIFY(KestTest::showAndWait(label));
    const QString right = label->text();

    label->setElideMode(Qt::ElideLeft);
    QCOMPARE(label->elideMode(), Qt::ElideLeft);
    // Setting the mode only stores it: the display keeps the old elision until the label is next
    // refreshed.
    QCOMPARE(label->text(), right);

    // The width has to differ from the 100 set before, since an unchanged size would cause no
    // resize and so no refresh.
    label->resize(110, 30);
    const QString left = expectedView(*label, wrapped(LongText), Qt::ElideLeft);
    // Were both modes to give the same string, the last comparison could not tell them apart.
    QVERIFY(left != expectedView(*label, wrapped(LongText)));
    QCOMPARE(label->text(), left);
}

void tst_KestLabel::click_data()
{
    // The button travels as an int and is cast back in click().
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("clickable");

    QTest::newRow("left") << int(Qt::LeftButton) << true;
    QTest::newRow("right") << int(Qt::RightButton) << true;
    QTest::newRow("middle") << int(Qt::MiddleButton) << true;
    QTest::newRow("left, not clickable") << int(Qt::LeftButton) << false;
    QTest::newRow("right, not clickable") << int(Qt::RightButton) << false;
}

void tst_KestLabel::click()
{
    QFETCH(int, button);
    QFETCH(bool, clickable);
    const auto mouseButton = Qt::MouseButton(button);

    // The parent has to be the counter itself, since a press the label does not accept goes to its
    // parent.
    PressCounter window;
    auto *label = new KestLabel(&window);
    label->resize(100, 30);
    label->setClickable(clickable);
    QVERIFY(KestTest::showAndWait(label));
    QSignalSpy spy(label, &KestLabel::clicked);

    QTest::mousePress(label, mouseButton, Qt::NoModifier, QPoint(10, 10));
    QTest::mouseRelease(label, mouseButton, Qt::NoModifier, QPoint(10, 10));
    // Press and release together give one signal, for whichever of the three buttons is used, and
    // none when the label is not clickable.
    QCOMPARE(spy.count(), clickable ? 1 : 0);
    // The base label still handles the press: without text interaction it passes it on.
    QCOMPARE(window.presses, 1);
}

QTEST_MAIN(tst_KestLabel)
#include "tst_kestlabel.moc"
