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

    QTextCharFormat tokenFormat(Qss::Token kind) const { return formats[int(kind)]; }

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
    QRgb lastBase = 0;
    QRgb lastText = 0;
    int lastHeight = 0;
};
