#include "qsshighlighter_p.h"

#include "colourswatches_p.h"

#include <QEvent>
#include <QScopedValueRollback>
#include <QPlainTextEdit>

namespace {

// A hue at a strength that reads on the base colour: deep on light bases, pale on dark ones.
QColor tone(int hue, bool dark)
{
    return dark ? QColor::fromHsv(hue, 90, 240) : QColor::fromHsv(hue, 230, 150);
}

} // namespace

QssHighlighter::QssHighlighter(QPlainTextEdit *editor)
    : QSyntaxHighlighter(editor->document())
    , editor(editor)
{
    updateFormats();
    editor->installEventFilter(this);
}

void QssHighlighter::follow(int length)
{
    // Clearing or making the formats is itself a change of the text that comes back here.
    if (switching)
        return;
    const QScopedValueRollback<bool> guard(switching, true);
    if (length > maximumLength && isActive())
        setDocument(nullptr);
    else if (length <= maximumLength && !isActive())
        setDocument(editor->document());
}

void QssHighlighter::refresh()
{
    refreshPending = false;
    const QPalette palette = editor->palette();
    const QRgb base = palette.color(QPalette::Base).rgba();
    const QRgb text = palette.color(QPalette::Text).rgba();
    const int height = editor->fontMetrics().height();
    // Applying a style sheet re-polishes the editor often without changing either.
    if ((base == lastBase && text == lastText && height == lastHeight) || !isActive())
        return;
    updateFormats();
    rehighlight();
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

void QssHighlighter::highlightBlock(const QString &text)
{
    using Qss::Token;
    const Qss::State start = Qss::State::unpack(previousBlockState());
    int gaps[8];
    int gapCount = 0;
    const Qss::State end = Qss::scan(text, start, [&](int from, int length, Token kind) {
        if (kind == Token::Whitespace || kind == Token::Punctuation || kind == Token::Brace
            || kind == Token::Combinator || kind == Token::Value)
            return;
        setFormat(from, length, formats[int(kind)]);
        ColourSwatches::Span span;
        if (from > 0 && gapCount < 8 && (kind == Token::Colour || kind == Token::Function)
            && ColourSwatches::colourAt(text, from, length, int(kind), &span))
            gaps[gapCount++] = from - 1;
    });
    // Room for the swatches: wider spacing after the character before each colour value
    // (a few per line; a line holding more keeps its text as it is for the rest).
    for (int i = 0; i < gapCount; ++i) {
        QTextCharFormat gap = format(gaps[i]);
        gap.merge(swatchGap);
        setFormat(gaps[i], 1, gap);
    }
    setCurrentBlockState(end.pack());
}

bool QssHighlighter::eventFilter(QObject *watched, QEvent *event)
{
    // The editor sees the change only after its filters: the formats follow once it has.
    if (watched == editor && (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange)
        && !refreshPending) {
        refreshPending = true;
        QMetaObject::invokeMethod(this, [this] { refresh(); }, Qt::QueuedConnection);
    }
    return QSyntaxHighlighter::eventFilter(watched, event);
}
