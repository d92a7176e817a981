#include "sliderspage.h"

#include "pagewidgets.h"
#include "signallog.h"

#include <KestCustomSlider.h>
#include <KestDoubleSlider.h>
#include <KestSliderButton.h>
#include <KestSliderMagneticPoint.h>

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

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
    int minimum;
    int maximum;
    int value;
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

} // namespace

SlidersPage::SlidersPage(SignalLog *log, QWidget *parent)
    : QWidget(parent)
{
    auto *standard = new QGridLayout;
    standard->addWidget(focusGatedSection(log), 0, 0, 2, 1);
    standard->addWidget(magneticPointSection(log), 0, 1);
    standard->addWidget(sliderButtonSection(log), 1, 1);
    standard->setColumnStretch(0, 1);
    standard->setColumnStretch(1, 1);

    // The multi-thumb sliders get a row of their own above the standard ones.
    auto *page = new QVBoxLayout(this);
    page->addLayout(standard);
    page->addStretch(1);
}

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
        if (row.multiplier == 0) {
            slider = new KestCustomSlider;
            field = slider;
        } else {
            auto *doubleSlider = new KestDoubleSlider;
            QLabel *value = readout(QString::fromLatin1(row.name) + QStringLiteral("Readout"),
                                    QStringLiteral("-12.00"));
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
        slider->setRange(row.minimum, row.maximum);
        slider->setValue(row.value);
        // Reports the double value even when the integer value stayed, so the read-out starts right.
        if (auto *doubleSlider = qobject_cast<KestDoubleSlider *>(slider))
            doubleSlider->setMultiplier(row.multiplier);
        slider->setEditableInFocus(true);
        connect(gate, &QCheckBox::toggled, slider, &KestCustomSlider::setEditableInFocus);
        log->watch(slider);
        rows->addRow(tr(row.label), field);
    }

    auto *layout = new QVBoxLayout(box);
    layout->addWidget(wrappedLabel(
        tr("Turn the wheel over the panel: it scrolls. Click a slider and the wheel moves it. "
           "A touchpad push against the end of the range is dropped.")));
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
    slider->setTickInterval(25);
    // Owned by the slider.
    new KestSliderMagneticPoint(slider, 50, 8);
    log->watch(slider);

    QLabel *value = readout(QStringLiteral("magneticReadout"), tr("Value: %1").arg(100));
    const auto show = [value](int v) { value->setText(tr("Value: %1").arg(v)); };
    show(slider->value());
    connect(slider, &QSlider::valueChanged, value, show);

    auto *line = new QHBoxLayout;
    line->addWidget(slider, 1);
    line->addWidget(value);
    auto *layout = new QVBoxLayout(box);
    layout->addWidget(wrappedLabel(
        tr("Drag the handle towards the middle mark: within 8 pixels it jumps to 50 and holds "
           "there until the pointer passes the mark.")));
    layout->addLayout(line);
    return box;
}

QGroupBox *SlidersPage::sliderButtonSection(SignalLog *log)
{
    auto *box = new QGroupBox(tr("Slider button as a volume control"));
    auto *volume = new KestSliderButton;
    volume->setObjectName(QStringLiteral("volume"));
    // On first, so that muting remembers the level and unmuting brings it back.
    volume->toggle(true);
    volume->setValue(60);
    log->watch(volume);

    QLabel *value = readout(QStringLiteral("volumeReadout"), tr("Volume: %1 %").arg(100));
    const auto show = [value](int level) {
        value->setText(level == 0 ? tr("Muted") : tr("Volume: %1 %").arg(level));
    };
    show(volume->value());
    connect(volume, &KestSliderButton::valueChanged, value, show);

    auto *mute = new QCheckBox(tr("Mute"));
    mute->setObjectName(QStringLiteral("mute"));
    connect(mute, &QCheckBox::toggled, volume, [volume](bool muted) { volume->toggle(!muted); });
    // Raising the level with the slider ends the mute.
    connect(volume, &KestSliderButton::valueChanged, mute, [mute](int level) {
        if (level > 0 && mute->isChecked()) {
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
        tr("Click the button to open the level slider above it. The button's look follows the "
           "level in five steps, each given by the style sheet.")));
    layout->addLayout(line);
    return box;
}
