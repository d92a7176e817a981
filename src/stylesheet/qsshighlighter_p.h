#pragma once

#include "qsssyntax_p.h"

#include <QObject>
#include <QTextCharFormat>

class QPlainTextEdit;
class QTextBlock;

// Highlights style sheet text in the colours of the editor's palette, so it reads on
// light and dark themes alike, and makes room before each colour value for its swatch.
//
// Only the lines about to be painted get their formats, set on their layouts just before
// the viewport paints: a text of megabytes then loads and scrolls at the cost of the lines
// shown, where a QSyntaxHighlighter would format every line at each load. The scanner's
// state at each line end is kept as the block's user state, valid up to the first line an
// edit touched and computed on from there when a later line is needed.
class QssHighlighter : public QObject
{
public:
    explicit QssHighlighter(QPlainTextEdit *editor);

    // The packed scanner state before the block, from the states of the blocks before it.
    int stateBefore(const QTextBlock &block);

    // Gives the lines in the viewport their formats; the viewport's paints call it.
    void highlightVisible();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Q_DISABLE_COPY(QssHighlighter)

    void contentsChanged(int position);
    // Formats the block scanned from the state before it; returns the state after it.
    int highlightBlock(QTextBlock block, int startState);
    void updateFormats();
    void refresh();

    QPlainTextEdit *editor;
    QTextCharFormat formats[int(Qss::Token::Invalid) + 1];
    QTextCharFormat swatchGap;
    int scannedBlocks = 0; // the leading blocks whose user state is up to date
    bool formatting = false;
    bool refreshPending = false;
    QRgb lastBase = 0;
    QRgb lastText = 0;
    int lastHeight = 0;
};
