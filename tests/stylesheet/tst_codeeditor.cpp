/*
 * Drives the code editor of the style sheet window with simulated keys and clicks, and compares
 * its text, selection, gutter pixels and search dialog with expected values. Each test builds its
 * own Fixture, so no editor state passes from one to the next. A function ending in _data fills a
 * table, and QTest then runs its partner once per row. For the key tests addKeyColumns() lays down
 * the columns that pressKey() fetches, so the two must stay in step.
 */
#include <KestRuntimeStylesheetEditor.h>

#include "kesttest.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QVBoxLayout>

// The code editor is internal: it is reached as the style sheet editor window's
// QPlainTextEdit and driven through keys, as a user drives it.
namespace {

// Members are initialised in declaration order, so window has to stay declared before editor,
// which is looked up in it. The window owns the editor, so the pointer is valid as long as the
// Fixture lives.
struct Fixture
{
    Fixture()
        : editor(window.findChild<QPlainTextEdit *>())
    {
    }

    // Probes the point one pixel inside the top left corner of the contents area. The result
    // counts only when it is a direct child of the editor and not its viewport; otherwise null
    // comes back, which callers check before use.
    QWidget *gutter() const
    {
        const QRect contents = editor->contentsRect();
        QWidget *found = editor->childAt(contents.left() + 1, contents.top() + 1);
        return found && found->parentWidget() == editor && found != editor->viewport() ? found : nullptr;
    }

    // Measured from contentsRect(), so the frame around the editor does not count.
    int textAreaLeft() const
    {
        return editor->viewport()->geometry().left() - editor->contentsRect().left();
    }

    // Null until the editor has made its search dialog, which is a child of the editor. A closed
    // dialog is still found, since hiding keeps the object.
    QDialog *findWindow() const
    {
        return editor->findChild<QDialog *>();
    }

    KestRuntimeStylesheetEditor window;
    QPlainTextEdit *editor;
};

// No newline follows the last number, so count lines give count text blocks: lines(3) is
// "1\n2\n3". A count of 0 gives an empty string, which a document still holds as one empty block.
QString lines(int count)
{
    QStringList list;
    for (int i = 1; i <= count; ++i)
        list << QString::number(i);
    return list.join(QLatin1Char('\n'));
}

// The anchor may lie after the position, which gives a backward selection.
void select(QPlainTextEdit *editor, int anchor, int position)
{
    QTextCursor cursor = editor->textCursor();
    cursor.setPosition(anchor);
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    editor->setTextCursor(cursor);
}

// The key tables' common columns: a text, a selection in it and a key pressed on it.
void addKeyColumns()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
}

// Works only in a test whose table was laid out with addKeyColumns(). setPlainText() clears the
// undo history, so the key's own change is all that an undo can take back afterwards.
void pressKey(QPlainTextEdit *editor)
{
    QFETCH(QString, text);
    QFETCH(int, anchor);
    QFETCH(int, position);
    QFETCH(int, key);
    QFETCH(int, modifiers);

    editor->setPlainText(text);
    select(editor, anchor, position);
    QTest::keyClick(editor, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
}

int advanceOfM(const QWidget *widget)
{
    return widget->fontMetrics().horizontalAdvance(QLatin1Char('M'));
}

} // namespace

class tst_CodeEditor : public QObject
{
    Q_OBJECT

private slots:
    void gutterWidth_data();
    void gutterWidth();
    void gutterNumbers_data();
    void gutterNumbers();
    void tabStop();
    void keys_data();
    void keys();
    void keysLeftToBaseEditor_data();
    void keysLeftToBaseEditor();
    void findWindow();
    void findWindowPlacement();
    void find_data();
    void find();
    void hidingClosesFindWindow();
};

void tst_CodeEditor::gutterWidth_data()
{
    QTest::addColumn<int>("lineCount");
    QTest::addColumn<int>("digitsBefore");
    QTest::addColumn<int>("digitsAfter"); // after one more line is typed

    QTest::newRow("empty") << 0 << 1 << 1;
    QTest::newRow("9 to 10") << 9 << 1 << 2;
    QTest::newRow("99 to 100") << 99 << 2 << 3;
}

void tst_CodeEditor::gutterWidth()
{
    QFETCH(int, lineCount);
    QFETCH(int, digitsBefore);
    QFETCH(int, digitsAfter);

    Fixture f;
    f.editor->setPlainText(lines(lineCount));
    QVERIFY(KestTest::showAndWait(&f.window));
    QWidget *gutter = f.gutter();
    QVERIFY(gutter);
    const int m = advanceOfM(f.editor);

    // The gutter takes 6 px plus one M width per digit of the highest line number: 9 lines need 6
    // + m, and 10 lines, after the Return below, need 6 + 2m. The text area starts exactly where
    // the gutter ends.
    QCOMPARE(f.textAreaLeft(), 6 + digitsBefore * m);
    QCOMPARE(gutter->width(), 6 + digitsBefore * m);
    QCOMPARE(gutter->height(), f.editor->contentsRect().height());

    f.editor->moveCursor(QTextCursor::End);
    QTest::keyClick(f.editor, Qt::Key_Return);
    QCOMPARE(f.textAreaLeft(), 6 + digitsAfter * m);
    QCOMPARE(gutter->width(), 6 + digitsAfter * m);
}

void tst_CodeEditor::gutterNumbers_data()
{
    QTest::addColumn<int>("lineCount");
    QTest::addColumn<int>("scrollTo");

    QTest::newRow("empty") << 0 << 0;
    QTest::newRow("three lines") << 3 << 0;
    // Puts block 149 on top, so the first number expected is 150.
    QTest::newRow("scrolled") << 200 << 149;
}

void tst_CodeEditor::gutterNumbers()
{
    QFETCH(int, lineCount);
    QFETCH(int, scrollTo);

    Fixture f;
    // Inside a comment the numbers make a valid sheet, so no line carries an error mark.
    const QString text = lines(lineCount);
    // The comment marks join the first and last lines, so the line count stays as it is.
    f.editor->setPlainText(text.isEmpty() ? text : QStringLiteral("/*") + text + QStringLiteral("*/"));
    QVERIFY(KestTest::showAndWait(&f.window));
    // QPlainTextEdit scrolls by lines and none of these short lines wraps, so the scroll value is
    // also the number of the top block, counted from 0.
    f.editor->verticalScrollBar()->setValue(scrollTo);
    QWidget *gutter = f.gutter();
    QVERIFY(gutter);

    const QImage shown = gutter->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const int rowHeight = f.editor->fontMetrics().height();
    int line = scrollTo;
    int top = 0;
    for (; line < f.editor->blockCount(); ++line) {
        top = f.editor->cursorRect(QTextCursor(f.editor->document()->findBlockByNumber(line))).top();
        // A row cut off by the lower edge cannot be compared whole, so the walk ends at the first
        // one.
        if (top + rowHeight > gutter->height())
            break;
        // The number as the user should read it: black, right-aligned 3 px short of the edge.
        QImage expected(gutter->width(), rowHeight, QImage::Format_RGB32);
        // At 96 dpi this is 96 / 0.0254 = 3779.5, rounded to 3780 dots per metre.
        expected.setDotsPerMeterX(qRound(gutter->logicalDpiX() / 0.0254)); // the font's size in pixels
        expected.setDotsPerMeterY(qRound(gutter->logicalDpiY() / 0.0254));
        expected.fill(QColor(Qt::lightGray));
        {
            // The inner block ends the painter before the image is compared.
            QPainter painter(&expected);
            painter.setFont(gutter->font());
            painter.setPen(Qt::black);
            painter.drawText(0, 0, gutter->width() - 3, rowHeight, Qt::AlignRight, QString::number(line + 1));
        }
        QCOMPARE(shown.copy(0, top, gutter->width(), rowHeight), expected);
        // Moves to the first pixel below this row, so that after the last line top is where the
        // empty area begins.
        top += rowHeight;
    }
    // Leaving the loop early means that the text runs past the gutter's bottom, so there is no
    // empty area to look at.
    if (line < f.editor->blockCount())
        return;
    // Nothing but background below the last line.
    for (int y = top; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x)
            QCOMPARE(shown.pixelColor(x, y), QColor(Qt::lightGray));
    }
}

void tst_CodeEditor::tabStop()
{
    Fixture f;
    QCOMPARE(f.editor->tabStopDistance(), qreal(8 * advanceOfM(f.editor)));
}

void tst_CodeEditor::keys_data()
{
    addKeyColumns();
    QTest::addColumn<QString>("expectedText");
    QTest::addColumn<int>("expectedAnchor");
    QTest::addColumn<int>("expectedPosition");

    // QTest checks a cell's type against its column, so the enumerators are held as ints; ctrl |
    // shift further down then stays an int too.
    const int tab = Qt::Key_Tab;
    const int none = Qt::NoModifier;
    const int shift = Qt::ShiftModifier;
    const int ctrl = Qt::ControlModifier;

    // The tab goes to the start of the line and not to the cursor, and the selection grows to the
    // whole line: "\tab: c;" is 7 characters, so it runs from 0 to 7.
    QTest::newRow("tab inside one line") << "ab: c;\nd: e;" << 1 << 3 << tab << none
                                         << "\tab: c;\nd: e;" << 0 << 7;
    // A backward selection comes back forward: anchor 4 and position 1 become 0 and 7.
    QTest::newRow("tab backward selection") << "ab\ncd" << 4 << 1 << tab << none
                                            << "\tab\n\tcd" << 0 << 7;
    // Neither the line of white space nor the empty one is indented, so only two tabs are added
    // and the end moves from 7 to 9.
    QTest::newRow("tab skips blank lines") << "a\n \t\n\nb" << 0 << 7 << tab << none
                                           << "\ta\n \t\n\n\tb" << 0 << 9;
    // Position 5 is the end of l2 and 12 the start of l5. No character of those two lines is
    // selected, so only l3 and l4 are indented and the new selection covers just them, 6 to 13.
    QTest::newRow("tab line end to line start") << "l1\nl2\nl3\nl4\nl5" << 5 << 12 << tab << none
                                                << "l1\nl2\n\tl3\n\tl4\nl5" << 6 << 13;
    QTest::newRow("tab whole document") << "a\nb" << 0 << 3 << tab << none << "\ta\n\tb" << 0 << 5;
    // Leading spaces stay, and of two tabs only one goes. The selection ends at 11, the start of
    // d, so that line is left out and the new end is 8, after c.
    QTest::newRow("shift+tab one tab per line") << "\ta\n  b\n\t\tc\nd" << 0 << 11 << tab << shift
                                                << "a\n  b\n\tc\nd" << 0 << 8;
    // Qt commonly reports Shift+Tab as a key of its own, Key_Backtab, so both forms have to work.
    QTest::newRow("backtab") << "\ta\n\tb" << 1 << 4 << int(Qt::Key_Backtab) << shift
                             << "a\nb" << 0 << 3;
    // A few lines of a longer text are read one by one rather than from a copy of it.
    const QString rest = QString(QStringLiteral("\nfiller")).repeated(10);
    QTest::newRow("tab few lines of many") << "a\n \t\nb" + rest << 0 << 6 << tab << none
                                           << "\ta\n \t\n\tb" + rest << 0 << 8;
    QTest::newRow("shift+tab few lines of many") << "\ta\n  b\n\t\tc" + rest << 1 << 9 << tab << shift
                                                 << "a\n  b\n\tc" + rest << 0 << 8;
    // The text stays as it is, yet the selection still widens to the whole line, 0 to 3.
    QTest::newRow("shift+tab nothing to remove") << "  a\nb" << 1 << 2 << tab << shift
                                                 << "  a\nb" << 0 << 3;
    QTest::newRow("comment wraps") << "x a: b; y" << 2 << 7 << int(Qt::Key_Slash) << ctrl
                                   << "x /*a: b;*/ y" << 2 << 11;
    // With both marks inside the selection they are removed; the 9 selected characters shrink to
    // 5, so the selection ends up as 2 to 7.
    QTest::newRow("comment unwraps") << "x /*a: b;*/ y" << 11 << 2 << int(Qt::Key_Slash) << ctrl
                                     << "x a: b; y" << 2 << 7;
    QTest::newRow("comment with other modifiers") << "a" << 0 << 1 << int(Qt::Key_Slash) << (ctrl | shift)
                                                  << "/*a*/" << 0 << 5;
    // An opening mark without a closing one does not count as a comment, so the text is wrapped
    // once more.
    QTest::newRow("comment head only") << "/*a" << 0 << 3 << int(Qt::Key_Slash) << ctrl
                                       << "/*/*a*/" << 0 << 7;
    // Four characters are the shortest text that holds both marks. Nothing is left between them,
    // so the selection collapses at 1.
    QTest::newRow("comment markers only") << "x/**/y" << 1 << 5 << int(Qt::Key_Slash) << ctrl
                                          << "xy" << 1 << 1;
    QTest::newRow("comment overlapping markers") << "x/*/y" << 1 << 4 << int(Qt::Key_Slash) << ctrl
                                                 << "x/*/*/*/y" << 1 << 8;
    QTest::newRow("comment across lines") << "a\nb" << 0 << 3 << int(Qt::Key_Slash) << ctrl
                                          << "/*a\nb*/" << 0 << 7;
}

void tst_CodeEditor::keys()
{
    QFETCH(QString, text);
    QFETCH(QString, expectedText);
    QFETCH(int, expectedAnchor);
    QFETCH(int, expectedPosition);

    Fixture f;
    pressKey(f.editor);

    QCOMPARE(f.editor->toPlainText(), expectedText);
    QCOMPARE(f.editor->textCursor().anchor(), expectedAnchor);
    QCOMPARE(f.editor->textCursor().position(), expectedPosition);

    // One undo step takes the whole change back.
    QTest::keySequence(f.editor, QKeySequence::Undo);
    QCOMPARE(f.editor->toPlainText(), text);
}

void tst_CodeEditor::keysLeftToBaseEditor_data()
{
    addKeyColumns();

    QTest::newRow("tab without selection") << "ab" << 1 << 1 << int(Qt::Key_Tab) << int(Qt::NoModifier);
    // The selection holds nothing but a newline, so there is no line with a selected character to
    // indent.
    QTest::newRow("tab on a line break only") << "ab\ncd" << 2 << 3 << int(Qt::Key_Tab) << int(Qt::NoModifier);
    QTest::newRow("tab on an empty line's break") << "a\n\nb" << 2 << 3 << int(Qt::Key_Tab) << int(Qt::NoModifier);
    QTest::newRow("shift+tab without selection") << "\tab" << 2 << 2 << int(Qt::Key_Tab) << int(Qt::ShiftModifier);
    QTest::newRow("ctrl+/ without selection") << "ab" << 1 << 1 << int(Qt::Key_Slash) << int(Qt::ControlModifier);
    QTest::newRow("slash on a selection") << "ab" << 0 << 2 << int(Qt::Key_Slash) << int(Qt::NoModifier);
}

// Keys the editor declines must do exactly what they do in a plain QPlainTextEdit.
void tst_CodeEditor::keysLeftToBaseEditor()
{
    // The table has no result columns: the plain editor supplies the expected text and both ends
    // of the selection.
    Fixture f;
    QPlainTextEdit plain;
    pressKey(f.editor);
    pressKey(&plain);
    QCOMPARE(f.editor->toPlainText(), plain.toPlainText());
    QCOMPARE(f.editor->textCursor().anchor(), plain.textCursor().anchor());
    QCOMPARE(f.editor->textCursor().position(), plain.textCursor().position());
}

void tst_CodeEditor::findWindow()
{
    Fixture f;
    f.editor->setPlainText(QStringLiteral("QLabel QPushButton"));
    QVERIFY(KestTest::showAndWait(&f.window));
    // The dialog is made on first use, not together with the window.
    QVERIFY(!f.findWindow());

    // Positions 7 to 18 are the 11 letters of QPushButton, which the dialog should take over as
    // its search text.
    select(f.editor, 7, 18);
    QTest::keySequence(f.editor, QKeySequence::Find);
    QDialog *dialog = f.findWindow();
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Search"));
    QDialog reference; // Qt completes the flags it is given in its own way
    reference.setWindowFlags(Qt::WindowFlags(0x0A001103));
    QCOMPARE(dialog->windowFlags(), reference.windowFlags());

    auto *layout = qobject_cast<QVBoxLayout *>(dialog->layout());
    QVERIFY(layout);
    // The line edit, three check boxes and the button. find() addresses the boxes by index and so
    // depends on their order too.
    QCOMPARE(layout->count(), 5);
    auto *lineEdit = qobject_cast<QLineEdit *>(layout->itemAt(0)->widget());
    QVERIFY(lineEdit);
    const QStringList checkTexts = {QStringLiteral("Find Backward"), QStringLiteral("Find Case Sensitively"),
                                    QStringLiteral("Find Whole Words")};
    for (int i = 0; i < checkTexts.size(); ++i) {
        auto *check = qobject_cast<QCheckBox *>(layout->itemAt(i + 1)->widget());
        QVERIFY(check);
        QCOMPARE(check->text(), checkTexts.at(i));
        QVERIFY(!check->isChecked());
    }
    auto *button = qobject_cast<QPushButton *>(layout->itemAt(4)->widget());
    QVERIFY(button);
    QCOMPARE(button->text(), QStringLiteral("Find"));

    QCOMPARE(lineEdit->text(), QStringLiteral("QPushButton"));
    // Focus arrives with the activation of the window, which the window system may report later,
    // hence the polling check.
    QTRY_VERIFY(lineEdit->hasFocus());

    // Reopened without a selection, from the window's button: same window, same text.
    dialog->close();
    // Moving the cursor drops the selection, so the text checked below can only come from the
    // earlier search.
    f.editor->moveCursor(QTextCursor::Start);
    f.window.findChild<QPushButton *>(QStringLiteral("search"))->click();
    QCOMPARE(f.editor->findChildren<QDialog *>().size(), 1);
    QVERIFY(dialog->isVisible());
    QCOMPARE(lineEdit->text(), QStringLiteral("QPushButton"));
}

void tst_CodeEditor::findWindowPlacement()
{
    Fixture f;
    QVERIFY(KestTest::showAndWait(&f.window));
    const auto centred = [&](QDialog *dialog) {
        // frameSize() counts the title bar and borders, as pos() does. Dividing a QSize by a real
        // number rounds to the nearest, so a width of 201 gives 101 and not 100.
        const QSize half = dialog->frameSize() / 2.0;
        return f.editor->mapToGlobal(f.editor->rect().center()) - QPoint(half.width(), half.height());
    };

    QTest::keySequence(f.editor, QKeySequence::Find);
    QDialog *dialog = f.findWindow();
    QCOMPARE(dialog->pos(), centred(dialog));

    // Find pressed while the dialog is open must leave it where the user moved it; opening it
    // again after a close centres it anew.
    const QPoint elsewhere = centred(dialog) + QPoint(37, 23);
    dialog->move(elsewhere);
    QTest::keySequence(f.editor, QKeySequence::Find);
    QCOMPARE(dialog->pos(), elsewhere);

    dialog->close();
    QTest::keySequence(f.editor, QKeySequence::Find);
    QCOMPARE(dialog->pos(), centred(dialog));
}

void tst_CodeEditor::find_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<bool>("backward");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<bool>("wholeWords");
    QTest::addColumn<QList<int>>("matches"); // selection start after each press of "Find"

    // Searched text: "a Foo foo food\nfoo" for "foo"; the last press finds nothing and keeps the match.
    QTest::newRow("forward") << 0 << false << false << false << QList<int>{2, 6, 10, 15, 15};
    // "Foo" at 2 differs in case and is passed over.
    QTest::newRow("case sensitively") << 0 << false << true << false << QList<int>{6, 10, 15, 15};
    QTest::newRow("whole words") << 0 << false << false << true << QList<int>{2, 6, 15, 15};
    QTest::newRow("case and whole words") << 0 << false << true << true << QList<int>{6, 15, 15};
    // Starts from 18, the end of the text. The repeated 2 shows that the search does not wrap
    // round to the end.
    QTest::newRow("backward") << 18 << true << false << false << QList<int>{15, 10, 6, 2, 2};
    // Position 7 lies inside the foo that starts at 6, so the first hit is the next one, at 10.
    QTest::newRow("from the middle") << 7 << false << false << false << QList<int>{10, 15, 15};
}

void tst_CodeEditor::find()
{
    QFETCH(int, start);
    QFETCH(bool, backward);
    QFETCH(bool, caseSensitive);
    QFETCH(bool, wholeWords);
    QFETCH(QList<int>, matches);

    Fixture f;
    f.editor->setPlainText(QStringLiteral("a Foo foo food\nfoo"));
    QVERIFY(KestTest::showAndWait(&f.window));
    QTest::keySequence(f.editor, QKeySequence::Find);
    QDialog *dialog = f.findWindow();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    auto *findButton = dialog->findChild<QPushButton *>();

    // An empty search text finds nothing.
    select(f.editor, start, start);
    QTest::mouseClick(findButton, Qt::LeftButton);
    QCOMPARE(f.editor->textCursor().position(), start);
    QVERIFY(!f.editor->textCursor().hasSelection());

    QTest::keyClicks(dialog->findChild<QLineEdit *>(), QStringLiteral("foo"));
    // findChildren() lists children in the order they were added, so the indexes stand for
    // backward, case sensitive and whole words in turn.
    const QList<QCheckBox *> checks = dialog->findChildren<QCheckBox *>();
    checks.at(0)->setChecked(backward);
    checks.at(1)->setChecked(caseSensitive);
    checks.at(2)->setChecked(wholeWords);

    for (int expected : matches) {
        QTest::mouseClick(findButton, Qt::LeftButton);
        QCOMPARE(f.editor->textCursor().selectionStart(), expected);
        // Lower-cased because a search that ignores case also selects "Foo".
        QCOMPARE(f.editor->textCursor().selectedText().toLower(), QStringLiteral("foo"));
    }
}

void tst_CodeEditor::hidingClosesFindWindow()
{
    Fixture f;
    QVERIFY(KestTest::showAndWait(&f.window));
    QTest::keySequence(f.editor, QKeySequence::Find);
    QDialog *dialog = f.findWindow();
    QVERIFY(dialog->isVisible());

    // The dialog is a window of its own, so it has to be hidden along with the editor. As a child
    // of the editor it still exists after the close, so the pointer can still be asked.
    f.window.close();
    QVERIFY(dialog->isHidden());
}

QTEST_MAIN(tst_CodeEditor)
#include "tst_codeeditor.moc"
