/*
 * Builds five slider demonstrations, each by a section method that returns a finished group box
 * for the constructor to place. In the multi-thumb section the thumbs hold the state: their
 * signals rebuild the coloured ranges and the list, and a selection in the list checks a thumb in
 * turn. The timeline section is a small player around m_playhead, the exact time; ticks, loop
 * changes and restarts go through seekTo(), while a user's drag arrives by timeChanged. m_seeking
 * tells the two apart. The other three sections keep their state in their widgets and connect them
 * with lambdas.
 */
#include "sliderspage.h"

#include "pagewidgets.h"
#include "signallog.h"

#include <KestCustomSlider.h>
#include <KestDoubleSlider.h>
#include <KestSlider.h>
#include <KestSliderButton.h>
#include <KestSliderMagneticPoint.h>
#include <KestTimelineSlider.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>
#include <QSlider>
#include <QTime>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <climits>

namespace {

// A value display wide enough for its widest text, so that the slider beside it keeps still.
QLabel *readout(const QString &objectName, const QString &widest)
{
    auto *label = new QLabel;
    label->setObjectName(objectName);
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(widest));
    return label;
}

// The rows of the scrolled panel; a multiplier of 0 makes a plain focus-gated slider.
struct GatedRow
{
    const char *name;
    const char *label;
    // Limits and value are whole slider positions, before the multiplier is applied.
    int minimum;
    int maximum;
    int value;
    // Scales positions to displayed values: gain's 1200 at 0.01 stands for 12.00, and pitch's 240
    // at 0.05 for 12.00 as well.
    double multiplier;
};

constexpr GatedRow GatedRows[] = {
    {"brightness", "Brightness", 0, 100, 70, 0},
    {"gain", "Gain (dB)", -1200, 1200, 250, 0.01},
    {"contrast", "Contrast", 0, 100, 40, 0},
    {"balance", "Balance", -100, 100, 0, 0.01},
    {"saturation", "Saturation", 0, 100, 55, 0},
    {"pitch", "Pitch (semitones)", -240, 240, 0, 0.05},
};

// The thumbs of the range slider besides "default", which stands for a cursor.
struct NamedThumb
{
    // Also the key for thumbByName(): refreshRanges() asks for start, split and end literally, so
    // a rename has to be made there too.
    const char *name;
    const char *styleTag;
    int value;
};

constexpr NamedThumb NamedThumbs[] = {
    {"start", "edge", 20},
    {"split", "split", 50},
    {"end", "edge", 80},
};

constexpr int MarkSpacing = 25;
// Catch distances, in values, of the fixed marks and of the other thumbs.
constexpr int MarkCatch = 3;
constexpr int ThumbCatch = 2;
// In thousandths of the maximum: thumbs closer than 3 to the cursor stick to it.
constexpr int StickDistance = 30;
// A thumb is 14 pixels high; this height centres it on the groove.
constexpr int MultiThumbHeight = 24;
// In milliseconds: 205 seconds, shown as 3:25.
constexpr qint64 TrackLength = 205000;

// Counts the time on from midnight and cuts off fractions of a second, so 1999 ms reads 0:01. The
// format has no hours, so it suits times below one hour: 3600000 ms would read 0:00.
QString clockText(qint64 msecs)
{
    return QTime(0, 0).addMSecs(int(msecs)).toString(QStringLiteral("m:ss"));
}

} // namespace

SlidersPage::SlidersPage(SignalLog *log, QWidget *parent)
    : QWidget(parent)
{
    auto *standard = new QGridLayout;
    // Spans both rows, so that the two smaller sections stack beside it.
    standard->addWidget(focusGatedSection(log), 0, 0, 2, 1);
    standard->addWidget(magneticPointSection(log), 0, 1);
    standard->addWidget(sliderButtonSection(log), 1, 1);
    standard->setColumnStretch(0, 1);
    standard->setColumnStretch(1, 1);

    auto *multiThumb = new QHBoxLayout;
    multiThumb->addWidget(multiThumbSection(log), 1);
    multiThumb->addWidget(timelineSection(log), 1);

    auto *page = new QVBoxLayout(this);
    page->addLayout(multiThumb);
    page->addLayout(standard);
    page->addStretch(1);
}

// Works in passes: create all thumbs and their points, attach the magnets, then connect the
// signals. The magnets need the points of the other thumbs, and refreshRanges() needs all three
// named thumbs, so neither can happen while thumbs are still being added.
QGroupBox *SlidersPage::multiThumbSection(SignalLog *log)
{
    auto *box = new QGroupBox(tr("Multi-thumb slider"));
    m_rangeSlider = new KestSlider;
    m_rangeSlider->setObjectName(QStringLiteral("rangeSlider"));
    m_rangeSlider->setOrientation(Qt::Horizontal);
    m_rangeSlider->setRange(0, 100);
    m_rangeSlider->setFixedHeight(MultiThumbHeight);
    m_rangeSlider->setThumbsCentered(true);
    m_rangeSlider->setValue(35);
    m_rangeSlider->setStickDistance(StickDistance);
    m_rangeSlider->setStickEnable(true);

    QVector<KestSliderThumb *> named;
    for (const NamedThumb &row : NamedThumbs) {
        KestSliderThumb *thumb = m_rangeSlider->addThumb(QString::fromLatin1(row.name));
        // The slider tags a thumb with its name; a shared tag styles a kind of thumb.
        thumb->setStyleTag(QString::fromLatin1(row.styleTag));
        thumb->setValue(row.value);
        named.append(thumb);
        // Added in step with named, so index j means the same thumb in both. The page owns the
        // points through unique pointers, which keep each point at its address while the container
        // grows.
        m_thumbPoints.push_back(std::make_unique<KestMagnetSliderThumbPoint>(*thumb));
    }
    // Filled before the next loop hands out pointers to the elements. Mark i lies at i * 25, so
    // index 3 gives 75.
    for (int i = 0; i < int(m_marks.size()); ++i)
        m_marks[i] = KestMagnetFixedPoint(i * MarkSpacing);
    for (int i = 0; i < named.size(); ++i) {
        KestMagnet &magnet = named.at(i)->magnet();
        for (KestMagnetFixedPoint &mark : m_marks)
            magnet.attachPoint(&mark, KestMagnet::Magnetism(MarkCatch));
        for (int j = 0; j < named.size(); ++j) {
            // A thumb's own point is left out, since it would sit wherever the thumb is. Each
            // named thumb thus gets the marks and the points of the two others.
            if (j != i)
                magnet.attachPoint(m_thumbPoints[j].get(), KestMagnet::Magnetism(ThumbCatch));
        }
    }

    m_thumbList = new QListWidget;
    m_thumbList->setObjectName(QStringLiteral("thumbList"));
    // As tall as its rows, whatever font the style sheet gives them.
    m_thumbList->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    m_thumbList->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_thumbList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    log->watch(m_rangeSlider);
    // Searching the slider's children also finds the thumb it made itself, which is not in
    // NamedThumbs, so the cursor gets a row in the list as well. Each row keeps the thumb's name
    // as its data, the key by which later lookups find the thumb.
    for (KestSliderThumb *thumb : m_rangeSlider->findChildren<KestSliderThumb *>()) {
        connect(thumb, &KestSliderThumb::stepped, this, [this, thumb](int factor) { step(thumb, factor); });
        connect(thumb, &KestSliderThumb::valueChanged, this, &SlidersPage::refreshRanges);
        connect(thumb, &KestSliderThumb::valueChanged, this, &SlidersPage::refreshThumbList);
        connect(thumb, &KestSliderThumb::toggled, this, &SlidersPage::refreshThumbList);
        log->watch(thumb);
        (new QListWidgetItem(m_thumbList))->setData(Qt::UserRole, thumb->name());
    }
    // The values were set before the signals were connected, so the first ranges and texts have to
    // be produced by hand.
    refreshRanges();
    refreshThumbList();
    connect(m_thumbList, &QListWidget::itemSelectionChanged, this, &SlidersPage::selectListedThumb);

    auto *stick = new QCheckBox(tr("Stick to the cursor"));
    stick->setObjectName(QStringLiteral("stickToCursor"));
    stick->setChecked(true);
    connect(stick, &QCheckBox::toggled, m_rangeSlider, &KestSlider::setStickEnable);

    auto *layout = new QVBoxLayout(box);
    layout->addWidget(wrappedLabel(
        tr("Thumbs snap to the marks every 25 and to each other, and stick to the cursor (the "
           "bar). Click one to select it: the arrow keys and the wheel then step it. By keyboard: "
           "Tab to the slider, Ctrl+Left/Right selects the next thumb by value, Space toggles the "
           "selection and Escape drops it.")));
    layout->addWidget(m_rangeSlider);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_thumbList, 1);
    bottom->addWidget(stick, 0, Qt::AlignTop);
    layout->addLayout(bottom);
    return box;
}

// Collects partial steps until they make up 120, the amount that moves a thumb by one. Two calls
// with 80 give no step, then 160 / 120 = 1 step with 40 left over. Division truncates towards
// zero, so -150 gives one step down and leaves -30.
void SlidersPage::step(KestSliderThumb *thumb, int factor)
{
    m_pendingStep += factor;
    const int steps = m_pendingStep / 120;
    m_pendingStep -= steps * 120;
    // The sum is formed in 64 bits and then clamped, so a thumb at either end of int's range stays
    // there instead of overflowing.
    if (steps != 0)
        thumb->setValue(int(qBound(qint64(INT_MIN), qint64(thumb->value()) + steps, qint64(INT_MAX))));
}

// Rebuilds both ranges from the thumbs' present values, so nothing has to record which thumb
// moved. The two ranges share the split thumb's value as their border.
void SlidersPage::refreshRanges()
{
    const int start = m_rangeSlider->thumbByName(QStringLiteral("start"))->value();
    const int split = m_rangeSlider->thumbByName(QStringLiteral("split"))->value();
    const int end = m_rangeSlider->thumbByName(QStringLiteral("end"))->value();
    m_rangeSlider->setRanges({{start, split, false}, {split, end, true}});
    // The slider stores the ranges and leaves the repaint to its owner.
    m_rangeSlider->update();
}

void SlidersPage::refreshThumbList()
{
    // Without the blocker, setSelected() would call selectListedThumb() halfway through the loop.
    // If the checked thumb changes from the first row to the second, deselecting the first row
    // leaves an empty selection for a moment, and that would uncheck the new thumb.
    const QSignalBlocker blocker(m_thumbList);
    for (int row = 0; row < m_thumbList->count(); ++row) {
        QListWidgetItem *item = m_thumbList->item(row);
        const KestSliderThumb *thumb = m_rangeSlider->thumbByName(item->data(Qt::UserRole).toString());
        const QString text = thumb->isChecked() ? tr("%1: %2   (selected)") : tr("%1: %2");
        item->setText(text.arg(thumb->name()).arg(thumb->value()));
        item->setSelected(thumb->isChecked());
    }
}

// The list's half of the two-way link. Checking a thumb runs refreshThumbList() through toggled;
// that call blocks the list's signals, so the change does not come back here.
void SlidersPage::selectListedThumb()
{
    // Checking a thumb unchecks the others; an empty selection unchecks the checked one.
    const QList<QListWidgetItem *> rows = m_thumbList->selectedItems();
    if (!rows.isEmpty()) {
        m_rangeSlider->thumbByName(rows.first()->data(Qt::UserRole).toString())->setChecked(true);
        return;
    }
    for (KestSliderThumb *thumb : m_rangeSlider->findChildren<KestSliderThumb *>())
        thumb->setChecked(false);
}

// Builds the player from the inside out. Both play() and applyLoop() read m_loop, and applyLoop()
// also reads m_boundingMode, so these widgets must exist before the button or the combo box can be
// used.
QGroupBox *SlidersPage::timelineSection(SignalLog *log)
{
    auto *box = new QGroupBox(tr("Timeline slider as a media player"));
    m_timeline = new KestTimelineSlider;
    m_timeline->setObjectName(QStringLiteral("timeline"));
    m_timeline->setOrientation(Qt::Horizontal);
    m_timeline->setFixedHeight(MultiThumbHeight);
    m_timeline->setStyleTag(QStringLiteral("player"));
    m_timeline->setTimeRange(0, TrackLength);
    m_timeline->setDisplayFormatList({QStringLiteral("m:ss"), QStringLiteral("h:mm:ss")});
    m_timeline->setThumbsCentered(true);
    log->watch(m_timeline);
    connect(m_timeline, &KestTimelineSlider::timeChanged, this, [this](qlonglong time) {
        // A drag or a click seeks; the player's own steps keep their exact time.
        if (m_seeking)
            return;
        m_playhead = time;
        showTime();
    });

    m_playTimer = new QTimer(this);
    m_playTimer->setObjectName(QStringLiteral("playTimer"));
    // The same constant is the interval and the step in tick(), so playback runs at about clock
    // speed. A late tick is not made up for.
    m_playTimer->setInterval(TickLength);
    connect(m_playTimer, &QTimer::timeout, this, &SlidersPage::tick);

    m_playButton = new QToolButton;
    m_playButton->setObjectName(QStringLiteral("playPause"));
    m_playButton->setCheckable(true);
    m_playButton->setText(tr("Play"));
    connect(m_playButton, &QToolButton::toggled, this, &SlidersPage::play);

    m_timeReadout = new QLabel;
    m_timeReadout->setObjectName(QStringLiteral("timeReadout"));
    m_timeReadout->setMinimumWidth(m_timeReadout->fontMetrics().horizontalAdvance(QStringLiteral("00:00 / 00:00")));
    showTime();

    m_loop = new QCheckBox(tr("Loop %1 to %2").arg(clockText(LoopStart), clockText(LoopEnd)));
    m_loop->setObjectName(QStringLiteral("loop"));
    m_boundingMode = new QComboBox;
    m_boundingMode->setObjectName(QStringLiteral("boundingMode"));
    // The mode travels as item data, so applyLoop() depends on neither the order of the entries
    // nor their translation. Both entries are added before the signal is connected, because the
    // first one changes the current index.
    m_boundingMode->addItem(tr("Zoom to the loop"), int(KestTimelineSlider::ScaleToBounds));
    m_boundingMode->addItem(tr("Fence the playhead in"), int(KestTimelineSlider::LimitToBounds));
    connect(m_loop, &QCheckBox::toggled, this, &SlidersPage::applyLoop);
    connect(m_boundingMode, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &SlidersPage::applyLoop);

    auto *transport = new QHBoxLayout;
    transport->addWidget(m_playButton);
    transport->addWidget(m_timeline, 1);
    transport->addWidget(m_timeReadout);
    auto *bounds = new QHBoxLayout;
    bounds->addWidget(m_loop);
    bounds->addWidget(m_boundingMode);
    bounds->addStretch(1);
    auto *layout = new QVBoxLayout(box);
    layout->addWidget(wrappedLabel(
        tr("Hover the timeline for the time under the pointer. The loop either zooms onto its "
           "stretch or fences the playhead in, drawn as a range. By keyboard: the arrows and "
           "PageUp/PageDown move the playhead, Space on Play plays.")));
    layout->addLayout(transport);
    layout->addLayout(bounds);
    layout->addStretch(1);
    return box;
}

// Follows the button's checked state, whoever changes it: tick() unchecks the button at the
// track's end, which brings control here to stop the timer and restore the text. With the loop on
// no rewind is needed, since tick() wraps by itself.
void SlidersPage::play(bool on)
{
    m_playButton->setText(on ? tr("Pause") : tr("Play"));
    // Played to its end, the track starts again.
    if (on && !m_loop->isChecked() && m_playhead >= TrackLength)
        seekTo(0);
    if (on)
        m_playTimer->start();
    else
        m_playTimer->stop();
}

// One step of playback. A playhead exactly one step short of the end lands on it, and the tick
// after that takes the end branch. There a looping player goes to LoopStart, while a plain one
// settles on the end and stops.
void SlidersPage::tick()
{
    const bool loop = m_loop->isChecked();
    const qint64 end = loop ? LoopEnd : TrackLength;
    // The playhead may have been set anywhere; the step must not run past the type's end.
    qint64 next = m_playhead > end - TickLength ? end + 1 : m_playhead + TickLength;
    if (next > end) {
        if (!loop) {
            // Seeks before unchecking, so the playhead rests on exactly TrackLength; play() tests
            // for that to start over from 0.
            seekTo(end);
            m_playButton->setChecked(false);
            return;
        }
        // What remained of the step beyond the loop's end is dropped, so each round begins at
        // exactly LoopStart.
        next = LoopStart;
    }
    seekTo(next);
}

// Serves both the check box and the mode combo, so it sets up the whole state from scratch: old
// bounds off, mode, new bounds, drawn range, playhead.
void SlidersPage::applyLoop()
{
    // The slider stores a new mode without re-mapping: bounds set afresh apply it.
    m_timeline->removeBoundRange();
    m_timeline->setBoundingMode(
        KestTimelineSlider::BoundingMode(m_boundingMode->currentData().toInt()));
    // Stays empty when the loop is off or zoomed in, and passing the empty list on removes a fence
    // drawn earlier. Ranges take slider positions, not times, hence time2position(), called once
    // the bounds are in place.
    QList<KestSlider::Range> fence;
    if (m_loop->isChecked()) {
        m_timeline->setBoundRange(LoopStart, LoopEnd);
        if (m_timeline->boundingMode() == KestTimelineSlider::LimitToBounds)
            fence.append({m_timeline->time2position(LoopStart), m_timeline->time2position(LoopEnd), true});
    }
    m_timeline->setRanges(fence);
    m_timeline->update();
    // Seeks even if the time is unchanged, so that the thumb is placed under the new bounds. With
    // the loop on, a playhead outside it is pulled to the nearer end.
    seekTo(m_loop->isChecked() ? qBound(LoopStart, m_playhead, LoopEnd) : m_playhead);
}

// The way for the program to move the playhead. m_seeking is up just while setTime() runs; this
// works because the timeChanged handler is called directly, within setTime(), and so sees the flag
// and leaves m_playhead as given.
void SlidersPage::seekTo(qint64 time)
{
    m_playhead = time;
    m_seeking = true;
    m_timeline->setTime(time);
    m_seeking = false;
    showTime();
}

void SlidersPage::showTime()
{
    m_timeReadout->setText(tr("%1 / %2").arg(clockText(m_playhead), clockText(TrackLength)));
}

// Turns each table row into a slider, plain or with a read-out beside it. Both kinds are set up by
// the same code afterwards through the KestCustomSlider pointer, while field is what goes into the
// form: the slider itself or the pair.
QGroupBox *SlidersPage::focusGatedSection(SignalLog *log)
{
    auto *box = new QGroupBox(tr("Focus-gated sliders"));
    auto *gate = new QCheckBox(tr("Wheel only with focus"));
    gate->setObjectName(QStringLiteral("wheelGate"));
    gate->setChecked(true);

    auto *content = new QWidget;
    auto *rows = new QFormLayout(content);
    rows->setVerticalSpacing(18);
    for (const GatedRow &row : GatedRows) {
        KestCustomSlider *slider = nullptr;
        QWidget *field = nullptr;
        // Comparing a double exactly is fine here, as the value comes straight from the table's
        // literal 0.
        if (row.multiplier == 0) {
            slider = new KestCustomSlider;
            field = slider;
        } else {
            auto *doubleSlider = new KestDoubleSlider;
            // The widest text among the scaled rows: gain and pitch go down to -12.00, balance to
            // -1.00.
            QLabel *value = readout(QString::fromLatin1(row.name) + QStringLiteral("Readout"),
                                    QStringLiteral("-12.00"));
            // Connected before range, value and multiplier are set, so that the first report
            // already reaches the label.
            connect(doubleSlider, &KestDoubleSlider::doubleValueChanged, value,
                    [value](double v) { value->setText(QString::number(v, 'f', 2)); });
            auto *pair = new QWidget;
            auto *line = new QHBoxLayout(pair);
            line->setContentsMargins(0, 0, 0, 0);
            line->addWidget(doubleSlider, 1);
            line->addWidget(value);
            slider = doubleSlider;
            field = pair;
        }
        slider->setObjectName(QString::fromLatin1(row.name));
        slider->setOrientation(Qt::Horizontal);
        // The range goes first; otherwise a value such as gain's 250 would meet the slider's
        // default range.
        slider->setRange(row.minimum, row.maximum);
        slider->setValue(row.value);
        // Reports the double value even when the integer value stayed, so the read-out starts right.
        if (auto *doubleSlider = qobject_cast<KestDoubleSlider *>(slider))
            doubleSlider->setMultiplier(row.multiplier);
        // Matches the gate's initial tick by hand, since the connection that follows passes on
        // later changes alone.
        slider->setEditableInFocus(true);
        connect(gate, &QCheckBox::toggled, slider, &KestCustomSlider::setEditableInFocus);
        log->watch(slider);
        rows->addRow(tr(row.label), field);
    }

    auto *layout = new QVBoxLayout(box);
    layout->addWidget(wrappedLabel(
        tr("Turn the wheel over the panel: it scrolls. Click a slider and the wheel moves it. "
           "A touchpad push against the end of the range is dropped. Tab reaches every slider; "
           "the arrows and PageUp/PageDown move it.")));
    layout->addWidget(gate);
    layout->addWidget(scrolledPanel(content, QStringLiteral("sliderPanel"), 150, 190));
    return box;
}

QGroupBox *SlidersPage::magneticPointSection(SignalLog *log)
{
    auto *box = new QGroupBox(tr("Magnetic point on a QSlider"));
    auto *slider = new QSlider(Qt::Horizontal);
    slider->setObjectName(QStringLiteral("magneticSlider"));
    slider->setRange(0, 100);
    slider->setValue(20);
    slider->setTickPosition(QSlider::TicksBelow);
    // Puts a tick at 50, under the magnetic point, as well as at 0, 25, 75 and 100.
    slider->setTickInterval(25);
    // Owned by the slider.
    new KestSliderMagneticPoint(slider, 50, 8);
    log->watch(slider);

    QLabel *value = readout(QStringLiteral("magneticReadout"), tr("Value: %1").arg(100));
    const auto show = [value](int v) { value->setText(tr("Value: %1").arg(v)); };
    // The value was set before the connection exists, so the label needs its first text from here.
    show(slider->value());
    connect(slider, &QSlider::valueChanged, value, show);

    auto *line = new QHBoxLayout;
    line->addWidget(slider, 1);
    line->addWidget(value);
    auto *layout = new QVBoxLayout(box);
    layout->addWidget(wrappedLabel(
        tr("Drag the handle towards the middle mark: within 8 pixels it jumps to 50 and holds "
           "there until the pointer passes the mark. The arrow keys step the slider past it.")));
    layout->addLayout(line);
    return box;
}

// Volume button and mute box steer each other. Ticking the box switches the button off, and a
// level above zero unticks the box. Muting does not undo itself, because a level of 0 fails that
// test.
QGroupBox *SlidersPage::sliderButtonSection(SignalLog *log)
{
    auto *box = new QGroupBox(tr("Slider button as a volume control"));
    auto *volume = new KestSliderButton;
    volume->setObjectName(QStringLiteral("volume"));
    volume->setAccessibleName(tr("Volume"));
    // On first, so that muting remembers the level and unmuting brings it back.
    volume->toggle(true);
    volume->setValue(60);
    log->watch(volume);

    // The lone percent sign at the end is not a place marker, so arg() replaces %1 and leaves it
    // standing.
    QLabel *value = readout(QStringLiteral("volumeReadout"), tr("Volume: %1 %").arg(100));
    const auto show = [value](int level) {
        // Goes by the level, not by the box, so a slider pulled down to 0 reads as muted too.
        value->setText(level == 0 ? tr("Muted") : tr("Volume: %1 %").arg(level));
    };
    show(volume->value());
    connect(volume, &KestSliderButton::valueChanged, value, show);

    auto *mute = new QCheckBox(tr("Mute"));
    mute->setObjectName(QStringLiteral("mute"));
    connect(mute, &QCheckBox::toggled, volume, [volume](bool muted) { volume->toggle(!muted); });
    // Raising the level with the slider ends the mute.
    connect(volume, &KestSliderButton::valueChanged, mute, [mute](int level) {
        // When the user unticks the box, it is already unchecked by the time the level rises, so
        // nothing is done here.
        if (level > 0 && mute->isChecked()) {
            // Unticking would otherwise emit toggled and call volume->toggle(true) while the
            // button is still reporting its new level.
            const QSignalBlocker blocker(mute);
            mute->setChecked(false);
        }
    });

    auto *line = new QHBoxLayout;
    line->addWidget(volume);
    line->addWidget(value);
    line->addWidget(mute);
    line->addStretch(1);
    auto *layout = new QVBoxLayout(box);
    layout->addWidget(wrappedLabel(
        tr("Click the button or press Space to open the level slider above it (Escape closes "
           "it); Up and Down change the level. Its look follows the level in five steps.")));
    layout->addLayout(line);
    return box;
}
