#pragma once

#include <QPlainTextEdit>
#include <QPointer>

#include <functional>

class LineNumberArea;
class SearchDialog;

// The style sheet editor's text area: a plain-text editor with a line-number gutter,
// block (un)indentation on Tab/Shift+Tab, block comments on Ctrl+/, a find window on
// the Find key sequence and a hook for the Save key sequence.
class CodeEditor : public QPlainTextEdit
{
public:
    explicit CodeEditor(QWidget *parent);

    // While a handler is set, the Save key sequence runs it instead of reaching the editor.
    void setSaveHandler(std::function<void()> handler);
    // `before` sees each key first and consumes it by returning true; `after` sees the
    // keys the editor handled, once it has.
    void setKeyHooks(std::function<bool(QKeyEvent *)> before, std::function<void(QKeyEvent *)> after);
    // Marks a line (0-based block number) in the gutter; -1 marks none.
    void setMarkedLine(int blockNumber);
    int markedLine() const { return marked; }
    void showSearchDialog();

    int lineNumberAreaWidth() const;
    void lineNumberAreaPaintEvent(QPaintEvent *event);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    Q_DISABLE_COPY(CodeEditor)

    enum IndentMode { Indent, Unindent };

    void handleKey(QKeyEvent *event);
    void updateLineNumberAreaWidth(int newBlockCount);
    void updateLineNumberArea(const QRect &rect, int dy);
    bool indentSelectedLines(IndentMode mode);
    bool toggleBlockComment();

    LineNumberArea *lineNumberArea;
    QPointer<SearchDialog> searchDialog;
    std::function<void()> saveHandler;
    std::function<bool(QKeyEvent *)> keyBefore;
    std::function<void(QKeyEvent *)> keyAfter;
    int marked = -1;
};

class LineNumberArea : public QWidget
{
public:
    explicit LineNumberArea(CodeEditor *editor);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Q_DISABLE_COPY(LineNumberArea)

    CodeEditor *editor;
};
