#include "qsshighlighter_p.h"

#include "colourswatches_p.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>

namespace {

// A hue at a strength that reads on the base colour: deep on light bases, pale on dark ones.
QColor tone(int hue, bool dark)
{
    return dark ? QColor::fromHsv(hue, 90, 240) : QColor::fromHsv(hue, 230, 150);
}

} // namespace

QssHighlighter::QssHighlighter(QPlainTextEdit *editor)
    : QObject(editor)
    , editor(editor)
{
    updateFormats();
    editor->installEventFilter(this);
    editor->viewport()->installEventFilter(this);
    connect(editor->document(), &QTextDocument::contentsChange, this,
            [this](int position, int, int) { contentsChanged(position); });
}

void QssHighlighter::contentsChanged(int position)
{
    // Setting a layout's formats marks its block dirty, which comes back here.
    if (formatting)
        return;
    scannedBlocks = std::min(scannedBlocks, editor->document()->findBlock(position).blockNumber());
}

int QssHighlighter::stateBefore(const QTextBlock &block)
{
    const int number = block.blockNumber();
    if (number <= 0)
        return -1;
    if (scannedBlocks < number) {
        QTextBlock scanned = editor->document()->findBlockByNumber(scannedBlocks);
        int state = scanned.previous().isValid() ? scanned.previous().userState() : -1;
        for (; scanned.blockNumber() < number; scanned = scanned.next()) {
            state = Qss::scan(scanned.text(), Qss::State::unpack(state), [](int, int, Qss::Token) {}).pack();
            scanned.setUserState(state);
        }
        scannedBlocks = number;
    }
    return block.previous().userState();
}

void QssHighlighter::highlightVisible()
{
    const int bottom = editor->viewport()->height();
    const QAbstractTextDocumentLayout *layout = editor->document()->documentLayout();
    QTextBlock block = editor->cursorForPosition(QPoint(0, 0)).block();
    int state = stateBefore(block);
    for (qreal top = editor->cursorRect(QTextCursor(block)).top(); block.isValid() && top <= bottom;
         block = block.next()) {
        state = highlightBlock(block, state);
        scannedBlocks = std::max(scannedBlocks, block.blockNumber() + 1);
        top += layout->blockBoundingRect(block).height();
    }
}

int QssHighlighter::highlightBlock(QTextBlock block, int startState)
{
    using Qss::Token;
    const QString text = block.text();
    QVector<QTextLayout::FormatRange> ranges;
    int gaps[8];
    int gapCount = 0;
    const Qss::State end = Qss::scan(text, Qss::State::unpack(startState), [&](int from, int length, Token kind) {
        if (kind == Token::Whitespace || kind == Token::Punctuation || kind == Token::Brace
            || kind == Token::Combinator || kind == Token::Value)
            return;
        ColourSwatches::Span span;
        if (from > 0 && gapCount < 8 && (kind == Token::Colour || kind == Token::Function)
            && ColourSwatches::colourAt(text, from, length, int(kind), &span))
            gaps[gapCount++] = from - 1;
        ranges.append({from, length, formats[int(kind)]});
    });
    block.setUserState(end.pack());

    // Room for the swatches: wider spacing after the character before each colour value
    // (a few per line; a line holding more keeps its text as it is for the rest). A later
    // range adds to the format of an earlier one over the same character.
    for (int i = 0; i < gapCount; ++i)
        ranges.append({gaps[i], 1, swatchGap});

    QTextLayout *layout = block.layout();
    if (layout->formats() != ranges) {
        const QScopedValueRollback<bool> guard(formatting, true);
        layout->setFormats(ranges);
        editor->document()->markContentsDirty(block.position(), block.length());
    }
    return end.pack();
}

void QssHighlighter::refresh()
{
    refreshPending = false;
    const QPalette palette = editor->palette();
    const QRgb base = palette.color(QPalette::Base).rgba();
    const QRgb text = palette.color(QPalette::Text).rgba();
    const int height = editor->fontMetrics().height();
    // Applying a style sheet re-polishes the editor often without changing either.
    if (base == lastBase && text == lastText && height == lastHeight)
        return;
    updateFormats();
    editor->viewport()->update();
}

void QssHighlighter::updateFormats()
{
    using Qss::Token;
    const QPalette palette = editor->palette();
    const QColor base = palette.color(QPalette::Base);
    const QColor text = palette.color(QPalette::Text);
    const bool dark = base.lightness() < 128;
    lastBase = base.rgba();
    lastText = text.rgba();
    lastHeight = editor->fontMetrics().height();
    for (QTextCharFormat &format : formats)
        format = QTextCharFormat();

    QColor comment;
    comment.setRgbF((text.redF() + base.redF()) / 2, (text.greenF() + base.greenF()) / 2,
                    (text.blueF() + base.blueF()) / 2);
    formats[int(Token::Comment)].setForeground(comment);
    formats[int(Token::Comment)].setFontItalic(true);
    formats[int(Token::String)].setForeground(tone(120, dark));
    formats[int(Token::TypeSelector)].setForeground(tone(215, dark));
    formats[int(Token::TypeSelector)].setFontWeight(QFont::Bold);
    formats[int(Token::ClassSelector)] = formats[int(Token::TypeSelector)];
    formats[int(Token::IdSelector)].setForeground(tone(275, dark));
    formats[int(Token::IdSelector)].setFontWeight(QFont::Bold);
    formats[int(Token::Attribute)].setForeground(tone(275, dark));
    formats[int(Token::SubControl)].setForeground(tone(185, dark));
    formats[int(Token::PseudoState)].setForeground(tone(185, dark));
    formats[int(Token::PseudoState)].setFontItalic(true);
    formats[int(Token::Property)].setForeground(tone(20, dark));
    formats[int(Token::Number)].setForeground(tone(45, dark));
    formats[int(Token::Colour)].setForeground(tone(320, dark));
    formats[int(Token::Function)].setForeground(tone(250, dark));
    formats[int(Token::Invalid)].setUnderlineStyle(QTextCharFormat::WaveUnderline);
    formats[int(Token::Invalid)].setUnderlineColor(tone(0, dark));
    formats[int(Token::Invalid)].setForeground(tone(0, dark));

    swatchGap = QTextCharFormat();
    swatchGap.setFontLetterSpacingType(QFont::AbsoluteSpacing);
    swatchGap.setFontLetterSpacing(ColourSwatches::gapWidth(editor->fontMetrics()));
}

bool QssHighlighter::eventFilter(QObject *watched, QEvent *event)
{
    // The editor sees the change only after its filters: the formats follow once it has.
    if (watched == editor && (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange)
        && !refreshPending) {
        refreshPending = true;
        QMetaObject::invokeMethod(this, [this] { refresh(); }, Qt::QueuedConnection);
    }
    // Before the viewport paints, the lines it shows get their formats.
    // The type is checked first: the editor's own destruction still sends events here.
    if (event->type() == QEvent::Paint && watched == editor->viewport())
        highlightVisible();
    return QObject::eventFilter(watched, event);
}
