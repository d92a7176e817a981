/*
 * Exercises a time edit that picks its display format from a list, according to how much of a time
 * each format would lose. With the focus it judges the formats by the maximum time, without it by
 * the current value. Further tests cover stepping that stops at the ends of the range, digit keys
 * that overwrite in place, Enter giving up the focus, and the wheel acting only on a focused
 * editor. Many tests use EditorWindow, whose plain line edit gives the focus another place to go;
 * those that never call focus() check the editor in a window that is not shown.
 */
#include <KestTimeEdit.h>

#include "kestmetaproperties.h"
#include "kesttest.h"

#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <climits>

// Lets QVariant carry the section, which the column in stepBy_data() needs. The macro specialises
// a template and so has to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(QDateTimeEdit::Section)

namespace {

// An editor in a window beside a plain line edit that can take the focus away.
struct EditorWindow
{
    // Declared first because the two editors are created as its children.
    QWidget window;
    KestTimeEdit *edit = new KestTimeEdit(&window);
    QLineEdit *other = new QLineEdit(&window);

    EditorWindow()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(edit);
        layout->addWidget(other);
    }

    // The spin box base class keeps its line edit protected, so it is looked up as a child. The
    // tests need it for the cursor and the selection.
    QLineEdit *text() const { return edit->findChild<QLineEdit *>(); }

    // Shows and activates the window before setting the focus, since hasFocus() stays false in an
    // inactive window. Tests call it again to move the focus between the two fields.
    bool focus(QWidget *widget)
    {
        if (!KestTest::showAndWait(&window))
            return false;
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            return false;
        widget->setFocus();
        return QTest::qWaitFor([widget] { return widget->hasFocus(); });
    }
};

// The latest time a QTime can hold. Steps that would pass it stop here.
const QTime EndOfDay(23, 59, 59, 999);

} // namespace

class tst_KestTimeEdit : public QObject
{
    Q_OBJECT

private slots:
    void metaObject();
    void formatChoice_data();
    void formatChoice();
    void formatFollowsFocus();
    void cursorKeptFromEnd_data();
    void cursorKeptFromEnd();
    void shrinkWidth();
    void setTimeClamps_data();
    void setTimeClamps();
    void stepBy_data();
    void stepBy();
    void restyleWithoutValueChange_data();
    void restyleWithoutValueChange();
    void keys_data();
    void keys();
    void enterGivesUpFocus_data();
    void enterGivesUpFocus();
    void wheelNeedsFocus();
    void hundredFormats();
};

void tst_KestTimeEdit::metaObject()
{
    const QMetaObject &mo = KestTimeEdit::staticMetaObject;
    QCOMPARE(QString::fromLatin1(mo.className()), QStringLiteral("KestTimeEdit"));
    QCOMPARE(KestTest::ownProperties(mo), (QStringList{"styleTag", "displayFormatList"}));
    QVERIFY(mo.indexOfSignal("EnterPressed()") >= 0);
    QVERIFY(mo.indexOfSlot("updateStyle()") >= 0);

    QWidget parent;
    KestTimeEdit edit(&parent);
    QCOMPARE(edit.getStyleTag(), QString());
    QCOMPARE(edit.getDisplayFormatList(), QStringList());
    // Wrapping is on, yet the rows of stepBy_data() show that a step does not carry the time round
    // past midnight.
    QVERIFY(edit.wrapping());
    QCOMPARE(edit.focusPolicy(), Qt::StrongFocus);
}

void tst_KestTimeEdit::formatChoice_data()
{
    // The first format that loses the least of a reference time is expected to win. The reference
    // is the maximum when the editor is focused or the format is forced, and otherwise the value.
    QTest::addColumn<QStringList>("formats");
    QTest::addColumn<QTime>("maximum");
    QTest::addColumn<QTime>("value");
    QTest::addColumn<bool>("focused");
    QTest::addColumn<bool>("forced");
    QTest::addColumn<QString>("expected");

    const QStringList minutesFirst = {"m:ss", "h:mm:ss"};
    // "m:ss" would drop the 2 hours of the maximum, so the longer format wins. In the next row
    // only 0:05:30 counts, which "m:ss" shows in full.
    QTest::newRow("focused shows the maximum") << minutesFirst << QTime(2, 0) << QTime(0, 5, 30) << true << false << "h:mm:ss";
    QTest::newRow("unfocused shows the value") << minutesFirst << QTime(2, 0) << QTime(0, 5, 30) << false << false << "m:ss";
    QTest::newRow("forced shows the maximum") << minutesFirst << QTime(2, 0) << QTime(0, 5, 30) << false << true << "h:mm:ss";
    // Both formats show 10:30 without loss, so the order in the list decides.
    QTest::newRow("tie keeps the earlier") << QStringList{"hh:mm", "h:mm"} << EndOfDay << QTime(10, 30) << false << false << "hh:mm";
    // Of 10:30:15.500, "hh:mm" loses 15.5 seconds, "hh:mm:ss" half a second and "m:ss" the ten
    // hours.
    QTest::newRow("least loss without exact")
        << QStringList{"hh:mm", "hh:mm:ss", "m:ss"} << EndOfDay << QTime(10, 30, 15, 500) << false << false << "hh:mm:ss";
    QTest::newRow("milliseconds need zzz")
        << QStringList{"h:mm", "h:mm:ss.zzz"} << EndOfDay << QTime(1, 0, 0, 250) << false << false << "h:mm:ss.zzz";

    // QDateTimeEdit recursed without end on these formats at this time.
    const QTime recursing(0, 0, 0, 128);
    // A format that names a section twice is passed over, so the choice falls on the next entry.
    QTest::newRow("repeated hour skipped") << QStringList{"h hzz", "h:mm:ss.zzz"} << EndOfDay << recursing << false << false << "h:mm:ss.zzz";
    QTest::newRow("hour run too long skipped") << QStringList{"hhhzz", "mm:ss.zzz"} << EndOfDay << recursing << false << false << "mm:ss.zzz";
    // "HH" and "h" both stand for the hour, so the pair counts as a repetition although the
    // letters differ.
    QTest::newRow("12 and 24 hours are one section")
        << QStringList{"HHhzz", "ss.zzz"} << EndOfDay << recursing << false << false << "ss.zzz";
    // With the focus, the maximum 0:00:59.128 is the reference. The repeated minute rules out the
    // first format here too.
    QTest::newRow("repeated minute skipped while focused")
        << QStringList{"m mzz", "s.zzz"} << QTime(0, 0, 59, 128) << recursing << true << false << "s.zzz";
    QTest::newRow("milliseconds run too long skipped")
        << QStringList{"ss.zzzz", "ss.zzz"} << EndOfDay << recursing << false << false << "ss.zzz";
    QTest::newRow("repeated am/pm skipped") << QStringList{"h ap AP", "h ap"} << EndOfDay << QTime(10, 0) << false << false << "h ap";
    // Only h and mm are sections here. The quoted h is text, and the doubled quote inside 'mm''s'
    // is a literal apostrophe, so nothing is repeated.
    QTest::newRow("quoted letters are text") << QStringList{"'h' h 'mm''s' mm"} << EndOfDay << QTime(1, 5) << false << false << "'h' h 'mm''s' mm";
    // No entry is usable, so the format that formatChoice() set before handing over the list is
    // expected.
    QTest::newRow("only repeating formats")
        << QStringList{"h hzz", "hh:mm:ss ss"} << EndOfDay << recursing << false << false << "HH:mm:ss.zzz";
}

void tst_KestTimeEdit::formatChoice()
{
    QFETCH(QStringList, formats);
    QFETCH(QTime, maximum);
    QFETCH(QTime, value);
    QFETCH(bool, focused);
    QFETCH(bool, forced);
    QFETCH(QString, expected);

    EditorWindow w;
    w.edit->setDisplayFormat("HH:mm:ss.zzz");
    w.edit->setMaximumTime(maximum);
    w.edit->setTime(value);
    // Not among the declared properties that metaObject() lists, so this creates a dynamic
    // property. It is set before the list so that it is there when the format is chosen.
    w.edit->setProperty("forceMaxtimeFormat", forced);
    w.edit->setDisplayFormatList(formats);
    // The cast gives both branches of the conditional one pointer type; the two editor classes do
    // not convert to each other.
    QVERIFY(w.focus(focused ? static_cast<QWidget *>(w.edit) : w.other));

    QCOMPARE(w.edit->displayFormat(), expected);
    QCOMPARE(w.edit->text(), value.toString(expected));
}

void tst_KestTimeEdit::formatFollowsFocus()
{
    EditorWindow w;
    w.edit->setMaximumTime(QTime(2, 0));
    w.edit->setTime(QTime(0, 5, 30));
    w.edit->setDisplayFormatList({"m:ss", "h:mm:ss"});
    QVERIFY(w.focus(w.edit));
    QCOMPARE(w.edit->displayFormat(), QStringLiteral("h:mm:ss"));

    QVERIFY(w.focus(w.other));
    // A focused editor has WheelFocus, as wheelNeedsFocus() checks. Leaving it has to bring
    // StrongFocus back, or the wheel could give it the focus again.
    QCOMPARE(w.edit->focusPolicy(), Qt::StrongFocus);
    QCOMPARE(w.edit->displayFormat(), QStringLiteral("m:ss"));
    QCOMPARE(w.edit->text(), QStringLiteral("5:30"));

    // Unfocused, the format follows every value change.
    w.edit->setTime(QTime(1, 5, 30));
    QCOMPARE(w.edit->displayFormat(), QStringLiteral("h:mm:ss"));
}

void tst_KestTimeEdit::cursorKeptFromEnd_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("newFormat");
    QTest::addColumn<int>("expected");

    // The time is 00:05:30.
    QTest::newRow("longer text") << "m:ss" << 2 << "hh:mm:ss.zzz" << 10;
    QTest::newRow("shorter text") << "hh:mm:ss.zzz" << 9 << "m:ss" << 1;
    QTest::newRow("at the end") << "m:ss" << 4 << "hh:mm:ss" << 8;
    // The cursor is 12 characters from the end but "5:30" has only 4, so it stops at 0.
    QTest::newRow("too far from the end") << "hh:mm:ss.zzz" << 0 << "m:ss" << 0;
}

void tst_KestTimeEdit::cursorKeptFromEnd()
{
    QFETCH(QString, format);
    QFETCH(int, cursor);
    QFETCH(QString, newFormat);
    QFETCH(int, expected);

    EditorWindow w;
    w.edit->setTime(QTime(0, 5, 30));
    // A list with a single entry leaves no choice, so setting the list switches to exactly that
    // format.
    w.edit->setDisplayFormatList({format});
    // Set after the first format, whose new text would otherwise move the cursor again.
    w.text()->setCursorPosition(cursor);
    w.edit->setDisplayFormatList({newFormat});
    QCOMPARE(w.edit->displayFormat(), newFormat);
    QCOMPARE(w.text()->cursorPosition(), expected);
}

void tst_KestTimeEdit::shrinkWidth()
{
    EditorWindow w;
    w.edit->setDisplayFormat("h:mm");
    w.edit->setTime(QTime(1, 0));
    // Measures the text anew at each call, so it follows the time; the 4 is extra room in pixels
    // on top of the text width.
    const auto textWidth = [&w] { return w.edit->fontMetrics().horizontalAdvance(w.edit->text()) + 4; };

    w.edit->setStyleTag("shrinkWidth");
    QCOMPARE(w.edit->getStyleTag(), QStringLiteral("shrinkWidth"));
    QCOMPARE(w.edit->displayFormat(), QStringLiteral("h:mm")); // an empty list leaves it alone
    // Equal minimum and maximum widths pin the editor to the width of its text.
    QCOMPARE(w.edit->minimumWidth(), textWidth());
    QCOMPARE(w.edit->maximumWidth(), textWidth());

    const int shortWidth = textWidth();
    w.edit->setTime(QTime(10, 0));
    // Makes sure that "10:00" really is wider than "1:00"; otherwise an editor that did not follow
    // the text would pass as well.
    QVERIFY(textWidth() > shortWidth);
    QCOMPARE(w.edit->maximumWidth(), textWidth());
    QCOMPARE(w.edit->minimumWidth(), textWidth());

    // Another tag stops following but keeps the last fixed width.
    const int fixedWidth = textWidth();
    // Differs from the earlier tag only in the case of one letter, which is enough to make it
    // another tag.
    w.edit->setStyleTag("shrinkwidth");
    w.edit->setTime(QTime(1, 0));
    QCOMPARE(w.edit->minimumWidth(), fixedWidth);
    QCOMPARE(w.edit->maximumWidth(), fixedWidth);
}

void tst_KestTimeEdit::setTimeClamps_data()
{
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QTime>("expected");

    // The range is 08:00 to 18:00.
    QTest::newRow("inside") << QTime(12, 0, 0, 1) << QTime(12, 0, 0, 1);
    // One millisecond past the range is already pulled back to 18:00.
    QTest::newRow("later than maximum") << QTime(18, 0, 0, 1) << QTime(18, 0);
    QTest::newRow("earlier than minimum") << QTime(7, 59) << QTime(8, 0);
    // A null time is not ignored: it ends at the minimum.
    QTest::newRow("null") << QTime() << QTime(8, 0);
}

void tst_KestTimeEdit::setTimeClamps()
{
    QFETCH(QTime, time);
    QFETCH(QTime, expected);

    EditorWindow w;
    w.edit->setDisplayFormat("hh:mm:ss.zzz");
    w.edit->setMinimumTime(QTime(8, 0));
    w.edit->setMaximumTime(QTime(18, 0));
    // Inside the range and different from the expected results, so a setTime() that did nothing
    // would be noticed.
    w.edit->setTime(QTime(9, 0));
    w.edit->setTime(time);
    QCOMPARE(w.edit->time(), expected);
}

void tst_KestTimeEdit::stepBy_data()
{
    QTest::addColumn<QDateTimeEdit::Section>("section");
    // Milliseconds per step in the millisecond section. The rows for other sections leave it at 1
    // and move by a whole hour, minute or second.
    QTest::addColumn<int>("msecStep");
    QTest::addColumn<QTime>("minimum");
    QTest::addColumn<QTime>("maximum");
    QTest::addColumn<QTime>("start");
    QTest::addColumn<int>("steps");
    QTest::addColumn<QTime>("expected");

    const QTime midnight(0, 0);
    const auto hour = QDateTimeEdit::HourSection;
    QTest::newRow("hour up") << hour << 1 << midnight << EndOfDay << QTime(10, 15) << 2 << QTime(12, 15);
    // 0:30 less an hour would be 23:30 the day before; the time stops at 0:00 instead.
    QTest::newRow("hour down stops at midnight") << hour << 1 << midnight << EndOfDay << QTime(0, 30) << -1 << midnight;
    // 23:30 plus an hour is past the day, so the result is its last millisecond, not 0:30 and not
    // the unchanged start.
    QTest::newRow("hour up stops at end of day") << hour << 1 << midnight << EndOfDay << QTime(23, 30) << 1 << EndOfDay;
    QTest::newRow("hour up stops at maximum") << hour << 1 << midnight << QTime(23, 45) << QTime(23, 30) << 1 << QTime(23, 45);
    QTest::newRow("hour down stops at minimum") << hour << 1 << QTime(8, 0) << EndOfDay << QTime(8, 30) << -1 << QTime(8, 0);
    QTest::newRow("a whole day up") << hour << 1 << midnight << EndOfDay << QTime(10, 0) << 24 << EndOfDay;
    // 600 hours are 2,160,000,000 ms, just over the 2,147,483,647 that a 32-bit int holds, so the
    // arithmetic needs a wider type.
    QTest::newRow("600 hours up") << hour << 1 << midnight << EndOfDay << QTime(0, 30) << 600 << EndOfDay;
    QTest::newRow("600 hours down") << hour << 1 << midnight << EndOfDay << QTime(23, 30) << -600 << midnight;
    QTest::newRow("most hours up") << hour << 1 << midnight << EndOfDay << QTime(0, 30) << INT_MAX << EndOfDay;
    // INT_MIN has no positive counterpart in an int, so the step count cannot simply be negated.
    QTest::newRow("most hours down") << hour << 1 << midnight << EndOfDay << QTime(23, 30) << INT_MIN << midnight;
    // The step carries over: 10:58 plus 5 minutes is 11:03, so the hour changes with the minute.
    QTest::newRow("minute up") << QDateTimeEdit::MinuteSection << 1 << midnight << EndOfDay << QTime(10, 58) << 5 << QTime(11, 3);
    QTest::newRow("second down") << QDateTimeEdit::SecondSection << 1 << midnight << EndOfDay << QTime(10, 0) << -1 << QTime(9, 59, 59);
    QTest::newRow("second up stops at end of day")
        << QDateTimeEdit::SecondSection << 1 << midnight << EndOfDay << QTime(23, 59, 59, 500) << 1 << EndOfDay;
    QTest::newRow("msec step") << QDateTimeEdit::MSecSection << 10 << midnight << EndOfDay << QTime(10, 0) << 1 << QTime(10, 0, 0, 10);
    // 5 ms less a step of 10 ms would be negative, so the time stops at midnight.
    QTest::newRow("msec down stops at midnight")
        << QDateTimeEdit::MSecSection << 10 << midnight << EndOfDay << QTime(0, 0, 0, 5) << -1 << midnight;
    // A step on am/pm leaves 10:00 as it is instead of moving it by twelve hours to 22:00.
    QTest::newRow("am/pm does not move") << QDateTimeEdit::AmPmSection << 1 << midnight << EndOfDay << QTime(10, 0) << 1 << QTime(10, 0);
}

void tst_KestTimeEdit::stepBy()
{
    QFETCH(QDateTimeEdit::Section, section);
    QFETCH(int, msecStep);
    QFETCH(QTime, minimum);
    QFETCH(QTime, maximum);
    QFETCH(QTime, start);
    QFETCH(int, steps);
    QFETCH(QTime, expected);

    EditorWindow w;
    // Shows each section the rows step, because setCurrentSection() ignores a section that is not
    // displayed. The comparison below confirms that the selection took effect.
    w.edit->setDisplayFormat("hh:mm:ss.zzz ap");
    w.edit->setTimeRange(minimum, maximum);
    w.edit->setTime(start);
    w.edit->setMSecStep(msecStep);
    w.edit->setCurrentSection(section);
    QCOMPARE(w.edit->currentSection(), section);
    w.edit->stepBy(steps);
    QCOMPARE(w.edit->time(), expected);
}

void tst_KestTimeEdit::restyleWithoutValueChange_data()
{
    QTest::addColumn<bool>("step");
    // Neither case changes the time, so the new format cannot come from a value change; the step
    // or the show has to update the style itself.
    QTest::newRow("am/pm step") << true;
    QTest::newRow("show") << false;
}

void tst_KestTimeEdit::restyleWithoutValueChange()
{
    QFETCH(bool, step);

    EditorWindow w;
    // Both formats show 10:30 without loss, so the first wins. Once forced, the maximum
    // 23:59:59.999 is the reference: "h:mm ap" loses 59.999 seconds, "h:mm:ss ap" only 0.999.
    w.edit->setTime(QTime(10, 30));
    w.edit->setDisplayFormatList({"h:mm ap", "h:mm:ss ap"});
    QCOMPARE(w.edit->displayFormat(), QStringLiteral("h:mm ap"));

    // The property is read when the style is updated, not when it is set.
    w.edit->setProperty("forceMaxtimeFormat", true);
    QCOMPARE(w.edit->displayFormat(), QStringLiteral("h:mm ap"));
    if (step) {
        w.edit->setCurrentSection(QDateTimeEdit::AmPmSection);
        w.edit->stepBy(1);
    } else {
        // Keeps the focus off the editor. Gaining it would also select by the maximum and hide
        // whether showing the window does.
        w.other->setFocus();
        QVERIFY(KestTest::showAndWait(&w.window));
        QVERIFY(!w.edit->hasFocus());
    }
    QCOMPARE(w.edit->time(), QTime(10, 30));
    QCOMPARE(w.edit->displayFormat(), QStringLiteral("h:mm:ss ap"));
}

void tst_KestTimeEdit::keys_data()
{
    QTest::addColumn<QTime>("minimum");
    QTest::addColumn<QTime>("maximum");
    QTest::addColumn<QTime>("start");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expectedCursor");

    // The format is hh:mm.
    const QTime midnight(0, 0);
    const QTime t1234(12, 34);
    // Deleting puts a 0 in place of the digit, so the text keeps its length: "12:34" becomes
    // "12:30", with the cursor in front of the new 0.
    QTest::newRow("backspace refills") << midnight << EndOfDay << t1234 << 5 << int(Qt::Key_Backspace) << "12:30" << 4;
    QTest::newRow("delete refills") << midnight << EndOfDay << t1234 << 0 << int(Qt::Key_Delete) << "02:34" << 0;
    // The refill would give 02:34, which is below the minimum, so the time becomes 10:00.
    QTest::newRow("refill clamps to minimum") << QTime(10, 0) << EndOfDay << t1234 << 0 << int(Qt::Key_Delete) << "10:00" << 0;
    // The digit replaces the 2, and the cursor then skips the colon, going from 1 to 3.
    QTest::newRow("digit overwrites") << midnight << EndOfDay << t1234 << 1 << int(Qt::Key_1) << "11:34" << 3;
    QTest::newRow("last digit") << midnight << EndOfDay << t1234 << 4 << int(Qt::Key_9) << "12:39" << 5;
    // The colon cannot be overwritten. The digit is dropped, but the cursor still moves past the
    // colon.
    QTest::newRow("digit before colon") << midnight << EndOfDay << t1234 << 2 << int(Qt::Key_5) << "12:34" << 3;
    QTest::newRow("digit at end") << midnight << EndOfDay << t1234 << 5 << int(Qt::Key_7) << "12:34" << 5;
    // "92:34" is not a time, so neither text nor cursor changes.
    QTest::newRow("unparsable digit") << midnight << EndOfDay << t1234 << 0 << int(Qt::Key_9) << "12:34" << 0;
    // 12:34 is a valid time but past the maximum, so it is cut to 12:00. The cursor moves on as
    // after an accepted digit.
    QTest::newRow("overwrite clamps to maximum") << midnight << QTime(12, 0) << QTime(11, 34) << 1 << int(Qt::Key_2) << "12:00" << 3;
    QTest::newRow("other key") << midnight << EndOfDay << t1234 << 1 << int(Qt::Key_A) << "12:34" << 1;
}

void tst_KestTimeEdit::keys()
{
    QFETCH(QTime, minimum);
    QFETCH(QTime, maximum);
    QFETCH(QTime, start);
    QFETCH(int, cursor);
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(int, expectedCursor);

    EditorWindow w;
    w.edit->setDisplayFormat("hh:mm");
    w.edit->setTimeRange(minimum, maximum);
    w.edit->setTime(start);
    QVERIFY(w.focus(w.edit));
    // Set after focus(), because gaining the focus may place the cursor elsewhere.
    w.text()->setCursorPosition(cursor);

    QTest::keyClick(w.edit, Qt::Key(key));
    QCOMPARE(w.edit->text(), text);
    // The text and the stored time have to agree after each key, including when the key was
    // refused.
    QCOMPARE(w.edit->time(), QTime::fromString(text, "hh:mm"));
    QCOMPARE(w.text()->cursorPosition(), expectedCursor);
    // A selection left behind could be replaced as a whole by the next key typed.
    QVERIFY(!w.text()->hasSelectedText());
}

void tst_KestTimeEdit::enterGivesUpFocus_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("return") << int(Qt::Key_Return);
    QTest::newRow("enter") << int(Qt::Key_Enter);
}

void tst_KestTimeEdit::enterGivesUpFocus()
{
    QFETCH(int, key);

    EditorWindow w;
    w.edit->setDisplayFormat("hh:mm");
    w.edit->setTime(QTime(12, 34));
    QVERIFY(w.focus(w.edit));
    QSignalSpy entered(w.edit, &KestTimeEdit::EnterPressed);

    QTest::keyClick(w.edit, Qt::Key(key));
    QCOMPARE(entered.count(), 1);
    QVERIFY(!w.edit->hasFocus());
    // Giving up the focus through Enter restores the policy just as a move to another widget does.
    QCOMPARE(w.edit->focusPolicy(), Qt::StrongFocus);
    QCOMPARE(w.edit->time(), QTime(12, 34));
}

void tst_KestTimeEdit::wheelNeedsFocus()
{
    QScrollArea area;
    auto *content = new QWidget;
    // Much taller than the 200 px area, so the bar has room to move when the editor lets the wheel
    // through.
    content->resize(250, 2000);
    auto *edit = new KestTimeEdit(content);
    edit->setDisplayFormat("hh:mm");
    edit->setTime(QTime(12, 34));
    edit->move(10, 10);
    area.setWidget(content);
    area.resize(300, 200);
    area.show();
    area.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&area));
    // Keeps the focus off the editor for the first half of the test.
    area.setFocus();
    QTRY_VERIFY(area.hasFocus());
    QScrollBar *bar = area.verticalScrollBar();
    QCOMPARE(bar->value(), 0);

    const QPoint centre = edit->mapToGlobal(edit->rect().center());
    QWidget *underPointer = QApplication::widgetAt(centre);
    // Confirms that the pointer position meets the editor or its inner line edit, not something
    // lying above it.
    QVERIFY(underPointer == edit || edit->isAncestorOf(underPointer));
    KestTest::wheel(edit, -120);
    QCOMPARE(edit->time(), QTime(12, 34));
    QVERIFY(!edit->hasFocus());
    // The bar started at 0, so a larger value shows that the unused wheel event reached the scroll
    // area.
    QVERIFY(bar->value() > 0);

    // Brings the editor back into view for the click.
    bar->setValue(0);
    // A point near the left edge lies on the hours, so the notch up below turns 12:34 into 13:34.
    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, QPoint(5, edit->height() / 2));
    QTRY_VERIFY(edit->hasFocus());
    QCOMPARE(edit->focusPolicy(), Qt::WheelFocus);
    KestTest::wheel(edit, QPoint(5, edit->height() / 2), 120);
    QCOMPARE(edit->time(), QTime(13, 34));
    QCOMPARE(bar->value(), 0);
}

void tst_KestTimeEdit::hundredFormats()
{
    // 99 formats that lose the seconds, each with its own label, and one that shows them.
    QStringList formats;
    // The quoted number makes the formats distinct while each still shows only hours and minutes.
    for (int i = 0; i < 99; ++i)
        formats.append(QStringLiteral("h:mm '%1'").arg(i));
    const QString exact = QStringLiteral("h:mm:ss 'last'");
    formats.append(exact);

    EditorWindow w;
    w.edit->setTime(QTime(1, 2, 3));
    w.edit->setDisplayFormatList(formats);
    QCOMPARE(w.edit->getDisplayFormatList().size(), 100);
    QCOMPARE(w.edit->displayFormat(), exact);

    QVERIFY(w.focus(w.edit));
    // The maximum is now the reference. "h:mm" loses 59.999 seconds of it and the last format
    // 0.999, so the choice stays the same.
    QCOMPARE(w.edit->displayFormat(), exact);
    w.edit->setCurrentSection(QDateTimeEdit::SecondSection);
    // 1:02:03 plus 58 seconds carries into the minute: 1:03:01. The Up key below adds one more
    // second in the same section.
    w.edit->stepBy(58);
    QCOMPARE(w.edit->time(), QTime(1, 3, 1));
    QTest::keyClick(w.edit, Qt::Key_Up);
    QCOMPARE(w.edit->time(), QTime(1, 3, 2));

    // 4:05:00 has no seconds to lose, so without the focus all 100 formats are exact and the first
    // one wins, with its label 0.
    w.edit->setTime(QTime(4, 5));
    QVERIFY(w.focus(w.other));
    QCOMPARE(w.edit->displayFormat(), formats.first());
    QCOMPARE(w.edit->text(), QStringLiteral("4:05 0"));
}

QTEST_MAIN(tst_KestTimeEdit)
#include "tst_kesttimeedit.moc"
