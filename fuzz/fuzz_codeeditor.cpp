// Fuzz target: the style sheet editor's code editor under random texts, selections and keys.
//
// The input is a text and a program, split at the first NUL byte (without one, the whole
// input is both). The text, decoded as UTF-8, goes into the editor of a new style sheet
// editor window (one window serves every input); each program byte picks a step, some taking the next bytes as arguments:
// a selection, Tab, Shift+Tab, Backtab, Ctrl+/, a search through the find window with
// random options, a typed character, undo or redo. Invariants:
// - nothing crashes or runs into undefined behaviour (ASan, UBSan), nothing leaks;
// - the cursor stays within the document after every step;
// - a search changes no text, and a match it selects is the searched text (up to case
//   when the search ignores case);
// - Ctrl+/ pressed twice on a selection restores the text and the selection range exactly,
//   unless the first press unwrapped a comment that held another comment, which the second
//   press then unwraps; after a restoring pair the target presses it a third time, so that
//   comments stay in the mix;
// - undoing every step at the end restores the original text exactly.
#include "fuzzcheck.h"

#include <KestRuntimeStylesheetEditor.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>

#include <cstdint>
#include <cstring>

namespace {

class Program
{
public:
    Program(const uint8_t *data, size_t size)
        : data(data)
        , size(size)
    {
    }

    bool atEnd() const { return index >= size; }
    uint8_t next() { return index < size ? data[index++] : 0; }
    int next16() { return (next() << 8) | next(); }

private:
    const uint8_t *data;
    size_t size;
    size_t index = 0;
};

struct Editor {
    Editor()
        : editor(window.findChild<QPlainTextEdit *>())
    {
    }

    // One window serves every input; what could carry over from the last one is reset.
    void reset()
    {
        if (auto *dialog = editor->findChild<QDialog *>()) {
            dialog->findChild<QLineEdit *>()->clear();
            dialog->close();
        }
    }

    QTextDocument *document() const { return editor->document(); }
    int length() const { return document()->characterCount() - 1; }
    QString text() const { return document()->toRawText(); }

    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString &text = QString())
    {
        QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
        QCoreApplication::sendEvent(editor, &event);
    }

    void select(int anchor, int position)
    {
        QTextCursor cursor = editor->textCursor();
        cursor.setPosition(anchor % (length() + 1));
        cursor.setPosition(position % (length() + 1), QTextCursor::KeepAnchor);
        editor->setTextCursor(cursor);
    }

    // Positions, not a cursor: a copied QTextCursor follows the document's edits.
    struct Selection {
        int start;
        int end;
        bool operator==(const Selection &o) const { return start == o.start && end == o.end; }
    };
    Selection selection() const
    {
        const QTextCursor cursor = editor->textCursor();
        return {cursor.selectionStart(), cursor.selectionEnd()};
    }

    void toggleComment()
    {
        const QString before = text();
        const Selection original = selection();
        press(Qt::Key_Slash, Qt::ControlModifier);
        const Selection toggled = selection();
        if (toggled.start == toggled.end)
            return;
        const QString once = text();
        const QString uncovered = editor->textCursor().selectedText();
        press(Qt::Key_Slash, Qt::ControlModifier);
        // Unwrapping bares what the comment held; when that is a comment too, the second
        // press unwraps it in turn.
        if (once.size() < before.size() && text().size() < once.size()) {
            FUZZ_CHECK(uncovered.startsWith(QLatin1String("/*")) && uncovered.endsWith(QLatin1String("*/")),
                       QStringLiteral("Ctrl+/ unwrapped \"%1\", which is no comment").arg(uncovered));
            return;
        }
        FUZZ_CHECK(text() == before && selection() == original,
                   QStringLiteral("Ctrl+/ twice turned \"%1\" into \"%2\"").arg(before, text()));
        press(Qt::Key_Slash, Qt::ControlModifier);
        FUZZ_CHECK(text() == once && selection() == toggled,
                   QStringLiteral("Ctrl+/ twice turned \"%1\" into \"%2\"").arg(once, text()));
    }

    void search(uint8_t options)
    {
        press(Qt::Key_F, Qt::ControlModifier); // the Find key sequence opens the find window
        auto *dialog = editor->findChild<QDialog *>();
        FUZZ_CHECK(dialog && dialog->isVisible(), "the find window did not open");
        const QList<QCheckBox *> checks = dialog->findChildren<QCheckBox *>();
        for (int i = 0; i < checks.size(); ++i)
            checks.at(i)->setChecked(options & (1 << i));
        const QString searched = dialog->findChild<QLineEdit *>()->text();
        const bool caseSensitive = options & 2;

        const QString before = text();
        for (int press = 1 + (options >> 3 & 3); press > 0; --press) {
            const Selection previous = selection();
            dialog->findChild<QPushButton *>()->click();
            FUZZ_CHECK(text() == before, "a search changed the text");
            if (selection() == previous)
                continue;
            const QString found = editor->textCursor().selectedText();
            FUZZ_CHECK(!searched.isEmpty(), "an empty search moved the cursor");
            FUZZ_CHECK(found.compare(searched, caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive) == 0,
                       QStringLiteral("searching \"%1\" selected \"%2\"").arg(searched, found));
        }
    }

    void type(uint8_t byte)
    {
        if (byte == '\n' || byte == '\r') {
            press(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            return;
        }
        const QChar c = QLatin1Char(char(byte < 0x20 || byte > 0x7e ? ' ' : byte));
        press(c.toUpper().unicode(), Qt::NoModifier, QString(c));
    }

    KestRuntimeStylesheetEditor window;
    QPlainTextEdit *editor;
};

void run(Editor &e, Program &program)
{
    while (!program.atEnd()) {
        const uint8_t op = program.next();
        switch (op & 7) {
        case 0: {
            const int anchor = program.next16();
            e.select(anchor, program.next16());
            break;
        }
        case 1: e.press(Qt::Key_Tab); break;
        case 2: e.press(Qt::Key_Tab, Qt::ShiftModifier); break;
        case 3: e.press(Qt::Key_Backtab, Qt::ShiftModifier); break;
        case 4: e.toggleComment(); break;
        case 5: e.search(op >> 3); break;
        case 6: e.type(program.next()); break;
        default:
            if (op & 8)
                e.editor->redo();
            else
                e.editor->undo();
            break;
        }
        const QTextCursor cursor = e.editor->textCursor();
        FUZZ_CHECK(cursor.position() <= e.length() && cursor.anchor() <= e.length(), "the cursor left the document");
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Fuzz::startApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto *split = static_cast<const uint8_t *>(std::memchr(data, 0, size));
    const size_t textSize = split ? size_t(split - data) : size;
    Program program = split ? Program(split + 1, size - textSize - 1) : Program(data, size);

    Editor &e = Fuzz::immortal<Editor>();
    e.reset();
    e.editor->setPlainText(QString::fromUtf8(reinterpret_cast<const char *>(data), int(textSize)));
    const QString original = e.text();
    run(e, program);

    while (e.document()->isUndoAvailable())
        e.document()->undo();
    FUZZ_CHECK(e.text() == original, QStringLiteral("undoing every step gave \"%1\" for \"%2\"").arg(e.text(), original));
    // What an event loop would have done meanwhile: queued signals pile up otherwise.
    QCoreApplication::processEvents();
    return 0;
}
