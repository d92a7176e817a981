/*
 * Paints a small square of colour in front of the colour values in the visible text and turns a
 * click on one into an edit. Each use rebuilds the list of squares from the text: visible blocks
 * are scanned from their stored scanner state, colour tokens become spans, and text cursor
 * rectangles place them. Painting and hit testing share that list, so a click tests the same
 * rectangles that are drawn. The overlay lets mouse events pass through, so clicks reach it
 * through an event filter on the viewport.
 */
#include "colourswatches_p.h"

#include "qsssyntax_p.h"

#include <QAbstractTextDocumentLayout>
#include <QColorDialog>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextBlock>

namespace {

// Further colour values on the line get no swatch and so cannot be clicked either.
constexpr int maximumSwatchesPerLine = 8;

// rgb(r, g, b) and rgba(r, g, b, a) with numbers or percentages; false for anything else.
bool parseRgb(const QString &name, const QString &arguments, QColor *colour)
{
    const bool alpha = name.compare(QLatin1String("rgba"), Qt::CaseInsensitive) == 0;
    if (!alpha && name.compare(QLatin1String("rgb"), Qt::CaseInsensitive) != 0)
        return false;
    const QStringList parts = arguments.split(QLatin1Char(','));
    if (parts.size() != (alpha ? 4 : 3))
        return false;
    // Alpha starts opaque, so the three-part form leaves it at 255.
    int values[4] = {0, 0, 0, 255};
    for (int i = 0; i < parts.size(); ++i) {
        QString part = parts.at(i).trimmed();
        const bool percent = part.endsWith(QLatin1Char('%'));
        if (percent)
            part.chop(1);
        bool ok = false;
        const double number = part.toDouble(&ok);
        if (!ok || number < 0)
            return false;
        // Percentages scale to the byte range before rounding: 20% gives 51. The upper bound turns
        // 300 into 255, while negative numbers were already rejected above.
        values[i] = qBound(0, qRound(percent ? number * 2.55 : number), 255);
    }
    *colour = QColor(values[0], values[1], values[2], values[3]);
    return true;
}

// Keeps the notation of the replaced value where it can: opaque red becomes #ff0000, or rgb(255,
// 0, 0) if a function stood there. Translucent colours take the rgba form in both cases, because
// name() would drop their alpha.
QString colourText(const QColor &colour, bool asFunction)
{
    if (colour.alpha() != 255 || asFunction) {
        if (colour.alpha() == 255)
            return QStringLiteral("rgb(%1, %2, %3)").arg(colour.red()).arg(colour.green()).arg(colour.blue());
        return QStringLiteral("rgba(%1, %2, %3, %4)")
            .arg(colour.red())
            .arg(colour.green())
            .arg(colour.blue())
            .arg(colour.alpha());
    }
    return colour.name();
}

} // namespace

// As a child of the viewport, the overlay shares its coordinates, which cursorRect() also uses,
// and is deleted with it.
ColourSwatches::ColourSwatches(QPlainTextEdit *editor, std::function<int(const QTextBlock &)> stateBefore)
    : QWidget(editor->viewport())
    , editor(editor)
    , stateBefore(std::move(stateBefore))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Without this the overlay's background could cover the text beneath it.
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(editor->viewport()->rect());
    editor->viewport()->installEventFilter(this);
    // The viewport scrolls its children with its contents: the overlay goes back each time.
    connect(editor, &QPlainTextEdit::updateRequest, this, [this] {
        if (geometry() != this->editor->viewport()->rect())
            setGeometry(this->editor->viewport()->rect());
        update();
    });
}

bool ColourSwatches::colourAt(const QString &text, int start, int length, int kind, Span *span)
{
    const QString token = text.mid(start, length);
    if (kind == int(Qss::Token::Colour)) {
        // QColor does the parsing, so a token such as #12345, with five digits, is rejected here.
        const QColor colour(token);
        if (!colour.isValid())
            return false;
        *span = Span{start, length, colour};
        return true;
    }
    if (kind != int(Qss::Token::Function))
        return false;
    // The token covers just the function's name, so the arguments are found by hand. For "rgb(1,
    // 2, 3)" starting at 7, open is 10 and close is 18, which gives a span of 12 characters. A
    // function that closes on a later line gets no swatch.
    const int open = start + length;
    const int close = text.indexOf(QLatin1Char(')'), open);
    if (open >= text.size() || text.at(open) != QLatin1Char('(') || close < 0)
        return false;
    QColor colour;
    if (!parseRgb(token, text.mid(open + 1, close - open - 1), &colour))
        return false;
    *span = Span{start, close + 1 - start, colour};
    return true;
}

QVector<ColourSwatches::Span> ColourSwatches::spans(const QString &text, int previousState)
{
    QVector<Span> found;
    Qss::scan(text, Qss::State::unpack(previousState), [&](int start, int length, Qss::Token kind) {
        Span span;
        // A value in column 0 is skipped. The limit is tested before colourAt(), so tokens past it
        // are not parsed.
        if (start > 0 && found.size() < maximumSwatchesPerLine
            && (kind == Qss::Token::Colour || kind == Qss::Token::Function)
            && colourAt(text, start, length, int(kind), &span))
            found.append(span);
    });
    return found;
}

int ColourSwatches::gapWidth(const QFontMetrics &metrics)
{
    // Integer arithmetic: a font height of 16 gives a gap of 15. visibleSwatches() takes the same
    // 3 off again to get the side of 12, so the two must change together.
    return metrics.height() * 3 / 4 + 3;
}

QVector<ColourSwatches::Swatch> ColourSwatches::visibleSwatches() const
{
    QVector<Swatch> swatches;
    const QRect area = editor->viewport()->rect();
    const QFontMetrics metrics = editor->fontMetrics();
    const int side = gapWidth(metrics) - 3;
    // Starts at the block under the viewport's top left corner and stops at the first one below
    // the bottom edge, so the cost follows the visible text and not the document's length.
    for (QTextBlock block = editor->cursorForPosition(QPoint(0, 0)).block(); block.isValid();
         block = block.next()) {
        QTextCursor cursor(block);
        const QRect first = editor->cursorRect(cursor);
        if (first.top() > area.bottom())
            break;
        if (!block.isVisible())
            continue;
        for (const Span &span : spans(block.text(), stateBefore(block))) {
            cursor.setPosition(block.position() + span.start);
            const QRect at = editor->cursorRect(cursor);
            // With the text at x 100 and a side of 12, the square covers 87 to 98, which leaves
            // one pixel free before the value.
            const QRect rect(at.left() - side - 1, at.center().y() - side / 2, side, side);
            swatches.append(Swatch{rect, block.position() + span.start, span});
        }
    }
    return swatches;
}

void ColourSwatches::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QColor frame = editor->palette().color(QPalette::Text);
    for (const Swatch &swatch : visibleSwatches()) {
        // A checkerboard under translucent colours shows their alpha.
        if (swatch.span.colour.alpha() != 255) {
            painter.fillRect(swatch.rect, Qt::white);
            const QRect quarter(swatch.rect.topLeft(), swatch.rect.size() / 2);
            painter.fillRect(quarter, Qt::lightGray);
            painter.fillRect(quarter.translated(quarter.width(), quarter.height()), Qt::lightGray);
        }
        painter.fillRect(swatch.rect, swatch.span.colour);
        painter.setPen(frame);
        // drawRect() with a one-pixel pen reaches one pixel past the given size, so the rectangle
        // is shrunk to keep the frame inside the swatch.
        painter.drawRect(swatch.rect.adjusted(0, 0, -1, -1));
    }
}

bool ColourSwatches::editAt(const QPoint &viewportPoint)
{
    for (const Swatch &swatch : visibleSwatches()) {
        // One extra pixel on each side makes the small target easier to hit.
        if (!swatch.rect.adjusted(-1, -1, 1, 1).contains(viewportPoint))
            continue;
        const QColor chosen = QColorDialog::getColor(
            swatch.span.colour, editor,
            QCoreApplication::translate("KestRuntimeStylesheetEditor", "Select Colour"),
            QColorDialog::ShowAlphaChannel);
        // A cancelled dialog returns an invalid colour. The click still counts as handled, so it
        // does not go on to move the text cursor.
        if (!chosen.isValid() || chosen == swatch.span.colour)
            return true;
        const QString old = editor->document()->findBlock(swatch.position).text().mid(swatch.span.start, swatch.span.length);
        QTextCursor cursor(editor->document());
        cursor.setPosition(swatch.position);
        cursor.setPosition(swatch.position + swatch.span.length, QTextCursor::KeepAnchor);
        cursor.insertText(colourText(chosen, old.contains(QLatin1Char('('))));
        editor->setTextCursor(cursor);
        return true;
    }
    return false;
}

// The resize is handled but passed on, since the editor needs it too. A left press is swallowed
// only when editAt() found a swatch under it.
bool ColourSwatches::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == editor->viewport()) {
        if (event->type() == QEvent::Resize) {
            setGeometry(editor->viewport()->rect());
        } else if (event->type() == QEvent::MouseButtonPress) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::LeftButton && editAt(mouse->pos()))
                return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
