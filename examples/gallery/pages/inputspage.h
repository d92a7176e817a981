#pragma once

#include <QWidget>

class QGroupBox;
class SignalLog;

/**
 * The input family: eliding label, line edit and combo boxes in a splitter,
 * focus-gated spin boxes in a scroll area, time editors that pick their display
 * format, and a stacked widget whose size follows its current page.
 */
class InputsPage : public QWidget
{
    Q_OBJECT

public:
    explicit InputsPage(SignalLog *log, QWidget *parent = nullptr);

private:
    Q_DISABLE_COPY(InputsPage)

    // One group box per section; the constructor places them.
    QGroupBox *elidingSection(SignalLog *log);
    QGroupBox *spinBoxSection(SignalLog *log);
    QGroupBox *timeEditSection(SignalLog *log);
    QGroupBox *stackedSection(SignalLog *log);
};
