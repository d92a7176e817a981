// The style sheet editor's code editor: scrolling with its line-number gutter, block
// indentation, block comments and loading a file, each against the least a plain
// QPlainTextEdit must do for the same result. The editor highlights the lines it shows,
// so every row that paints measures it highlighted; the rows named so use a text under a
// megabyte, the size the editor once stopped highlighting at. The editor is reached as the
// editor window's QPlainTextEdit and driven by key events, as a user drives it.
#include "kestbench.h"

#include <KestRuntimeStylesheetEditor.h>

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>

namespace {

const QString tab = QStringLiteral("\t");

// Style sheet rules of about 50 characters a line, the same every run.
QString sheetLines(int count)
{
    QString text;
    text.reserve(count * 60);
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            text += QLatin1Char('\n');
        text += QStringLiteral("QPushButton#button%1 { color: #%2; padding: 2px; }")
                    .arg(i, 6, 10, QLatin1Char('0'))
                    .arg((i * 2654435761u) & 0xffffff, 6, 16, QLatin1Char('0'));
    }
    return text;
}

// Lines of sheetLines() that make up the given number of megabytes (10^6 characters).
int linesFor(int megabytes)
{
    static const int lineLength = sheetLines(1).size() + 1;
    return megabytes * 1000000 / lineLength;
}

struct EditorWindow {
    EditorWindow()
        : editor(window.findChild<QPlainTextEdit *>())
    {
        window.show();
    }

    void setText(const QString &text)
    {
        editor->setPlainText(text);
        QCoreApplication::processEvents();
    }

    void selectAll()
    {
        QTextCursor cursor = editor->textCursor();
        cursor.select(QTextCursor::Document);
        editor->setTextCursor(cursor);
    }

    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QCoreApplication::sendEvent(editor, &event);
    }

    // Whether the line at the top of the view has its formats, once painted.
    bool highlightedInView() const
    {
        return !editor->cursorForPosition(QPoint(0, 0)).block().layout()->formats().isEmpty();
    }

    // The gutter is the editor's own child at the left of its contents.
    QWidget *gutter() const
    {
        const QRect contents = editor->contentsRect();
        return editor->childAt(contents.left() + 1, contents.top() + 1);
    }

    KestRuntimeStylesheetEditor window;
    QPlainTextEdit *editor;
};

// A bare editor of the same size and font as ours.
struct PlainWindow {
    explicit PlainWindow(const EditorWindow &like)
    {
        plain.setFont(like.editor->font());
        plain.resize(like.editor->size());
        plain.show();
    }

    QPlainTextEdit plain;
};

// 5a: the same number of page scrolls, each painted, from the middle of the document on.
void scrollPages(benchmark::State &state, int lineCount)
{
    EditorWindow w;
    w.setText(sheetLines(lineCount));
    QScrollBar *bar = w.editor->verticalScrollBar();
    QWidget *gutter = w.gutter();
    const int pages = 5;
    // Each page scrolls at least one page step; the short document has room for them all.
    const int start = std::max(0, bar->maximum() / 2 - 2 * pages * bar->pageStep());
    bar->setValue(start);
    gutter->repaint();
    if (!KestBench::check(state, w.highlightedInView(), "not highlighted"))
        return;

    for (auto _ : state) {
        for (int page = 0; page < pages; ++page) {
            bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
            gutter->repaint();
        }
        if (!KestBench::check(state, bar->value() >= start + pages * bar->pageStep(), "the pages did not scroll"))
            return;
        bar->setValue(start);
        gutter->repaint();
    }
}

void scrollLong(benchmark::State &state)
{
    scrollPages(state, KestBench::size(100000, 1000));
}

void scrollShort(benchmark::State &state)
{
    scrollPages(state, 100);
}

// Just under a million characters.
int highlightedLines()
{
    return KestBench::size(linesFor(1) * 9 / 10, 100);
}

void scrollHighlighted(benchmark::State &state)
{
    scrollPages(state, highlightedLines());
}

bool everyLineStartsWith(const QTextDocument *document, const QString &prefix, bool expected)
{
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (block.text().startsWith(prefix) != expected)
            return false;
    }
    return true;
}

// Runs `round` once to warm up, then once per iteration; the undo history is dropped
// between rounds, untimed.
template<typename Round>
void repeatRounds(benchmark::State &state, QTextDocument *document, Round round)
{
    round();
    document->clearUndoRedoStacks();
    for (auto _ : state) {
        round();
        state.PauseTiming();
        document->clearUndoRedoStacks();
        state.ResumeTiming();
    }
}

// 5b: Tab, then Shift+Tab, on every line of the document selected.
void indentLines(benchmark::State &state)
{
    EditorWindow w;
    w.setText(sheetLines(KestBench::size(100000, 100)));
    w.selectAll();
    QTextDocument *document = w.editor->document();

    w.press(Qt::Key_Tab);
    if (!KestBench::check(state, everyLineStartsWith(document, tab, true), "not indented"))
        return;
    w.press(Qt::Key_Backtab, Qt::ShiftModifier);
    if (!KestBench::check(state, everyLineStartsWith(document, tab, false), "not unindented"))
        return;
    repeatRounds(state, document, [&] {
        w.press(Qt::Key_Tab);
        w.press(Qt::Key_Backtab, Qt::ShiftModifier);
    });
}

void indentLinesByHand(benchmark::State &state)
{
    EditorWindow w;
    w.setText(sheetLines(KestBench::size(100000, 100)));
    QTextDocument *document = w.editor->document();

    repeatRounds(state, document, [document] {
        QTextCursor cursor(document);
        cursor.beginEditBlock();
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            cursor.setPosition(block.position());
            cursor.insertText(tab);
        }
        cursor.endEditBlock();
        cursor.beginEditBlock();
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            const int position = block.position();
            cursor.setPosition(position);
            cursor.setPosition(position + tab.size(), QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
        }
        cursor.endEditBlock();
    });
}

// 5c: Ctrl+/ twice on the whole document selected: the markers go in and out again.
void toggleComment(benchmark::State &state)
{
    EditorWindow w;
    const QString text = sheetLines(KestBench::size(linesFor(10), 100));
    w.setText(text);
    w.selectAll();
    const auto round = [&w] {
        w.press(Qt::Key_Slash, Qt::ControlModifier);
        w.press(Qt::Key_Slash, Qt::ControlModifier);
    };

    round();
    for (auto _ : state)
        round();
    KestBench::check(state, w.editor->document()->characterCount() == text.size() + 1, "the comment stayed");
}

void insertMarkersByHand(benchmark::State &state)
{
    EditorWindow w;
    w.setText(sheetLines(KestBench::size(linesFor(10), 100)));
    QTextDocument *document = w.editor->document();
    const QString open = QStringLiteral("/*");
    const QString close = QStringLiteral("*/");

    const auto round = [&] {
        const int end = document->characterCount() - 1;
        QTextCursor cursor(document);
        cursor.beginEditBlock();
        cursor.insertText(open);
        cursor.setPosition(end + open.size());
        cursor.insertText(close);
        cursor.endEditBlock();

        cursor.beginEditBlock();
        cursor.setPosition(0);
        cursor.setPosition(open.size(), QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        cursor.setPosition(end);
        cursor.setPosition(end + close.size(), QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        cursor.endEditBlock();
    };

    round();
    for (auto _ : state)
        round();
}

// 5d: one file read, decoded and shown, each load followed by the paint it causes.
struct SheetFile {
    explicit SheetFile(int lines = KestBench::size(linesFor(5), 100))
        : path(dir.filePath(QStringLiteral("sheet.qss")))
    {
        QFile file(path);
        const QByteArray bytes = sheetLines(lines).toUtf8();
        ok = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }

    QTemporaryDir dir;
    QString path;
    bool ok = false;
};

// After a warm-up, each iteration loads into an emptied editor and paints the result.
template<typename Load>
void repeatLoads(benchmark::State &state, QPlainTextEdit *editor, Load load)
{
    const auto empty = [editor] {
        editor->clear();
        QCoreApplication::processEvents();
    };
    empty();
    load();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        state.PauseTiming();
        empty();
        state.ResumeTiming();
        load();
        QCoreApplication::processEvents();
    }
}

void loadFile(benchmark::State &state)
{
    SheetFile sheet;
    EditorWindow w;
    w.window.findChild<QLineEdit *>(QStringLiteral("filenameLineEdit"))->setText(sheet.path);
    auto *load = w.window.findChild<QPushButton *>(QStringLiteral("loadFromFile"));

    load->click();
    QCoreApplication::processEvents();
    if (!KestBench::check(state, sheet.ok && w.editor->blockCount() == KestBench::size(linesFor(5), 100), "not loaded")
        || !KestBench::check(state, w.highlightedInView(), "not highlighted"))
        return;
    repeatLoads(state, w.editor, [load] { load->click(); });
}

void loadHighlighted(benchmark::State &state)
{
    SheetFile sheet(highlightedLines());
    EditorWindow w;
    w.window.findChild<QLineEdit *>(QStringLiteral("filenameLineEdit"))->setText(sheet.path);
    auto *load = w.window.findChild<QPushButton *>(QStringLiteral("loadFromFile"));

    load->click();
    QCoreApplication::processEvents();
    if (!KestBench::check(state, sheet.ok && w.editor->blockCount() == highlightedLines(), "not loaded")
        || !KestBench::check(state, w.highlightedInView(), "not highlighted"))
        return;
    repeatLoads(state, w.editor, [load] { load->click(); });
}

// The baseline load: the file read and decoded by hand into a bare QPlainTextEdit.
void loadBare(benchmark::State &state, const SheetFile &sheet)
{
    const EditorWindow like;
    PlainWindow w(like);

    repeatLoads(state, &w.plain, [&] {
        QFile file(sheet.path);
        if (file.open(QIODevice::ReadOnly))
            w.plain.setPlainText(QString::fromUtf8(file.readAll()));
    });
}

void setPlainTextHighlightedSize(benchmark::State &state)
{
    loadBare(state, SheetFile(highlightedLines()));
}

void setPlainText(benchmark::State &state)
{
    loadBare(state, SheetFile());
}

} // namespace

KEST_BENCH_CASE(codeeditorScroll,
                {"5a", "code editor: scroll 5 pages down and back in a 100,000-line highlighted document, each frame painted",
                 "the same in a 100-line document", 1.2, KestBench::Painting::PaintEvents, scrollLong, scrollShort});
KEST_BENCH_CASE(codeeditorScrollHighlighted,
                {"5e", "code editor: scroll 5 pages down and back in a 16,000-line (0.9 MB) highlighted document, each frame painted",
                 "the same in a 100-line document", 1.2, KestBench::Painting::PaintEvents, scrollHighlighted, scrollShort});
KEST_BENCH_CASE(codeeditorLoadHighlighted,
                {"5f", "code editor: \"&Load from file\" of a 0.9 MB style sheet, highlighted, then its paint",
                 "`QFile::readAll`, `QString::fromUtf8`, bare `QPlainTextEdit::setPlainText`", 1.2,
                 KestBench::Painting::PaintEvents, loadHighlighted, setPlainTextHighlightedSize});
KEST_BENCH_CASE(codeeditorIndent,
                {"5b", "code editor: Tab, then Shift+Tab, on 100,000 selected lines",
                 "one `QTextCursor` edit block inserting, one removing a tab at each line start", 1.2,
                 KestBench::Painting::None, indentLines, indentLinesByHand});
KEST_BENCH_CASE(codeeditorComment,
                {"5c", "code editor: Ctrl+/ twice on a 10 MB selection of whole lines",
                 "inserting and removing the two markers by hand", 1.2, KestBench::Painting::None, toggleComment,
                 insertMarkersByHand});
KEST_BENCH_CASE(codeeditorLoad,
                {"5d", "code editor: \"&Load from file\" of a 5 MB style sheet, highlighted, then its paint",
                 "`QFile::readAll`, `QString::fromUtf8`, bare `QPlainTextEdit::setPlainText`", 1.2,
                 KestBench::Painting::PaintEvents, loadFile, setPlainText});
