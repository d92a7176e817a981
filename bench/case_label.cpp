// Resizing an eliding label through many widths, each frame rendered: ours against
// KDE's squeezed label. Both are shown, have the same font, text, height and widths,
// elide at the right and show the whole text as tooltip while it is cut.
#include "kestbench.h"

#include <KestLabel.h>

#include <KSqueezedTextLabel>

#include <QFont>
#include <QImage>
#include <QLabel>
#include <QVector>
#include <QWidget>

#include <random>

namespace {

constexpr int Height = 24;

// Words of two to nine letters, the same every run, cut to exactly `length` characters.
QString caption(int length)
{
    std::mt19937 random(6);
    std::uniform_int_distribution<int> wordLength(2, 9);
    std::uniform_int_distribution<int> letter('a', 'z');
    QString text;
    text.reserve(length + 10);
    while (text.size() < length) {
        for (int n = wordLength(random); n > 0; --n)
            text += QChar(letter(random));
        text += QLatin1Char(' ');
    }
    text.truncate(length);
    return text;
}

// From narrow to wide in even steps: every width cuts the text.
QVector<int> widths()
{
    QVector<int> all;
    const int count = KestBench::size(200, 4);
    for (int i = 0; i < count; ++i)
        all.append(40 + 10 * i);
    return all;
}

QFont labelFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(13);
    return font;
}

// Whether the label shows `text` cut, with the whole of it as tooltip.
bool shownCut(const QLabel *label, const QString &text)
{
    return label->text().size() < text.size() && label->text().contains(QChar(0x2026))
        && label->toolTip().contains(text);
}

// The same frames for either label: resize, then render what the user would see.
void resizeThroughWidths(benchmark::State &state, QLabel *label, const QString &text)
{
    const QVector<int> all = widths();
    QWidget window;
    window.resize(all.last() + 10, Height);
    label->setParent(&window);
    label->setFont(labelFont());
    label->resize(all.first() - 1, Height);
    window.show();
    QImage image(all.last(), Height, QImage::Format_ARGB32_Premultiplied);

    for (auto _ : state) {
        for (int width : all) {
            label->resize(width, Height);
            label->render(&image);
            if (KestBench::smoke() && !KestBench::check(state, shownCut(label, text), "the text is not shown cut"))
                return;
        }
        benchmark::DoNotOptimize(image.constBits());
    }
}

void ours(benchmark::State &state)
{
    const QString text = caption(KestBench::size(2000, 200));
    auto *label = new KestLabel;
    label->setOriginalText(text);
    resizeThroughWidths(state, label, text);
}

void baseline(benchmark::State &state)
{
    const QString text = caption(KestBench::size(2000, 200));
    auto *label = new KSqueezedTextLabel;
    label->setTextElideMode(Qt::ElideRight);
    label->setText(text);
    resizeThroughWidths(state, label, text);
}

} // namespace

KEST_BENCH_CASE(label, {"6", "eliding label: resize through 200 widths, 2,000 characters, each frame rendered",
                        "`KSqueezedTextLabel`", 1.0, KestBench::Painting::Render, ours, baseline});
