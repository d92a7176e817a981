/*
 * A plain text editor with a line number gutter, a search dialog and keys that indent lines or
 * toggle a block comment. A key passes the optional hook before, then the editor's own shortcuts,
 * then the base class, and last the hook after. The gutter is a child widget lying in the left
 * viewport margin; it hands its painting and width back to the editor, which knows the text
 * layout. Signals for the block count and for viewport updates keep the margin and the gutter in
 * step with the text.
 */
#include "codeeditor_p.h"

#include "searchdialog_p.h"

#include <QColor>
#include <QKeyEvent>
#include <QPainter>
#include <QTextBlock>

#include <algorithm>

namespace {

const QString indentUnit = QStringLiteral("\t");
const QString commentOpen = QStringLiteral("/*");
const QString commentClose = QStringLiteral("*/");

// Reads characters in place: copying a selection out of a large document costs as much
// as the document.
bool documentHasAt(const QTextDocument *document, int position, const QString &text)
{
    for (int i = 0; i < text.size(); ++i) {
        // Past the end of the document characterAt() gives a null character, so a text that would
        // run over the end does not match.
        if (document->characterAt(position + i) != text.at(i))
            return false;
    }
    return true;
}

bool isBlank(QStringView text)
{
    // An empty line counts as blank too, as all_of() is true for no characters.
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isSpace(); });
}

} // namespace

CodeEditor::CodeEditor(QWidget *parent)
    : QPlainTextEdit(parent)
    , lineNumberArea(new LineNumberArea(this))
{
    connect(this, &QPlainTextEdit::blockCountChanged, this, &CodeEditor::updateLineNumberAreaWidth);
    connect(this, &QPlainTextEdit::updateRequest, this, &CodeEditor::updateLineNumberArea);
    // The signals report changes only, so the first margin is set here. The argument is not used.
    updateLineNumberAreaWidth(0);
}

void CodeEditor::setSaveHandler(std::function<void()> handler)
{
    saveHandler = std::move(handler);
}

void CodeEditor::setKeyHooks(std::function<bool(QKeyEvent *)> before, std::function<void(QKeyEvent *)> after)
{
    keyBefore = std::move(before);
    keyAfter = std::move(after);
}

void CodeEditor::setMarkedLine(int blockNumber)
{
    if (marked == blockNumber)
        return;
    // Counted from 0 like block numbers, while the gutter shows numbers from 1. The mark stays at
    // its number when lines are inserted above it.
    marked = blockNumber;
    lineNumberArea->update();
}

void CodeEditor::showSearchDialog()
{
    if (!searchDialog)
        searchDialog = new SearchDialog(this);

    const QString selection = textCursor().selectedText();
    // Without a selection the dialog keeps its earlier search text.
    if (!selection.isEmpty())
        searchDialog->setSearchText(selection);

    // Read before show(), which changes the answer. Only a dialog that was hidden gets centred;
    // one already open stays where the user put it.
    const bool wasHidden = searchDialog->isHidden();
    searchDialog->show();
    searchDialog->raise();
    searchDialog->activateWindow();
    if (wasHidden) {
        const QSize half = searchDialog->frameSize() / 2.0;
        searchDialog->move(mapToGlobal(rect().center()) - QPoint(half.width(), half.height()));
    }
}

int CodeEditor::lineNumberAreaWidth() const
{
    // 1200 lines shrink to 120, 12 and 1, which makes 4 digits. Of the 6 extra pixels, 3 stay free
    // at the right of the numbers and 3 at the left, where the bar of the marked line goes.
    int digits = 1;
    for (int count = std::max(1, blockCount()); count >= 10; count /= 10)
        ++digits;
    return 6 + digits * fontMetrics().horizontalAdvance(QLatin1Char('M'));
}

void CodeEditor::lineNumberAreaPaintEvent(QPaintEvent *event)
{
    QPainter painter(lineNumberArea);
    const QRect exposed = event->rect();
    painter.fillRect(exposed, Qt::lightGray);
    painter.setPen(Qt::black);

    const int numberWidth = lineNumberArea->width() - 3;
    const int rowHeight = fontMetrics().height();
    QTextBlock block = firstVisibleBlock();
    int number = block.blockNumber();
    // The content offset turns document coordinates into viewport ones. From here on, each block's
    // top is the bottom of the one before.
    int top = static_cast<int>(blockBoundingGeometry(block).translated(contentOffset()).top());
    int bottom = top + static_cast<int>(blockBoundingRect(block).height());

    while (block.isValid() && top <= exposed.bottom()) {
        // Counted for hidden blocks as well, so the numbers after them stay right.
        ++number;
        if (block.isVisible() && bottom >= exposed.top()) {
            if (number - 1 == marked) {
                // The first error: a red bar at the gutter's left edge, beside the number.
                painter.fillRect(0, top, 3, rowHeight, QColor(220, 40, 40));
            }
            // The box is one text row high, so a wrapped line has its number beside its first row
            // only.
            painter.drawText(0, top, numberWidth, rowHeight, Qt::AlignRight, QString::number(number));
        }
        block = block.next();
        top = bottom;
        bottom = top + static_cast<int>(blockBoundingRect(block).height());
    }
}

void CodeEditor::keyPressEvent(QKeyEvent *event)
{
    // A hook that returns true has used up the key: neither the editor nor the hook after sees it.
    if (keyBefore && keyBefore(event))
        return;
    handleKey(event);
    if (keyAfter)
        keyAfter(event);
}

void CodeEditor::handleKey(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Find)) {
        showSearchDialog();
        return;
    }
    // With no handler set, the save key goes on to the base class.
    if (saveHandler && event->matches(QKeySequence::Save)) {
        saveHandler();
        return;
    }
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (key == Qt::Key_Slash && (modifiers & Qt::ControlModifier) && toggleBlockComment())
        return;
    // Shift+Tab may arrive as either key. This test stands before the plain Tab one, which ignores
    // Shift and would indent. Without lines to shift, the calls return false and the key reaches
    // the base class.
    if (((key == Qt::Key_Tab && (modifiers & Qt::ShiftModifier)) || key == Qt::Key_Backtab)
        && indentSelectedLines(Unindent)) {
        return;
    }
    if (key == Qt::Key_Tab && indentSelectedLines(Indent))
        return;
    QPlainTextEdit::keyPressEvent(event);
}

// Also reached when new margins resize the viewport: the scroll area forwards that event.
void CodeEditor::resizeEvent(QResizeEvent *event)
{
    QPlainTextEdit::resizeEvent(event);
    const QRect contents = contentsRect();
    lineNumberArea->setGeometry(contents.left(), contents.top(), lineNumberAreaWidth(), contents.height());
}

void CodeEditor::hideEvent(QHideEvent *event)
{
    if (searchDialog)
        searchDialog->close();
    QPlainTextEdit::hideEvent(event);
}

void CodeEditor::changeEvent(QEvent *event)
{
    QPlainTextEdit::changeEvent(event);
    // Tab stops are kept in pixels, so they are computed again when a style may have brought
    // another font.
    if (event->type() == QEvent::StyleChange)
        setTabStopDistance(8 * fontMetrics().horizontalAdvance(QLatin1Char('M')));
}

void CodeEditor::updateLineNumberAreaWidth(int /*newBlockCount*/)
{
    const int width = lineNumberAreaWidth();
    // New margins resize the viewport, which can lead back here through its update request; the
    // check ends that circle. Going from 9 to 10 lines widens the gutter, from 10 to 11 does not.
    if (viewportMargins().left() == width)
        return;
    setViewportMargins(width, 0, 0, 0);
}

void CodeEditor::updateLineNumberArea(const QRect &rect, int dy)
{
    if (dy != 0)
        lineNumberArea->scroll(0, dy);
    else
        lineNumberArea->update(0, rect.y(), lineNumberArea->width(), rect.height());
    // An update of the whole viewport may come from a new font, which changes the width without
    // changing the block count.
    if (rect.contains(viewport()->rect()))
        updateLineNumberAreaWidth(0);
}

bool CodeEditor::indentSelectedLines(IndentMode mode)
{
    QTextCursor cursor = textCursor();
    if (!cursor.hasSelection())
        return false;

    const int selectionEnd = cursor.selectionEnd();

    // A selection that begins at a line end or ends at a line start leaves that line alone.
    cursor.setPosition(cursor.selectionStart());
    if (cursor.atBlockEnd())
        cursor.movePosition(QTextCursor::NextBlock);
    const QTextBlock first = cursor.block();
    const int start = cursor.position();

    cursor.setPosition(selectionEnd);
    if (cursor.atBlockStart()) {
        cursor.movePosition(QTextCursor::PreviousBlock);
        cursor.movePosition(QTextCursor::EndOfBlock);
    }
    const QTextBlock last = cursor.block();
    const int end = cursor.position();

    // If only the break between two lines is selected, the start moves past the end. False then
    // lets the key act as ordinary typing.
    if (start >= end)
        return false;

    // Reading a line in place searches the document's piece table; when the lines make up
    // most of the document, one copy of its text is cheaper than a search per line.
    const QTextDocument *doc = document();
    const bool copied = 2 * (end - start) >= doc->characterCount();
    const QString copy = copied ? doc->toRawText() : QString();
    int shift = 0; // characters inserted since the copy, removed ones counting negative

    cursor.setPosition(start);
    // One edit block makes the change to all lines a single undo step.
    cursor.beginEditBlock();
    for (QTextBlock block = first;; block = block.next()) {
        const int position = block.position();
        const QString inPlace = copied ? QString() : block.text();
        // Positions move with the edits while the copy stays as it was: after three inserted tabs,
        // a line now at 40 is at 37 in the copy. The length is cut by one for the block separator.
        const QStringView line = copied ? QStringView(copy).mid(position - shift, block.length() - 1) : QStringView(inPlace);
        cursor.setPosition(position);
        if (mode == Indent) {
            // Blank lines get no tab, which would only be trailing space.
            if (!isBlank(line)) {
                cursor.insertText(indentUnit);
                shift += indentUnit.size();
            }
        } else if (line.startsWith(indentUnit)) {
            cursor.setPosition(position + indentUnit.size(), QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
            shift -= indentUnit.size();
        }
        if (block == last)
            break;
    }
    cursor.endEditBlock();

    // Blocks survive the edit, so their new extents give the whole-line selection.
    cursor.setPosition(first.position());
    // Leaves out the last line's separator. The selection stays on the lines, so the key can be
    // pressed again to shift them further.
    cursor.setPosition(last.position() + last.length() - 1, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    return true;
}

// Only the two ends of the selection are examined: one that lies inside a comment, or takes in a
// space before it, is wrapped again.
bool CodeEditor::toggleBlockComment()
{
    QTextCursor cursor = textCursor();
    if (!cursor.hasSelection())
        return false;

    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    const QTextDocument *doc = document();
    // A selection shorter than the two markers together, such as "/*/", is never a
    // comment: its head and tail would overlap.
    const bool isComment = end - start >= commentOpen.size() + commentClose.size()
        && documentHasAt(doc, start, commentOpen)
        && documentHasAt(doc, end - commentClose.size(), commentClose);

    cursor.beginEditBlock();
    int newEnd;
    if (isComment) {
        cursor.setPosition(start);
        cursor.setPosition(start + commentOpen.size(), QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        // Removing the opening marker moves the closing one left by 2. For a comment from 10 to 17
        // the closing marker then starts at 13, which is also where the bare text ends.
        newEnd = end - commentOpen.size() - commentClose.size();
        cursor.setPosition(newEnd);
        cursor.setPosition(newEnd + commentClose.size(), QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    } else {
        cursor.setPosition(start);
        cursor.insertText(commentOpen);
        cursor.setPosition(end + commentOpen.size());
        cursor.insertText(commentClose);
        newEnd = end + commentOpen.size() + commentClose.size();
    }
    cursor.setPosition(start);
    // The selection takes in new markers, so the same key removes them again.
    cursor.setPosition(newEnd, QTextCursor::KeepAnchor);
    cursor.endEditBlock();
    setTextCursor(cursor);
    return true;
}

// As a child of the editor it is deleted with it, so the stored pointer stays valid for its
// lifetime.
LineNumberArea::LineNumberArea(CodeEditor *editor)
    : QWidget(editor)
    , editor(editor)
{
}

QSize LineNumberArea::sizeHint() const
{
    return QSize(editor->lineNumberAreaWidth(), editor->sizeHint().height());
}

void LineNumberArea::paintEvent(QPaintEvent *event)
{
    // The block geometry it needs is protected in QPlainTextEdit, so the editor does the drawing,
    // within this widget's paint event.
    editor->lineNumberAreaPaintEvent(event);
}
