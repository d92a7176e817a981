#pragma once

#include <QPlainTextEdit>

/**
 * A read-only log of the signals that watched objects emit, one line per
 * emission: "sender: signal(arguments)". It keeps the newest lines only.
 */
class SignalLog : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit SignalLog(QWidget *parent = nullptr);

    /**
     * Logs every signal the object declares beyond QObject's own, for as long
     * as both live. The sender is shown by its object name, or by its class
     * when it has none.
     */
    void watch(QObject *object);

private:
    Q_DISABLE_COPY(SignalLog)
};
