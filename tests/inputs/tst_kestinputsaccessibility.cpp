/*
 * Puts a label, a line edit and a combo box into an active window and checks what a screen reader
 * would get from their accessible interfaces: role, name, value, states, text offsets and events.
 * The widgets may draw text that is elided or enclosed in directional marks, while the interface
 * has to report the full text without them, so drawn and announced text are compared. Each test
 * builds its widgets in a Window, waits for activation and then queries the interface or the
 * recorded events. Accessibility is switched on once before the tests, and event recorders start
 * only after the window is shown, which keeps set-up events out.
 */
#include <KestComboBox.h>
#include <KestLabel.h>
#include <KestLineEdit.h>

#include "kestaccessibility.h"
#include "kestdirectionalmarktext.h"
#include "kestkeys.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyleFactory>
#include <QTest>
#include <QVBoxLayout>

using KestTest::accessible;

namespace {

// 43 characters: too long for the 80 to 120 pixel widths used below, but expected to fit into 400.
const QString LongText = QStringLiteral("The quick brown fox jumps over the lazy dog");

// Owns the top-level widget of one test. Widgets created with it as parent are deleted when the
// struct goes out of scope, so the tests never delete them.
struct Window
{
    // Returns false if the window does not become active before the wait times out. Keyboard focus
    // needs an active window, so callers wrap this in QVERIFY and stop there on failure.
    bool show()
    {
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }
    QWidget window;
};

// Gives an empty string both when nothing has the focus and when the focused widget has no object
// name, so widgets expected to take the focus must be named.
QString focusName()
{
    QWidget *focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QString();
}

// True as soon as one line holds either mark; an empty list gives false.
bool hasMarks(const QStringList &lines)
{
    for (const QString &line : lines) {
        if (line.contains(KestTest::LRE) || line.contains(KestTest::PDF))
            return true;
    }
    return false;
}

// The leftmost column of the rendering in which any pixel differs from the background.
int firstInkColumn(QWidget *widget)
{
    const QImage image = widget->grab().toImage();
    // The top right pixel serves as the background sample, so the text must not reach that corner.
    // A rendering in a single colour ends in -1.
    const QRgb background = image.pixel(image.width() - 1, 0);
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (image.pixel(x, y) != background)
                return x;
        }
    }
    return -1;
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills a table, and the slot
// without that ending runs once per row, reading columns with QFETCH or comparing against them
// with QTEST.
class tst_KestInputsAccessibility : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void label_data();
    void label();
    void labelOffsets_data();
    void labelOffsets();
    void labelEvents();
    void lineEdit_data();
    void lineEdit();
    void lineEditCursor();
    void lineEditEvents();
    void comboBox_data();
    void comboBox();
    void customPopupKeys_data();
    void customPopupKeys();
};

void tst_KestInputsAccessibility::initTestCase()
{
    // A fixed style keeps metrics and focus behaviour from depending on the desktop's own style.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // A failure here keeps all the other tests from running, as they depend on active
    // accessibility.
    QVERIFY(KestTest::activateAccessibility());
}

// The name falls back to the label's text when no accessible name is set; the value stays the full
// text in either case, even at 80 pixels, where only part of it is drawn.
void tst_KestInputsAccessibility::label_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("accessibleName");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");

    QTest::newRow("fits") << "Hello" << 200 << QString() << "Hello" << "Hello";
    QTest::newRow("elided, read whole") << LongText << 80 << QString() << LongText << LongText;
    QTest::newRow("accessible name wins") << LongText << 80 << "Title" << "Title" << LongText;
    QTest::newRow("empty") << "" << 80 << QString() << "" << "";
}

void tst_KestInputsAccessibility::label()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(QString, accessibleName);

    Window w;
    auto *label = new KestLabel(&w.window);
    label->setOriginalText(text);
    label->setAccessibleName(accessibleName);
    label->resize(width, 24);
    QVERIFY(w.show());

    QAccessibleInterface *iface = accessible(label);
    QCOMPARE(iface->role(), QAccessible::StaticText);
    QTEST(iface->text(QAccessible::Name), "name");
    QTEST(iface->text(QAccessible::Value), "value");
    QAccessibleTextInterface *textIface = iface->textInterface();
    QVERIFY(textIface);
    // The count leaves out marks and elision: 43 for the long text, even though fewer characters
    // are drawn.
    QCOMPARE(textIface->characterCount(), text.size());
    QCOMPARE(textIface->text(0, text.size()), text);
    // In the empty row the range 0 to 1 reaches past the end and must give an empty string.
    QCOMPARE(textIface->text(0, 1), text.left(1));
}

void tst_KestInputsAccessibility::labelOffsets_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<Qt::TextElideMode>("mode");

    QTest::newRow("whole") << 400 << Qt::ElideRight;
    QTest::newRow("elided right") << 120 << Qt::ElideRight;
    QTest::newRow("elided left") << 120 << Qt::ElideLeft;
    QTest::newRow("elided middle") << 120 << Qt::ElideMiddle;
}

void tst_KestInputsAccessibility::labelOffsets()
{
    QFETCH(int, width);
    QFETCH(Qt::TextElideMode, mode);

    Window w;
    auto *label = new KestLabel(&w.window);
    // A new mode alone does not redraw the text, so it is set before the size and text that are to
    // use it.
    label->setElideMode(mode);
    label->resize(width, 24);
    label->setOriginalText(LongText);
    QVERIFY(w.show());
    QAccessibleTextInterface *text = accessible(label)->textInterface();
    const bool elided = label->text().contains(QChar(0x2026));
    // Guards the rows themselves: 400 pixels must show everything and 120 must cut, or the checks
    // below would test the wrong case.
    QCOMPARE(elided, width < 400);

    // The first character drawn is the first the reader announces, not a mark.
    const QRect first = text->characterRect(mode == Qt::ElideLeft && elided ? LongText.size() - 1 : 0);
    QVERIFY(first.isValid());
    const int ink = firstInkColumn(label);
    // Skipped for left elision, where the leftmost ink belongs to the ellipsis and not to the
    // character measured above.
    if (mode != Qt::ElideLeft || !elided) {
        // characterRect() answers in screen coordinates, while the ink column is counted from the
        // label's left edge.
        const QRect local(label->mapFromGlobal(first.topLeft()), first.size());
        QVERIFY2(ink >= local.left() && ink <= local.right(), qPrintable(QStringLiteral("ink at %1, character at %2..%3")
                                                                              .arg(ink).arg(local.left()).arg(local.right())));
    }
    // Each character shown is found at its own place; a cut one leads to the ellipsis.
    int shown = 0;
    // Round trip for each offset: take the character's rectangle, then ask which offset lies at
    // its centre. A drawn character returns its own offset. A cut one still has a valid rectangle,
    // but may return another offset within the text.
    for (int i = 0; i < LongText.size(); ++i) {
        const QRect rect = text->characterRect(i);
        QVERIFY(rect.isValid());
        const int back = text->offsetAtPoint(rect.center());
        if (back == i)
            ++shown;
        else
            QVERIFY2(elided && back >= 0 && back < LongText.size(), qPrintable(QString::number(i)));
    }
    // The ellipsis stands for the first character it cuts.
    const int visible = label->text().size() - label->text().count(KestTest::LRE) - label->text().count(KestTest::PDF);
    QCOMPARE(shown, visible);
    // A point beyond the right edge hits no character.
    QCOMPARE(text->offsetAtPoint(label->mapToGlobal(QPoint(width + 50, 5))), -1);
}

void tst_KestInputsAccessibility::labelEvents()
{
    Window w;
    auto *label = new KestLabel(&w.window);
    label->setObjectName(QStringLiteral("label"));
    label->resize(80, 24);
    QVERIFY(w.show());
    // Created after show(), so that only the changes made below are recorded.
    KestTest::AccessibleEvents recorded({QAccessible::TextUpdated, QAccessible::NameChanged});

    label->setOriginalText(LongText);
    QVERIFY(!hasMarks(recorded.lines()));
    // The event carries the old and the new text in full. "KestLabel" is the text a new label
    // starts with, and the new text is complete although 80 pixels cannot show it.
    QVERIFY(recorded.lines().contains(QStringLiteral("TextUpdated label -\"KestLabel\" +\"%1\"").arg(LongText)));
    QCOMPARE(accessible(label)->text(QAccessible::Name), LongText);

    // A new width re-elides: the reader's text stays, so no text update.
    recorded.clear();
    label->resize(120, 24);
    QVERIFY(!recorded.lines().join(QLatin1Char('\n')).contains(QStringLiteral("TextUpdated")));
    recorded.clear();
    // Setting the same text again must stay silent: a reader would otherwise repeat it.
    label->setOriginalText(LongText);
    QCOMPARE(recorded.lines(), QStringList());
}

// The name comes from the buddy label if there is one, then from the placeholder, and is otherwise
// empty; the text itself never becomes the name. The ampersand in "&Path" marks a shortcut and is
// dropped. The placeholder counts even while it is hidden behind text.
void tst_KestInputsAccessibility::lineEdit_data()
{
    QTest::addColumn<bool>("focused");
    QTest::addColumn<QString>("placeholder");
    QTest::addColumn<QString>("buddyText");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("states");

    QTest::newRow("elided without focus") << false << QString() << QString() << "" << LongText
                                          << QStringList{"focusable", "editable"};
    QTest::newRow("named by its placeholder") << false << "Search" << QString() << "Search" << LongText
                                              << QStringList{"focusable", "editable"};
    QTest::newRow("named by its label") << false << "Search" << "&Path" << "Path" << LongText
                                        << QStringList{"focusable", "editable"};
    QTest::newRow("focused, typing") << true << QString() << QString() << "" << LongText + "!"
                                     << QStringList{"focusable", "focused", "editable"};
}

void tst_KestInputsAccessibility::lineEdit()
{
    QFETCH(bool, focused);
    QFETCH(QString, placeholder);
    QFETCH(QString, buddyText);

    Window w;
    auto *edit = new KestLineEdit(&w.window);
    edit->setObjectName(QStringLiteral("edit"));
    edit->setPlaceholderText(placeholder);
    if (!buddyText.isEmpty())
        (new QLabel(buddyText, &w.window))->setBuddy(edit);
    edit->resize(100, 26);
    edit->setOriginalText(LongText);
    auto *other = new QLineEdit(&w.window);
    other->move(0, 40);
    QVERIFY(w.show());
    // Activating the window may already have focused the edit. Moving the focus away gives the
    // unfocused rows their elided state and lets the focused row start from a real focus change.
    other->setFocus();
    if (focused) {
        edit->setFocus();
        // Puts the cursor behind the last character without selecting, so the typed "!" is
        // appended and replaces nothing.
        edit->end(false);
        QTest::keyClick(edit, Qt::Key_Exclam, Qt::ShiftModifier);
    } else {
        // Without an ellipsis on screen, the full value checked below would prove nothing about
        // elision.
        QVERIFY(edit->text().contains(QChar(0x2026)));
    }

    QAccessibleInterface *iface = accessible(edit);
    QCOMPARE(iface->role(), QAccessible::EditableText);
    QTEST(iface->text(QAccessible::Name), "name");
    QTEST(iface->text(QAccessible::Value), "value");
    // The whole list is compared, so an extra state fails as much as a missing one.
    QTEST(KestTest::stateNames(iface->state()), "states");
    QFETCH(QString, value);
    QAccessibleTextInterface *text = iface->textInterface();
    QCOMPARE(text->characterCount(), value.size());
    QCOMPARE(text->text(0, value.size()), value);
    // The first character shown is at offset 0; the one under the pointer there reads back as 0.
    QCOMPARE(text->offsetAtPoint(text->characterRect(0).center()), 0);
}

void tst_KestInputsAccessibility::lineEditCursor()
{
    Window w;
    auto *edit = new KestLineEdit(&w.window);
    // Wide enough for the six letters, so elision plays no part in the offsets.
    edit->resize(400, 26);
    edit->setOriginalText(QStringLiteral("abcdef"));
    QVERIFY(w.show());
    edit->setFocus();
    QAccessibleTextInterface *text = accessible(edit)->textInterface();

    // The field holds the text between marks: offsets here count the text alone.
    text->setCursorPosition(2);
    QCOMPARE(text->cursorPosition(), 2);
    // The field's own position also counts the marks: with one mark in front, offset 2 becomes
    // position 3. Comparing the character found there keeps the check free of that shift.
    QCOMPARE(edit->text().mid(edit->cursorPosition(), 1), QStringLiteral("c"));
    // The end is exclusive: 1 to 4 covers offsets 1, 2 and 3, which are "bcd".
    text->setSelection(0, 1, 4);
    QCOMPARE(edit->selectedText(), QStringLiteral("bcd"));
    // Neither -1 is a valid result, so a selection() call that leaves them untouched fails.
    int start = -1;
    int end = -1;
    text->selection(0, &start, &end);
    QCOMPARE(start, 1);
    QCOMPARE(end, 4);
    QCOMPARE(text->selectionCount(), 1);
    text->removeSelection(0);
    QCOMPARE(text->selectionCount(), 0);
    // Offset 6 is the place behind the last letter. It is a valid cursor position and must read
    // back unchanged, not moved by the closing mark.
    text->setCursorPosition(6);
    QCOMPARE(text->cursorPosition(), 6);
}

void tst_KestInputsAccessibility::lineEditEvents()
{
    Window w;
    auto *edit = new KestLineEdit(&w.window);
    edit->setObjectName(QStringLiteral("edit"));
    auto *other = new QLineEdit(&w.window);
    other->move(0, 40);
    edit->resize(100, 26);
    QVERIFY(w.show());
    KestTest::AccessibleEvents recorded({QAccessible::ValueChanged});

    edit->setOriginalText(LongText);
    // Comparing the whole list also proves that the change is announced exactly once, with the
    // full text.
    QCOMPARE(recorded.lines(), QStringList{QStringLiteral("ValueChanged edit %1").arg(LongText)});

    // Typing and leaving the field commits the typed text.
    recorded.clear();
    edit->setFocus();
    edit->end(false);
    // Six keystrokes, yet the list below holds one event: single keys raise none, and the value is
    // announced once the focus has moved to the other field.
    QTest::keyClicks(edit, QStringLiteral(" again"));
    other->setFocus();
    QCOMPARE(recorded.lines(), QStringList{QStringLiteral("ValueChanged edit %1 again").arg(LongText)});
    QCOMPARE(accessible(edit)->text(QAccessible::Value), LongText + QStringLiteral(" again"));
}

// The display text replaces the current item in both name and value. An accessible name then
// replaces the name alone.
void tst_KestInputsAccessibility::comboBox_data()
{
    QTest::addColumn<QString>("displayText");
    QTest::addColumn<QString>("accessibleName");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");

    QTest::newRow("current item") << QString() << QString() << "second" << "second";
    QTest::newRow("display text") << "Fixed" << QString() << "Fixed" << "Fixed";
    QTest::newRow("accessible name wins") << "Fixed" << "Mode" << "Mode" << "Fixed";
}

void tst_KestInputsAccessibility::comboBox()
{
    QFETCH(QString, displayText);
    QFETCH(QString, accessibleName);

    Window w;
    auto *combo = new KestComboBox(&w.window);
    combo->addItems({"first", "second"});
    // Index 1 is chosen because a combo box that ignored it would report "first".
    combo->setCurrentIndex(1);
    combo->setDisplayText(displayText);
    combo->setAccessibleName(accessibleName);
    QVERIFY(w.show());

    QAccessibleInterface *iface = accessible(combo);
    QCOMPARE(iface->role(), QAccessible::ComboBox);
    QTEST(iface->text(QAccessible::Name), "name");
    QTEST(iface->text(QAccessible::Value), "value");
    // "focused" is expected without a setFocus() call: the combo is the window's only focusable
    // child, so activation gives it the focus.
    QCOMPARE(KestTest::stateNames(iface->state()), (QStringList{"focusable", "focused", "hasPopup", "expandable"}));
    QCOMPARE(iface->childCount(), 1);
    QCOMPARE(iface->child(0)->object(), combo->view());

    // Declared after the window, so it is destroyed first, while the combo still exists.
    QWidget popup(nullptr, Qt::Popup);
    combo->setCustomPopup(&popup);
    // The same interface object is asked again: its child must follow the change of pop-up and not
    // stay with the built-in view.
    QCOMPARE(iface->child(0)->object(), &popup);
    // Press works as a toggle: the first opens the pop-up, the second closes it, and the expanded
    // state follows both times.
    iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(popup.isVisible());
    QVERIFY(iface->state().expanded);
    iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(!popup.isVisible());
    QVERIFY(!iface->state().expanded);
}

void tst_KestInputsAccessibility::customPopupKeys_data()
{
    QTest::addColumn<Qt::WindowType>("windowType");
    QTest::addColumn<bool>("withField");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("open");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QStringList>("events");

    const QStringList opened = {"StateChanged combo expanded"};
    // A recorded line names the state that changed, not its new value, so opening and closing give
    // the same text twice.
    const QStringList openedAndClosed = {"StateChanged combo expanded", "StateChanged combo expanded"};
    QTest::newRow("alt+down opens, field focused") << Qt::Popup << true << "Alt+Down" << true << "field" << opened;
    QTest::newRow("F4 opens") << Qt::Popup << true << "F4" << true << "field" << opened;
    QTest::newRow("the pop-up itself without a field") << Qt::Popup << false << "Alt+Down" << true << "popup" << opened;
    QTest::newRow("a tool window is activated") << Qt::Tool << true << "Alt+Down" << true << "field" << opened;
    QTest::newRow("escape closes a popup") << Qt::Popup << true << "Alt+Down, Esc" << false << "combo"
                                           << openedAndClosed;
}

void tst_KestInputsAccessibility::customPopupKeys()
{
    QFETCH(Qt::WindowType, windowType);
    QFETCH(bool, withField);
    QFETCH(QString, keys);

    Window w;
    auto *combo = new KestComboBox(&w.window);
    combo->setObjectName(QStringLiteral("combo"));
    combo->addItem(QStringLiteral("item"));
    combo->move(20, 300);
    w.window.resize(200, 340);
    QWidget popup(nullptr, windowType);
    popup.setObjectName(QStringLiteral("popup"));
    popup.resize(120, 60);
    if (withField) {
        auto *layout = new QVBoxLayout(&popup);
        // Created without a parent; adding it to the layout makes it a child of the pop-up, which
        // then deletes it.
        auto *field = new QLineEdit;
        field->setObjectName(QStringLiteral("field"));
        layout->addWidget(field);
    }
    combo->setCustomPopup(&popup);
    QVERIFY(w.show());
    combo->setFocus();
    // Started after the combo has the focus, so only changes caused by the keys are recorded.
    KestTest::AccessibleEvents recorded({QAccessible::StateChanged});

    QVERIFY(KestTest::typeKeys(keys));
    QFETCH(QString, focus);
    QTEST(popup.isVisible(), "open");
    // Retried for a while because activating another window, as in the tool window row, can
    // complete later than the key press.
    QTRY_COMPARE(focusName(), focus);
    // The state is stored as a bit field; the cast gives QTEST the same type as the bool column.
    QTEST(bool(accessible(combo)->state().expanded), "open");
    // Focus changes can raise StateChanged as well, so only lines about the expanded state are
    // compared.
    QTEST(recorded.lines().filter(QStringLiteral("expanded")), "events");
}

// The class with Q_OBJECT is defined in this source file, so the generated moc code has to be
// included after it; without it the program would not link.
QTEST_MAIN(tst_KestInputsAccessibility)
#include "tst_kestinputsaccessibility.moc"
