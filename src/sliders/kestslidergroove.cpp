#include "kestslidergroove_p.h"

#include "kestlook_p.h"

#include <QApplication>
#include <QColor>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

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

    QRect grooveRect() const
    {
        QStyleOptionSlider option;
        initStyleOption(&option);
        return style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
    }

    QStyleOptionSlider option(Qt::Orientation orientation, const QPalette &palette, bool enabled) const
    {
        QStyleOptionSlider option;
        initStyleOption(&option);
        option.orientation = orientation;
        option.palette = palette;
        option.state.setFlag(QStyle::State_Horizontal, orientation == Qt::Horizontal);
        option.state.setFlag(QStyle::State_Enabled, enabled);
        option.state &= ~(QStyle::State_MouseOver | QStyle::State_Sunken | QStyle::State_HasFocus);
        option.activeSubControls = QStyle::SC_None;
        option.upsideDown = false;
        option.tickPosition = QSlider::NoTicks;
        return option;
    }
};

// The hidden sliders that render the grooves of every KestSlider of the application:
// one per sheet, the least recently used re-styled once they are all taken, and one
// without a sheet of its own for the default look. Kept while any groove lives.
class KestGrooveRenderers
{
public:
    static std::shared_ptr<KestGrooveRenderers> shared()
    {
        static std::weak_ptr<KestGrooveRenderers> instance;
        std::shared_ptr<KestGrooveRenderers> renderers = instance.lock();
        if (!renderers) {
            renderers = std::make_shared<KestGrooveRenderers>();
            instance = renderers;
        }
        return renderers;
    }

    // The slider carrying @p sheet, laid out as the input asks.
    KestGrooveSlider &slider(const QString &sheet, const KestGrooveInput &input)
    {
        auto entry = std::find_if(m_entries.begin(), m_entries.end(),
                                  [&](const Entry &candidate) { return candidate.sheet == sheet; });
        if (entry == m_entries.end()) {
            if (m_entries.size() < Capacity) {
                // Parentless, so that only the application's sheet and the layer's own apply,
                // never the sheets of the slider's ancestors.
                m_entries.push_back({QString(), std::make_unique<KestGrooveSlider>(), 0});
                m_entries.back().slider->hide();
                // Polished before it takes a sheet, as rendering would polish it anyway:
                // polishing after the sheet throws the parsed sheet away and parses it again.
                m_entries.back().slider->ensurePolished();
                entry = m_entries.end() - 1;
            } else {
                entry = std::min_element(m_entries.begin(), m_entries.end(),
                                         [](const Entry &a, const Entry &b) { return a.used < b.used; });
            }
            entry->sheet = sheet;
            entry->slider->setStyleSheet(sheet);
        }
        entry->used = ++m_clock;
        KestGrooveSlider &slider = *entry->slider;
        slider.setOrientation(input.orientation);
        slider.setMinimumSize(input.size);
        slider.setMaximumSize(input.size);
        slider.setRange(input.minimum, input.maximum);
        slider.setValue(input.value);
        return slider;
    }

    // Draws the style's own groove and handle: no sheet of its own but one that keeps
    // the application's add-page and sub-page off them. Made when first needed.
    KestGrooveSlider &plain()
    {
        if (!m_plain) {
            m_plain = std::make_unique<KestGrooveSlider>();
            m_plain->hide();
            // The application's sheet may give groove and handle their look, but its pages
            // would cover the ranges, and its background and border would box the thumbs in.
            // The palette comes with each option, so this sheet's background does not reach it.
            m_plain->setStyleSheet(QStringLiteral(
                " QSlider { background: transparent; border: none; } "
                " QSlider::add-page, QSlider::sub-page { background: transparent; border: none;"
                " border-image: none; image: none; } "));
        }
        return *m_plain;
    }

    // A rendering made with the same sheet, input and application look, as alike sliders
    // share: found into @p pixmap and @p handle.
    bool findRendering(const QString &sheet, const KestGrooveInput &input, bool underlay, QPixmap &pixmap,
                       QRect &handle) const
    {
        const auto rendering = std::find_if(m_renderings.cbegin(), m_renderings.cend(), [&](const Rendering &candidate) {
            return candidate.underlay == underlay && candidate.input == input && candidate.look == ApplicationLook()
                && candidate.sheet == sheet;
        });
        if (rendering == m_renderings.cend())
            return false;
        pixmap = rendering->pixmap;
        handle = rendering->handle;
        return true;
    }

    void forgetRenderings() { m_renderings.clear(); }

    void keepRendering(const QString &sheet, const KestGrooveInput &input, bool underlay, const QPixmap &pixmap,
                       const QRect &handle)
    {
        // A rendering no groove shows any more costs memory for nothing.
        m_renderings.erase(std::remove_if(m_renderings.begin(), m_renderings.end(),
                                          [](const Rendering &rendering) { return rendering.pixmap.isDetached(); }),
                           m_renderings.end());
        if (m_renderings.size() >= Capacity)
            m_renderings.erase(m_renderings.begin());
        m_renderings.push_back({sheet, input, underlay, ApplicationLook(), pixmap, handle});
    }

private:
    // Sliders, and renderings besides those shown: enough for a few differently sized
    // sliders of four layers each.
    static constexpr size_t Capacity = 16;

    // What reaches every rendering from the application.
    struct ApplicationLook
    {
        const QStyle *style = QApplication::style();
        QString sheet = qApp->styleSheet();
        qint64 palette = QApplication::palette().cacheKey();

        bool operator==(const ApplicationLook &other) const
        {
            // Application sheets can be long: the same one is mostly the same string.
            return style == other.style && palette == other.palette
                && (sheet.isSharedWith(other.sheet) || sheet == other.sheet);
        }
    };

    struct Rendering
    {
        QString sheet;
        KestGrooveInput input;
        bool underlay;
        ApplicationLook look;
        QPixmap pixmap;
        QRect handle;
    };
    std::vector<Rendering> m_renderings;

    struct Entry
    {
        QString sheet;
        std::unique_ptr<KestGrooveSlider> slider;
        quint64 used;
    };
    std::vector<Entry> m_entries;
    quint64 m_clock = 0;
    std::unique_ptr<KestGrooveSlider> m_plain;
};

namespace {

// The stretch along which the values lie, across the whole widget.
QRect axisRect(const KestGrooveInput &input)
{
    if (input.orientation == Qt::Horizontal)
        return QRect((input.size.width() - input.grooveLength) / 2, 0, input.grooveLength, input.size.height());
    return QRect(0, (input.size.height() - input.grooveLength) / 2, input.size.width(), input.grooveLength);
}

bool isDark(const QColor &colour)
{
    return colour.lightness() < 128;
}

} // namespace

bool KestGrooveInput::operator==(const KestGrooveInput &other) const
{
    return orientation == other.orientation && size == other.size
        && qFuzzyCompare(devicePixelRatio, other.devicePixelRatio) && grooveLength == other.grooveLength
        && minimum == other.minimum && maximum == other.maximum && value == other.value
        && enabled == other.enabled && palette == other.palette;
}

bool KestGrooveInput::sameLook(const KestGrooveInput &other) const
{
    KestGrooveInput moved = other;
    moved.value = value;
    return *this == moved;
}

KestSliderGroove::KestSliderGroove()
    : m_renderers(KestGrooveRenderers::shared())
{
}

KestSliderGroove::~KestSliderGroove() = default;

void KestSliderGroove::invalidate()
{
    for (Slot &slot : m_layers)
        slot.current = false;
}

void KestSliderGroove::render(const Input &input, const Styles &styles, const Stretches &shown, bool force)
{
    // Forced for what no rendering is known by: the shared ones may be stale too.
    if (force)
        m_renderers->forgetRenderings();
    if (force || !input.sameLook(m_input))
        invalidate();
    m_input = input;

    const int reach = splitReach(input, styles);
    for (int layer = 0; layer < LayerCount; ++layer) {
        Slot &slot = m_layers[layer];
        if (!slot.current || slot.plain || shown[layer].empty() || slot.value == input.value)
            continue;
        const QRect handle = m_renderers->slider(slot.renderedSheet, input).handleRect();
        if (handle == slot.handle)
            continue;
        if (reach < 0) {
            slot.current = false;
            continue;
        }
        // Between and around the splits of the rendering and of now, the pixels may differ.
        // The split lies within the handle, which a sheet may make empty.
        const bool horizontal = input.orientation == Qt::Horizontal;
        const auto start = [&](const QRect &r) { return horizontal ? r.left() : r.top(); };
        const auto end = [&](const QRect &r) { return start(r) + qMax(0, (horizontal ? r.width() : r.height()) - 1); };
        const int from = qMin(start(slot.handle), start(handle)) - reach;
        const int to = qMax(end(slot.handle), end(handle)) + reach;
        slot.current = std::none_of(shown[layer].cbegin(), shown[layer].cend(), [&](const QRect &stretch) {
            return (horizontal ? stretch.right() : stretch.bottom()) >= from
                && (horizontal ? stretch.left() : stretch.top()) <= to;
        });
    }

    std::array<QString, LayerCount> texts;
    QRect groove;
    for (int layer = 0; layer < LayerCount; ++layer) {
        Slot &slot = m_layers[layer];
        if (shown[layer].empty())
            continue;
        if (isPlain(Layer(layer), styles)) {
            // Ranges in the default look lie on the groove, whatever draws it.
            if (layer != Empty && groove.isNull())
                groove = grooveRect(input, styles);
            if (!slot.current || !slot.plain || slot.groove != groove)
                renderPlainSlot(Layer(layer), slot, input, groove);
            continue;
        }
        if (slot.plain) {
            slot.plain = false;
            slot.current = false;
        }
        // An empty groove of a slider with page styles only is the style's own, under the
        // pages; they keep the thickness of that groove.
        const bool underlay = layer == Empty && styles.groove[Empty].isEmpty();
        QString grooveStyle = styles.groove[layer];
        if (underlay) {
            const QRect plain = grooveRect(input, styles);
            grooveStyle = QStringLiteral("background:rgba(0,0,0,0); %1:%2px;")
                              .arg(input.orientation == Qt::Horizontal ? QLatin1String("height") : QLatin1String("width"))
                              .arg(input.orientation == Qt::Horizontal ? plain.height() : plain.width());
        }
        texts[layer] = cachedSheet(slot, input, grooveStyle, styles);
        // Layers with equal sheets look the same: render once, share the pixmap.
        const auto twin = std::find_if(texts.cbegin(), texts.cbegin() + layer, [&](const QString &text) {
            return !text.isNull() && text == texts[layer];
        });
        // A twin kept from another value is right only where that layer shows.
        if (twin != texts.cbegin() + layer && m_layers[twin - texts.cbegin()].value == input.value) {
            slot.pixmap = m_layers[twin - texts.cbegin()].pixmap;
            // Shared for this render only: the twin is checked again at the next.
            slot.current = false;
            continue;
        }
        if (!slot.current || slot.renderedSheet != texts[layer])
            renderSlot(slot, input, texts[layer], underlay);
    }
}

QString KestSliderGroove::sheet(const Input &input, const QString &groove, const Styles &styles)
{
    static const QString horizontal = QStringLiteral(
        " QSlider                    { background:rgba(0,0,0,0); } "
        " QSlider::groove:horizontal { width:%1; %2 } "
        " QSlider::handle:horizontal { image:none; border:none; background:none; } "
        " QSlider::add-page:horizontal { background:rgba(0,0,0,0); border:none; border-image:none; %3 } "
        " QSlider::sub-page:horizontal { background:rgba(0,0,0,0); border:none; border-image:none; %4 } ");
    static const QString vertical = QStringLiteral(
        " QSlider                  { background:rgba(0,0,0,0); } "
        " QSlider::groove:vertical { height:%1; %2 } "
        " QSlider::handle:vertical { image:none; border:none; background:none; } "
        " QSlider::add-page:vertical { background:rgba(0,0,0,0); border:none; border-image:none; %3 } "
        " QSlider::sub-page:vertical { background:rgba(0,0,0,0); border:none; border-image:none; %4 } ");
    // The pages start cleared: a theme's generic page rules reach this slider through the
    // application's sheet and would cover the layer; only the slider's own page styles apply.
    const QString &pattern = input.orientation == Qt::Horizontal ? horizontal : vertical;
    // One pass for the three styles, so that a '%' inside one is never taken for a placeholder.
    return pattern.arg(input.grooveLength, 0, 10, QLatin1Char(' ')).arg(groove, styles.addPage, styles.subPage);
}

QPalette KestSliderGroove::lookPalette(const QWidget *widget, const QWidget *slider)
{
    // A thumb without a palette of its own has the slider's.
    if (widget != slider && !widget->testAttribute(Qt::WA_SetPalette))
        widget = slider;
    const QWidget *outside = slider->parentWidget();
    const QPalette outer = outside ? outside->palette() : QApplication::palette(slider);
    const bool ofSlider = widget == slider;
    if (ofSlider && m_lookOwnKey == slider->palette().cacheKey() && m_lookOuterKey == outer.cacheKey())
        return m_lookPalette;
    QPalette palette = widget->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (QPalette::ColorRole role : {QPalette::Window, QPalette::Button, QPalette::Base})
            palette.setBrush(group, role, outer.brush(group, role));
    }
    if (ofSlider) {
        m_lookPalette = palette;
        m_lookOwnKey = slider->palette().cacheKey();
        m_lookOuterKey = outer.cacheKey();
    }
    return palette;
}

const QString &KestSliderGroove::cachedSheet(Slot &slot, const Input &input, const QString &groove,
                                             const Styles &styles)
{
    if (slot.sheetOrientation != input.orientation || slot.sheetLength != input.grooveLength
        || slot.sheetGroove != groove || slot.sheetAddPage != styles.addPage || slot.sheetSubPage != styles.subPage) {
        slot.sheet = sheet(input, groove, styles);
        slot.sheetOrientation = input.orientation;
        slot.sheetLength = input.grooveLength;
        slot.sheetGroove = groove;
        slot.sheetAddPage = styles.addPage;
        slot.sheetSubPage = styles.subPage;
    }
    return slot.sheet;
}

int KestSliderGroove::splitReach(const Input &input, const Styles &styles)
{
    // Pages of solid colours with solid borders and corners in whole pixels look the
    // same along their length but within their corners and borders of either end: a
    // value change alters only the pixels near the split, out to this reach (twice
    // their lengths, for corners shrunk on a page shorter than they are). Anything
    // else (gradients, images, other borders and units, an application sheet styling
    // the pages, a fractional pixel ratio) may change everywhere: -1.
    static const QRegularExpression declaration(QStringLiteral(
        "^\\s*(?:background(?:-color)?|border(?:-(?:left|right|top|bottom))?(?:-(?:width|style|color))?"
        "|border(?:-(?:top|bottom)-(?:left|right))?-radius)\\s*:"
        "(?:\\s*(?:\\d+px|solid|none|transparent|#[0-9a-f]{3,8}|rgba?\\([0-9.,%\\s]*\\)|[a-z]+))+\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression otherBorder(QStringLiteral(
        "\\b(?:dashed|dotted|double|groove|ridge|inset|outset|dot-dash|dot-dot-dash)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression pixels(QStringLiteral("(\\d+)px"));
    static const QRegularExpression pages(QStringLiteral("add-page|sub-page"));
    if (input.devicePixelRatio != std::round(input.devicePixelRatio) || KestLook::mentions(qApp->styleSheet(), pages))
        return -1;
    int lengths = 0;
    for (const QString *style : {&styles.addPage, &styles.subPage}) {
        for (const QString &part : style->split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            if (part.trimmed().isEmpty())
                continue;
            if (!declaration.match(part).hasMatch() || part.contains(otherBorder))
                return -1;
            for (auto match = pixels.globalMatch(part); match.hasNext();)
                lengths += match.next().captured(1).toInt();
        }
    }
    return 2 * lengths + 2;
}

bool KestSliderGroove::isPlain(Layer layer, const Styles &styles)
{
    // The pages of a styled slider fall on the empty groove: a caller's page style keeps
    // it on the sheet, as before.
    if (layer == Empty && (!styles.addPage.isEmpty() || !styles.subPage.isEmpty()))
        return false;
    return styles.groove[layer].isEmpty();
}

KestGrooveSlider &KestSliderGroove::plainSlider(const Input &input)
{
    KestGrooveSlider &slider = m_renderers->plain();
    slider.setOrientation(input.orientation);
    slider.setRange(input.minimum, input.maximum);
    // At its minimum, as a style draws an empty slider: the value does not reach the default look.
    slider.setValue(input.minimum);
    return slider;
}

QRect KestSliderGroove::grooveRect(const Input &input, const Styles &styles)
{
    if (!styles.groove[Empty].isEmpty())
        return m_renderers->slider(m_layers[Empty].sheet, input).grooveRect();
    KestGrooveSlider &slider = plainSlider(input);
    QStyleOptionSlider option = slider.option(input.orientation, input.palette, input.enabled);
    const QRect axis = axisRect(input);
    option.rect = QRect(QPoint(), axis.size());
    return slider.style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, &slider)
        .translated(axis.topLeft());
}

void KestSliderGroove::drawPlainGroove(QPainter &painter, const Input &input)
{
    KestGrooveSlider &slider = plainSlider(input);
    QStyleOptionSlider option = slider.option(input.orientation, input.palette, input.enabled);
    // From the origin: some styles fill the groove up to the handle's place counted from there.
    const QRect axis = axisRect(input);
    option.rect = QRect(QPoint(), axis.size());
    option.subControls = QStyle::SC_SliderGroove;
    painter.save();
    painter.translate(axis.topLeft());
    slider.style()->drawComplexControl(QStyle::CC_Slider, &option, &painter, &slider);
    painter.restore();
}

void KestSliderGroove::renderPlainSlot(Layer layer, Slot &slot, const Input &input, const QRect &groove)
{
    const QSize deviceSize = input.size * input.devicePixelRatio;
    if (slot.pixmap.size() != deviceSize || !slot.pixmap.isDetached())
        slot.pixmap = QPixmap(deviceSize);
    slot.pixmap.setDevicePixelRatio(input.devicePixelRatio);
    slot.pixmap.fill(QColor(0, 0, 0, 0));
    slot.plain = true;
    slot.current = true;
    slot.groove = groove;

    QPainter painter(&slot.pixmap);
    if (layer == Empty) {
        drawPlainGroove(painter, input);
        return;
    }

    // Colours that stand out from the groove on light and dark palettes alike: the
    // selection colour, and for ranges not selected the same mixed with the ground.
    const QPalette::ColorGroup group = input.enabled ? QPalette::Active : QPalette::Disabled;
    const QColor highlight = input.palette.color(group, QPalette::Highlight);
    const QColor ground = input.palette.color(group, QPalette::Window);
    QRectF stretch = groove;
    QColor fill;
    switch (layer) {
    case Normal:
        fill = KestLook::mixed(highlight, ground, 0.6);
        break;
    case Selected:
        fill = highlight;
        break;
    default:
        // The ends stand a little proud of the groove, in a shade of the selection colour.
        fill = isDark(ground) ? highlight.lighter(160) : highlight.darker(170);
        stretch = input.orientation == Qt::Horizontal ? stretch.adjusted(0, -2, 0, 2) : stretch.adjusted(-2, 0, 2, 0);
        break;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    const qreal radius = qMin(2.0, qMin(stretch.width(), stretch.height()) / 2);
    painter.drawRoundedRect(stretch, radius, radius);
}

void KestSliderGroove::drawHandle(QPainter &painter, const QRect &rect, const QPalette &palette,
                                  const HandleState &state)
{
    Input input = m_input;
    input.orientation = state.orientation;
    KestGrooveSlider &slider = plainSlider(input);
    QStyleOptionSlider option = slider.option(state.orientation, palette, state.enabled);
    option.minimum = 0;
    option.maximum = 2;
    option.sliderPosition = option.sliderValue = 1;
    option.subControls = QStyle::SC_SliderHandle;
    if (state.hovered || state.down)
        option.activeSubControls = QStyle::SC_SliderHandle;
    option.state.setFlag(QStyle::State_MouseOver, state.hovered);
    option.state.setFlag(QStyle::State_Sunken, state.down);
    option.state.setFlag(QStyle::State_HasFocus, state.focused);
    // A stretch of groove of the thumb's thickness, with room for the handle in its middle.
    const bool horizontal = state.orientation == Qt::Horizontal;
    option.rect = horizontal ? QRect(0, 0, 8 * rect.width(), rect.height())
                             : QRect(0, 0, rect.width(), 8 * rect.height());
    const QRect handle = slider.style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, &slider);
    if (handle.isEmpty())
        return;

    painter.save();
    painter.translate(QRectF(rect).center());
    const qreal scale = qMin(1.0, qMin(qreal(rect.width()) / handle.width(), qreal(rect.height()) / handle.height()));
    painter.scale(scale, scale);
    painter.translate(-QRectF(handle).center());
    painter.setClipRect(handle);
    slider.style()->drawComplexControl(QStyle::CC_Slider, &option, &painter, &slider);
    painter.restore();

    if (state.checked) {
        // The selected thumb: a ring in the selection colour, on any handle.
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        const QPalette::ColorGroup group = state.enabled ? QPalette::Active : QPalette::Disabled;
        painter.setPen(QPen(palette.color(group, QPalette::Highlight), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect).adjusted(1, 1, -1, -1), 3, 3);
        painter.restore();
    }
}

void KestSliderGroove::renderSlot(Slot &slot, const Input &input, const QString &sheet, bool underlay)
{
    slot.current = true;
    slot.renderedSheet = sheet;
    slot.value = input.value;
    if (m_renderers->findRendering(sheet, input, underlay, slot.pixmap, slot.handle))
        return;
    KestGrooveSlider &slider = m_renderers->slider(sheet, input);

    // Rendered at the screen's ratio so that the groove is as sharp as the thumbs; into a
    // pixmap of its own where the last one is shared.
    const QSize deviceSize = input.size * input.devicePixelRatio;
    if (slot.pixmap.size() != deviceSize || !slot.pixmap.isDetached())
        slot.pixmap = QPixmap(deviceSize);
    slot.pixmap.setDevicePixelRatio(input.devicePixelRatio);
    slot.pixmap.fill(QColor(0, 0, 0, 0));
    if (underlay) {
        QPainter painter(&slot.pixmap);
        drawPlainGroove(painter, input);
    }
    slider.render(&slot.pixmap, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    slot.handle = slider.handleRect();
    m_renderers->keepRendering(sheet, input, underlay, slot.pixmap, slot.handle);
}
