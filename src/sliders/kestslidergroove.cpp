#include "kestslidergroove_p.h"

#include <QColor>
#include <QStyle>
#include <QStyleOptionSlider>

#include <algorithm>

// A hidden slider that tells where its style puts the handle.
class KestGrooveSlider : public QSlider
{
public:
    QRect handleRect() const
    {
        QStyleOptionSlider option;
        initStyleOption(&option);
        return style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    }
};

bool KestGrooveInput::operator==(const KestGrooveInput &other) const
{
    return orientation == other.orientation && size == other.size
        && qFuzzyCompare(devicePixelRatio, other.devicePixelRatio) && grooveLength == other.grooveLength
        && minimum == other.minimum && maximum == other.maximum && value == other.value;
}

bool KestGrooveInput::sameLook(const KestGrooveInput &other) const
{
    KestGrooveInput moved = other;
    moved.value = value;
    return *this == moved;
}

KestSliderGroove::KestSliderGroove()
{
    // Parentless, so that only the application's sheet and the layer's own apply,
    // never the sheets of the slider's ancestors.
    for (Slot &slot : m_layers) {
        slot.slider = std::make_unique<KestGrooveSlider>();
        slot.slider->hide();
    }
}

KestSliderGroove::~KestSliderGroove() = default;

void KestSliderGroove::invalidate()
{
    for (Slot &slot : m_layers)
        slot.current = false;
}

void KestSliderGroove::render(const Input &input, const Styles &styles, const Layers &needed, bool force)
{
    if (force || !input.sameLook(m_input)) {
        invalidate();
    } else if (input.value != m_input.value) {
        for (Slot &slot : m_layers) {
            if (!slot.current)
                continue;
            slot.slider->setValue(input.value);
            slot.current = slot.slider->handleRect() == slot.handle;
        }
    }
    m_input = input;

    std::array<QString, LayerCount> texts;
    for (int layer = 0; layer < LayerCount; ++layer) {
        Slot &slot = m_layers[layer];
        if (!needed[layer])
            continue;
        texts[layer] = sheet(input, styles.groove[layer], styles);
        // Layers with equal sheets look the same: render once, share the pixmap.
        const auto twin = std::find_if(texts.cbegin(), texts.cbegin() + layer, [&](const QString &text) {
            return !text.isNull() && text == texts[layer];
        });
        if (twin != texts.cbegin() + layer) {
            slot.pixmap = m_layers[twin - texts.cbegin()].pixmap;
            // Its own slider keeps the sheet it rendered with, no longer what the pixmap shows.
            slot.current = false;
            continue;
        }
        // Re-setting an equal sheet would re-parse it and repolish for nothing.
        if (slot.slider->styleSheet() != texts[layer]) {
            slot.slider->setStyleSheet(texts[layer]);
            slot.current = false;
        }
        if (!slot.current)
            renderSlot(slot, input);
    }
}

QString KestSliderGroove::sheet(const Input &input, const QString &groove, const Styles &styles)
{
    static const QString horizontal = QStringLiteral(
        " QSlider                    { background:rgba(0,0,0,0); } "
        " QSlider::groove:horizontal { width:%1; %2 } "
        " QSlider::handle:horizontal { image:none; border:none; background:none; } "
        " QSlider::add-page:horizontal { %3 } "
        " QSlider::sub-page:horizontal { %4 } ");
    static const QString vertical = QStringLiteral(
        " QSlider                  { background:rgba(0,0,0,0); } "
        " QSlider::groove:vertical { height:%1; %2 } "
        " QSlider::handle:vertical { image:none; border:none; background:none; } "
        " QSlider::add-page:vertical { %3 } "
        " QSlider::sub-page:vertical { %4 } ");
    const QString &pattern = input.orientation == Qt::Horizontal ? horizontal : vertical;
    // One pass for the three styles, so that a '%' inside one is never taken for a placeholder.
    return pattern.arg(input.grooveLength, 0, 10, QLatin1Char(' ')).arg(groove, styles.addPage, styles.subPage);
}

void KestSliderGroove::renderSlot(Slot &slot, const Input &input)
{
    KestGrooveSlider &slider = *slot.slider;
    slider.setOrientation(input.orientation);
    slider.setMinimumSize(input.size);
    slider.setMaximumSize(input.size);
    slider.setRange(input.minimum, input.maximum);
    slider.setValue(input.value);

    // Rendered at the screen's ratio so that the groove is as sharp as the thumbs.
    const QSize deviceSize = input.size * input.devicePixelRatio;
    if (slot.pixmap.size() != deviceSize)
        slot.pixmap = QPixmap(deviceSize);
    slot.pixmap.setDevicePixelRatio(input.devicePixelRatio);
    slot.pixmap.fill(QColor(0, 0, 0, 0));
    slider.render(&slot.pixmap, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    slot.current = true;
    slot.handle = slider.handleRect();
}
