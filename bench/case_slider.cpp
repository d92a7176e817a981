// A drag frame of the multi-thumb slider: the value moves as a mouse drag moves it, at
// least one pixel per frame, then the widget is rendered. The thumbs' own paint is left
// out of both sides: ours renders without its child thumbs, the stock QSlider's handle
// draws nothing. The baseline is a stock QSlider whose sheet gives the same groove,
// add-page and sub-page declarations.
#include "kestbench.h"
#include "sliderfixture.h"

#include <QImage>

namespace {

const QSize Size(600, 40);
// Over a groove of under 600 pixels and a range of 1000, two values are more than a pixel.
const int Step = 2;

int frames()
{
    return KestBench::size(200, 3);
}

// One step per frame, back and forth across the whole range.
int nextValue(int value, int &step)
{
    if (value + step > SliderFixture::Maximum || value + step < 0)
        step = -step;
    return value + step;
}

template<typename Slider>
void drag(benchmark::State &state, Slider &slider, QWidget::RenderFlags flags)
{
    QImage image(Size, QImage::Format_ARGB32_Premultiplied);
    int step = Step;
    slider.setValue(SliderFixture::Maximum / 2);
    slider.render(&image, QPoint(), QRegion(), flags);
    for (auto _ : state) {
        for (int frame = frames(); frame > 0; --frame) {
            slider.setValue(nextValue(slider.value(), step));
            image.fill(Qt::transparent);
            slider.render(&image, QPoint(), QRegion(), flags);
        }
        benchmark::DoNotOptimize(image.constBits());
    }
}

void ours(benchmark::State &state)
{
    KestSlider slider;
    slider.resize(Size);
    SliderFixture::setUp(slider);
    if (!KestBench::check(state, slider.findChildren<KestSliderThumb *>().size() == 3, "three thumbs expected"))
        return;
    drag(state, slider, QWidget::DrawWindowBackground);
}

void baseline(benchmark::State &state)
{
    QSlider slider;
    slider.resize(Size);
    SliderFixture::setUp(slider, true);
    drag(state, slider, QWidget::DrawWindowBackground | QWidget::DrawChildren);
}

} // namespace

KEST_BENCH_CASE(slider, {"1", "slider drag frame: 600 x 40, six groove styles, three ranges, three thumbs; "
                              "200 frames of two values (over a pixel) and a render, thumbs left out",
                         "`QSlider` with the same groove, add-page and sub-page style sheet, its handle drawing nothing",
                         1.0, KestBench::Painting::Render, ours, baseline});
