#pragma once

#include "qsssyntax_p.h"

#include <QSyntaxHighlighter>
#include <QTextCharFormat>

class QPlainTextEdit;

// Highlights style sheet text in the colours of the editor's palette, so it reads on
// light and dark themes alike, and makes room before each colour value for its swatch.
class QssHighlighter : public QSyntaxHighlighter
{
public:
    explicit QssHighlighter(QPlainTextEdit *editor);

    // Longer texts stay plain: QSyntaxHighlighter walks every block of each change, and
    // on a text of megabytes that costs more than laying the text out.
    static constexpr int maximumLength = 1000 * 1000;

    // Follows the document's length: highlights it while it is short enough, leaves it
    // plain otherwise. Called before a new text goes in, it spares highlighting a long one.
    void follow(int length);
    bool isActive() const { return document() != nullptr; }

protected:
    void highlightBlock(const QString &text) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Q_DISABLE_COPY(QssHighlighter)

    void updateFormats();
    void refresh();

    QPlainTextEdit *editor;
    QTextCharFormat formats[int(Qss::Token::Invalid) + 1];
    QTextCharFormat swatchGap;
    bool refreshPending = false;
    bool switching = false;
    QRgb lastBase = 0;
    QRgb lastText = 0;
    int lastHeight = 0;
};
