/*
 * Exercises a line edit that keeps a committed text apart from the text it displays. Without the
 * focus it shows the committed text between directional marks, elided to the field's width; with
 * the focus it shows the whole text, and losing the focus commits what was typed. Tests that need
 * the focus build a Fixture, whose second field gives the focus somewhere to go, and count commits
 * with a signal spy. The expected display is worked out separately, from style and font, by
 * elidedView(). Fixture::show() has to succeed before moveFocus() can, because a widget has the
 * focus only in an active window.
 */
#include <KestLineEdit.h>

#include "kestdirectionalmarktext.h"
#include "kestmetaproperties.h"
#include "kesttest.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>

namespace {

using KestTest::LRE;
using KestTest::PDF;
using KestTest::wrapped;

const QString LongText = QStringLiteral("A committed text far too long for the narrow field");

// Takes a copy because remove() edits the string in place. Marks are dropped wherever they stand,
// so a comparison does not depend on where typing left them.
QString withoutMarks(QString text)
{
    return text.remove(LRE).remove(PDF);
}

// Elided to where QLineEdit draws text: its style's contents rectangle, 2 px clear on either side.
QString elidedView(const KestLineEdit &edit, const QString &stored)
{
    QStyleOptionFrame option;
    option.initFrom(&edit);
    // initFrom() fills in only the general widget state. The contents rectangle also depends on
    // the frame width, which therefore has to be set here.
    option.lineWidth = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
    const QRect contents = edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit);
    // Uses the field's present size, so call it after any resize. A text that fits comes back
    // unchanged, which lets callers use it for short texts too.
    return QFontMetrics(edit.font()).elidedText(stored, Qt::ElideRight, contents.width() - 4);
}

bool moveFocus(QWidget *to)
{
    to->setFocus();
    // Processes events until the focus arrives and returns false on a timeout, so callers wrap the
    // call in QVERIFY.
    return QTest::qWaitFor([to] { return to->hasFocus(); });
}

// A narrow field and a second one to move the focus to, in an active window.
struct Fixture
{
    // Declared first because the two fields below are built as its children; it also deletes them.
    QWidget window;
    KestLineEdit *edit = new KestLineEdit(&window);
    QLineEdit *other = new QLineEdit(&window);

    Fixture()
    {
        window.resize(300, 80);
        edit->setGeometry(10, 10, 120, 25);
        other->setGeometry(10, 45, 120, 25);
    }

    // Active, with the focus on the other field.
    bool show()
    {
        window.show();
        window.activateWindow();
        // Ending on the other field gives the tests an unfocused start, whatever widget received
        // the focus on activation.
        return QTest::qWaitForWindowActive(&window) && moveFocus(other);
    }
};

} // namespace

class tst_KestLineEdit : public QObject
{
    Q_OBJECT

private slots:
    void interface();
    void setOriginalText();
    void focusWithoutTyping();
    void elidedOnlyWithoutFocus();
    void typingCommitsOnFocusOut_data();
    void typingCommitsOnFocusOut();
    void setElidingWaitsForRefresh();
    void typingSurvivesResize();
    void typingSurvivesPopup();
};

void tst_KestLineEdit::interface()
{
    const QMetaObject &mo = KestLineEdit::staticMetaObject;
    QCOMPARE(QString::fromLatin1(mo.className()), QStringLiteral("KestLineEdit"));
    const QStringList properties = {"eliding", "originalText*"};
    QCOMPARE(KestTest::ownProperties(mo), properties);
    // propertyOffset() skips the inherited properties, so offset + 1 is the second entry of the
    // list above, originalText.
    QCOMPARE(mo.property(mo.propertyOffset() + 1).notifySignal().name(), QByteArray("originalTextChanged"));

    QWidget parent;
    KestLineEdit edit(&parent);
    QVERIFY(edit.isEliding());
    QVERIFY(edit.originalText().isEmpty());
    QVERIFY(edit.text().isEmpty());
}

void tst_KestLineEdit::setOriginalText()
{
    QWidget parent;
    KestLineEdit edit(&parent);
    QSignalSpy spy(&edit, &KestLineEdit::originalTextChanged);

    // A new field already reads back empty.
    edit.setOriginalText(QString());
    // Setting the value already held emits nothing and leaves the display without marks.
    QCOMPARE(spy.count(), 0);
    QVERIFY(edit.text().isEmpty());

    edit.setOriginalText("abc");
    edit.setOriginalText("abc");
    QCOMPARE(spy.count(), 1);
    QCOMPARE(edit.originalText(), QStringLiteral("abc"));

    edit.setOriginalText(QString());
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(1).at(0).toString(), QString());
    // Once changed, the field shows wrapped() of its text even when that text is empty, unlike the
    // untouched field above.
    QCOMPARE(edit.text(), wrapped(QString()));
}

void tst_KestLineEdit::focusWithoutTyping()
{
    Fixture f;
    QVERIFY(f.show());
    QSignalSpy spy(f.edit, &KestLineEdit::originalTextChanged);

    // A new field first, then one with a committed text.
    for (const QString &text : {QString(), LongText}) {
        f.edit->setOriginalText(text);
        // Committing LongText emits the signal; clearing the spy leaves only signals caused by
        // focus changes to be counted.
        spy.clear();
        // Repeated trips would let marks or an ellipsis, wrongly taken in as typed text, show up
        // in the stored text.
        for (int i = 0; i < 3; ++i) {
            QVERIFY(moveFocus(f.edit));
            QVERIFY(moveFocus(f.other));
        }
        QCOMPARE(spy.count(), 0);
        QCOMPARE(f.edit->originalText(), text);
        QCOMPARE(f.edit->text(), text.isEmpty() ? QString() : elidedView(*f.edit, wrapped(text)));
    }
}

void tst_KestLineEdit::elidedOnlyWithoutFocus()
{
    Fixture f;
    QVERIFY(f.show());
    f.edit->setOriginalText(LongText);

    const QString elided = elidedView(*f.edit, wrapped(LongText));
    // If the text fitted, the comparisons below could not tell the elided display from the whole
    // one.
    QVERIFY(elided != wrapped(LongText));
    QCOMPARE(f.edit->text(), elided);
    QCOMPARE(f.edit->toolTip(), wrapped(LongText));
    // QLineEdit::setText() leaves the cursor at the end, so 0 shows that the field moved it back
    // to the start.
    QCOMPARE(f.edit->cursorPosition(), 0);

    QVERIFY(moveFocus(f.edit));
    QCOMPARE(f.edit->text(), wrapped(LongText));
    QVERIFY(f.edit->toolTip().isEmpty());
    QCOMPARE(f.edit->cursorPosition(), 0);

    QVERIFY(moveFocus(f.other));
    QCOMPARE(f.edit->text(), elided);

    f.edit->setOriginalText("Short");
    QCOMPARE(f.edit->text(), wrapped("Short"));
    QVERIFY(f.edit->toolTip().isEmpty());
}

void tst_KestLineEdit::typingCommitsOnFocusOut_data()
{
    QTest::addColumn<bool>("selectAll");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("committed");

    QTest::newRow("replace") << true << "hello" << "hello";
    // The cursor stands before the leading mark; the committed text has none.
    QTest::newRow("insert at start") << false << "new " << "new old";
    // "\b" is not typed as text; the test turns it into a press of Backspace on the selection.
    QTest::newRow("clear") << true << "\b" << "";
}

void tst_KestLineEdit::typingCommitsOnFocusOut()
{
    QFETCH(bool, selectAll);
    QFETCH(QString, typed);
    QFETCH(QString, committed);

    Fixture f;
    f.edit->setOriginalText("old");
    QVERIFY(f.show());
    QSignalSpy spy(f.edit, &KestLineEdit::originalTextChanged);

    QVERIFY(moveFocus(f.edit));
    // Selecting all takes in the marks as well, so typing replaces them. Otherwise typing starts
    // at position 0, where gaining the focus left the cursor.
    if (selectAll)
        QTest::keyClick(f.edit, Qt::Key_A, Qt::ControlModifier);
    if (typed == "\b")
        QTest::keyClick(f.edit, Qt::Key_Backspace);
    else
        QTest::keyClicks(f.edit, typed);
    // Typing changes only the display; the stored text and the signal wait for the focus to leave.
    QCOMPARE(spy.count(), 0);
    QCOMPARE(f.edit->originalText(), QStringLiteral("old"));

    QVERIFY(moveFocus(f.other));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), committed);
    QCOMPARE(f.edit->originalText(), committed);
    QCOMPARE(f.edit->text(), elidedView(*f.edit, wrapped(committed)));
}

void tst_KestLineEdit::setElidingWaitsForRefresh()
{
    Fixture f;
    QVERIFY(f.show());
    f.edit->setOriginalText(LongText);
    const QString elided = f.edit->text();
    QVERIFY(elided != wrapped(LongText));

    f.edit->setEliding(false);
    QVERIFY(!f.edit->isEliding());
    QCOMPARE(f.edit->text(), elided);

    // Going from 120 to 130 px delivers a resize event, and that is what refreshes the display.
    // The field has to be visible, since a hidden widget gets the event only when shown.
    f.edit->resize(130, 25);
    QCOMPARE(f.edit->text(), wrapped(LongText));
    QVERIFY(f.edit->toolTip().isEmpty());
}

void tst_KestLineEdit::typingSurvivesResize()
{
    Fixture f;
    f.edit->setOriginalText("old");
    QVERIFY(f.show());
    QSignalSpy spy(f.edit, &KestLineEdit::originalTextChanged);

    QVERIFY(moveFocus(f.edit));
    QTest::keyClick(f.edit, Qt::Key_End);
    QTest::keyClicks(f.edit, "er");
    // A refresh from the committed text at this point would put "old" back and lose the two typed
    // letters.
    f.edit->resize(200, 25);
    QCOMPARE(withoutMarks(f.edit->text()), QStringLiteral("older"));

    QVERIFY(moveFocus(f.other));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(f.edit->originalText(), QStringLiteral("older"));
}

void tst_KestLineEdit::typingSurvivesPopup()
{
    Fixture f;
    f.edit->setOriginalText("old");
    QVERIFY(f.show());
    QSignalSpy spy(f.edit, &KestLineEdit::originalTextChanged);

    QVERIFY(moveFocus(f.edit));
    QTest::keyClick(f.edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(f.edit, "typed");

    // A pop-up such as the context menu takes the keyboard and gives it back.
    QWidget popup(&f.window, Qt::Popup);
    popup.resize(50, 50);
    popup.show();
    QVERIFY(QTest::qWaitForWindowExposed(&popup));
    popup.close();
    QTRY_VERIFY(f.edit->hasFocus());
    // Losing the focus to a pop-up must not commit, and regaining it must not reload "old" over
    // "typed". The move to the other field below is the one commit.
    QCOMPARE(spy.count(), 0);
    QCOMPARE(f.edit->text(), QStringLiteral("typed"));

    QVERIFY(moveFocus(f.other));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(f.edit->originalText(), QStringLiteral("typed"));
}

// Supplies main() with a QApplication. The .moc include has to follow because the Q_OBJECT class
// is declared in a .cpp file.
QTEST_MAIN(tst_KestLineEdit)
#include "tst_kestlineedit.moc"
