// A drag frame of the multi-thumb slider: the value moves by one step, then the widget
// is rendered. The baseline is a stock QSlider whose sheet gives the same groove,
// add-page and sub-page declarations.
#include "kestbench.h"

#include <KestSlider.h>
#include <KestSliderThumb.h>

#include <QImage>
#include <QSlider>

namespace {

const QSize Size(600, 40);
const int Maximum = 1000;

// Backgrounds and borders, as a themed groove carries them.
const QString EmptyStyle = QStringLiteral("background: #3a3f44; border: 1px solid #202326; border-radius: 3px;");
const QString NormalStyle = QStringLiteral("background: #5a8fd0; border: 1px solid #2c5a94; border-radius: 3px;");
const QString SelectedStyle = QStringLiteral("background: #e0a030; border: 1px solid #9a6a10; border-radius: 3px;");
const QString BorderStyle = QStringLiteral("background: #f0f0f0; border: 1px solid #ffffff;");
const QString AddPageStyle = QStringLiteral("background: #4a5058; border: 1px solid #30343a; border-radius: 2px;");
const QString SubPageStyle = QStringLiteral("background: #70a8e8; border: 1px solid #3a70b0; border-radius: 2px;");

int frames()
{
    return KestBench::size(200, 3);
}

// One value step per frame, back and forth across the whole range.
int nextValue(int value, int &step)
{
    if (value + step > Maximum || value + step < 0)
        step = -step;
    return value + step;
}

template<typename Slider>
void drag(benchmark::State &state, Slider &slider)
{
    QImage image(Size, QImage::Format_ARGB32_Premultiplied);
    int step = 1;
    slider.setValue(Maximum / 2);
    slider.render(&image);
    for (auto _ : state) {
        for (int frame = frames(); frame > 0; --frame) {
            slider.setValue(nextValue(slider.value(), step));
            image.fill(Qt::transparent);
            slider.render(&image);
        }
        benchmark::DoNotOptimize(image.constBits());
    }
}

void ours(benchmark::State &state)
{
    KestSlider slider;
    slider.setOrientation(Qt::Horizontal);
    slider.setRange(0, Maximum);
    slider.resize(Size);
    slider.setGrooveEmptyStyle(EmptyStyle);
    slider.setGrooveNormalStyle(NormalStyle);
    slider.setGrooveSelectedStyle(SelectedStyle);
    slider.setGrooveBorderStyle(BorderStyle);
    slider.setAddPageStyle(AddPageStyle);
    slider.setSubPageStyle(SubPageStyle);
    slider.setRanges({{100, 300, false}, {250, 500, true}, {700, 900, false}});
    slider.addThumb(QStringLiteral("in"))->setValue(200);
    slider.addThumb(QStringLiteral("out"))->setValue(800);
    if (!KestBench::check(state, slider.findChildren<KestSliderThumb *>().size() == 3, "three thumbs expected"))
        return;
    drag(state, slider);
}

void baseline(benchmark::State &state)
{
    QSlider slider(Qt::Horizontal);
    slider.setRange(0, Maximum);
    slider.resize(Size);
    slider.setStyleSheet(QStringLiteral(" QSlider::groove:horizontal { %1 } "
                                        " QSlider::add-page:horizontal { %2 } "
                                        " QSlider::sub-page:horizontal { %3 } ")
                             .arg(EmptyStyle, AddPageStyle, SubPageStyle));
    drag(state, slider);
}

} // namespace

KEST_BENCH_CASE(slider, {"1", "slider drag frame: 600 x 40, six groove styles, three ranges, three thumbs; "
                              "200 frames of one value step and a render",
                         "`QSlider` with the same groove, add-page and sub-page style sheet", 2.0,
                         KestBench::Painting::Render, ours, baseline});
