#pragma once

#include <QWidget>

class QGroupBox;
class SignalLog;

/**
 * The slider family: sliders whose wheel waits for the focus inside a scroll
 * area, a stock QSlider with a magnetic point, and a slider button wired as a
 * volume control with a mute switch.
 */
class SlidersPage : public QWidget
{
    Q_OBJECT

public:
    explicit SlidersPage(SignalLog *log, QWidget *parent = nullptr);

private:
    Q_DISABLE_COPY(SlidersPage)

    // One group box per section; the constructor places them.
    QGroupBox *focusGatedSection(SignalLog *log);
    QGroupBox *magneticPointSection(SignalLog *log);
    QGroupBox *sliderButtonSection(SignalLog *log);
};
