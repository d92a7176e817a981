#pragma once

#include <KestMagnet.h>
#include <KestSliderThumb.h>

#include <QWidget>

#include <array>
#include <memory>
#include <vector>

class KestSlider;
class KestTimelineSlider;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QTimer;
class QToolButton;
class SignalLog;

/**
 * The slider family: a multi-thumb slider with magnets and coloured ranges, a
 * timeline slider driven like a media player, sliders whose wheel waits for
 * the focus inside a scroll area, a stock QSlider with a magnetic point, and
 * a slider button wired as a volume control with a mute switch.
 */
class SlidersPage : public QWidget
{
    Q_OBJECT

public:
    explicit SlidersPage(SignalLog *log, QWidget *parent = nullptr);

    /** The loop that the timeline's bounds fence in, in milliseconds. */
    static constexpr qint64 LoopStart = 30000;
    static constexpr qint64 LoopEnd = 90000;
    /** Playback time per timer tick, in milliseconds. */
    static constexpr int TickLength = 100;

private:
    Q_DISABLE_COPY(SlidersPage)

    // One group box per section; the constructor places them.
    QGroupBox *multiThumbSection(SignalLog *log);
    QGroupBox *timelineSection(SignalLog *log);
    QGroupBox *focusGatedSection(SignalLog *log);
    QGroupBox *magneticPointSection(SignalLog *log);
    QGroupBox *sliderButtonSection(SignalLog *log);

    // The multi-thumb slider: the application's side of selection, stepping and ranges.
    void step(KestSliderThumb *thumb, int factor);
    void refreshRanges();
    void refreshThumbList();
    void selectListedThumb();

    // The timeline as a media player.
    void play(bool on);
    void tick();
    void applyLoop();
    void seekTo(qint64 time);
    void showTime();

    KestSlider *m_rangeSlider = nullptr;
    QListWidget *m_thumbList = nullptr;
    // Magnets keep pointers only, so the points live as long as the page.
    std::array<KestMagnetFixedPoint, 5> m_marks;
    std::vector<std::unique_ptr<KestMagnetSliderThumbPoint>> m_thumbPoints;
    // Wheel units not yet turned into a step, from touchpads that send less than a notch.
    int m_pendingStep = 0;

    KestTimelineSlider *m_timeline = nullptr;
    QTimer *m_playTimer = nullptr;
    QToolButton *m_playButton = nullptr;
    QCheckBox *m_loop = nullptr;
    QComboBox *m_boundingMode = nullptr;
    QLabel *m_timeReadout = nullptr;
    // The timeline keeps only 1001 positions; playback runs on the exact time.
    qint64 m_playhead = 0;
    bool m_seeking = false;
};
