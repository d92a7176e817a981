#pragma once

#include <QColor>
#include <functional>
#include <QVector>
#include <QWidget>

class QFontMetrics;
class QPlainTextEdit;
class QTextBlock;

// The colour swatches drawn before the colour values of the editor's text: an overlay on
// the editor's viewport that paints them, and a click on one opens a colour dialog whose
// choice replaces the value as one undo step.
class ColourSwatches : public QWidget
{
public:
    // stateBefore gives the packed scanner state before a block, as the highlighter keeps it.
    ColourSwatches(QPlainTextEdit *editor, std::function<int(const QTextBlock &)> stateBefore);

    struct Span {
        int start;  // in the block
        int length;
        QColor colour;
    };
    // The colour values of one line of text scanned from the packed scanner state.
    static QVector<Span> spans(const QString &text, int previousState);
    // Whether the token at start is a colour value, and which: its colour and the length
    // of the whole value (a function runs to its closing parenthesis).
    static bool colourAt(const QString &text, int start, int length, int kind, Span *span);
    // The room left before a value for its swatch.
    static int gapWidth(const QFontMetrics &metrics);

    // Opens the colour dialog for the swatch at a viewport point; false if none is there.
    bool editAt(const QPoint &viewportPoint);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Q_DISABLE_COPY(ColourSwatches)

    struct Swatch {
        QRect rect;
        int position; // in the document
        Span span;
    };
    QVector<Swatch> visibleSwatches() const;

    QPlainTextEdit *editor;
    std::function<int(const QTextBlock &)> stateBefore;
};
