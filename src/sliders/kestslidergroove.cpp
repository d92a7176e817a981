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

// Application sheets can be long: the same one is mostly the same string.
static bool sameSheet(const QString &a, const QString &b)
{
    return a.isSharedWith(b) || a == b;
}

// One layer rendered, kept only along the stretches where it shows.
struct KestGrooveRendering
{
    struct Piece
    {
        // In the slider's coordinates, across the whole widget.
        QRect rect;
        QPixmap pixmap;
    };
    // In order along the axis, apart.
    std::vector<Piece> pieces;
    // The handle's place in the rendering.
    QRect handle;
};

// The hidden sliders that render the grooves of every KestSlider of the application:
// one per sheet, the least recently used re-styled once they are all taken, and one
// without a sheet of its own for the default look. A sheet costs memory while nothing
// renders: only the sliders of layers that the last render found dragged keep theirs
// until the next. The sliders are kept while any groove lives.
// The split reach and what it was found from; no ratio before the first render.
struct KestGrooveReach
{
    QString addPage;
    QString subPage;
    QString application;
    qreal devicePixelRatio = 0;
    int reach = -1;
};

class KestGrooveRenderers
{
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
            return style == other.style && palette == other.palette && sameSheet(sheet, other.sheet);
        }
    };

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
            // A released slider, else a new one, else the least recently used.
            entry = std::find_if(m_entries.begin(), m_entries.end(),
                                 [](const Entry &candidate) { return candidate.sheet.isNull(); });
            if (entry == m_entries.end() && m_entries.size() < Capacity) {
                // Parentless, so that only the application's sheet and the layer's own apply,
                // never the sheets of the slider's ancestors.
                m_entries.push_back({QString(), std::make_unique<KestGrooveSlider>(), 0, false});
                m_entries.back().slider->hide();
                // Polished before it takes a sheet, as rendering would polish it anyway:
                // polishing after the sheet throws the parsed sheet away and parses it again.
                m_entries.back().slider->ensurePolished();
                entry = m_entries.end() - 1;
            } else if (entry == m_entries.end()) {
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

    // The slider carrying @p sheet, if any, outlives the next release.
    void keepSlider(const QString &sheet)
    {
        for (Entry &entry : m_entries) {
            if (entry.sheet == sheet)
                entry.kept = true;
        }
    }

    // Every styled slider not kept since the last release loses its sheet, and with it
    // the most of its memory. Not deleted: whoever walks all widgets may be painting.
    void releaseSliders()
    {
        for (Entry &entry : m_entries) {
            if (!entry.kept && !entry.sheet.isNull()) {
                entry.slider->setStyleSheet(QString());
                entry.sheet = QString();
            }
            entry.kept = false;
        }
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

    // Styles keep what they draw under the palette's cacheKey(): equal palettes are handed
    // out as one, so that one drawing serves every slider and thumb that look alike.
    QPalette sharedPalette(const QPalette &palette)
    {
        const auto found = std::find_if(m_palettes.cbegin(), m_palettes.cend(), [&](const QPalette &candidate) {
            return candidate.currentColorGroup() == palette.currentColorGroup() && candidate == palette;
        });
        if (found != m_palettes.cend())
            return *found;
        if (m_palettes.size() >= PaletteCapacity)
            m_palettes.erase(m_palettes.begin());
        m_palettes.push_back(palette);
        return palette;
    }

    // Asked at every frame of a drag, and by every slider after the application's sheet
    // changed: kept for all grooves at once.
    KestGrooveReach &reach() { return m_reach; }

    void forgetRenderings()
    {
        m_renderings.clear();
        m_moves.clear();
    }

    // What a rendering is known by, as alike sliders share it: sheet, input, the
    // stretches it is kept along and the application's look.
    struct Key
    {
        QString sheet;
        KestGrooveInput input;
        bool underlay;
        KestSliderGroove::Spans spans;
        ApplicationLook look = ApplicationLook();

        bool operator==(const Key &other) const
        {
            return underlay == other.underlay && input == other.input && spans == other.spans && look == other.look
                && sheet == other.sheet;
        }
    };

    template<typename T>
    class Cache
    {
    public:
        std::shared_ptr<const T> find(const Key &key) const
        {
            const auto entry = std::find_if(m_entries.cbegin(), m_entries.cend(),
                                            [&](const Entry &candidate) { return candidate.key == key; });
            return entry == m_entries.cend() ? nullptr : entry->value;
        }

        void keep(Key key, std::shared_ptr<const T> value)
        {
            prune();
            if (m_entries.size() >= Capacity)
                m_entries.erase(m_entries.begin());
            m_entries.push_back({std::move(key), std::move(value)});
        }

        void clear() { m_entries.clear(); }

        // What no groove holds any more costs memory for nothing.
        void prune()
        {
            m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                           [](const Entry &entry) { return entry.value.use_count() == 1; }),
                            m_entries.end());
        }

    private:
        struct Entry
        {
            Key key;
            std::shared_ptr<const T> value;
        };
        std::vector<Entry> m_entries;
    };

    Cache<KestGrooveRendering> &renderings() { return m_renderings; }
    Cache<KestSliderGroove::Moves> &moves() { return m_moves; }

private:
    Cache<KestGrooveRendering> m_renderings;
    Cache<KestSliderGroove::Moves> m_moves;

    struct Entry
    {
        QString sheet;
        std::unique_ptr<KestGrooveSlider> slider;
        quint64 used;
        bool kept;
    };
    std::vector<Entry> m_entries;
    quint64 m_clock = 0;
    std::unique_ptr<KestGrooveSlider> m_plain;
    // A few looks at a time: a window's, a dark and a light one, disabled ones.
    static constexpr size_t PaletteCapacity = 8;
    std::vector<QPalette> m_palettes;
    KestGrooveReach m_reach;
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

// A rectangle's first and last place along the axis; the last no less than the first.
int first(const QRect &rect, Qt::Orientation orientation)
{
    return orientation == Qt::Horizontal ? rect.left() : rect.top();
}

int last(const QRect &rect, Qt::Orientation orientation)
{
    return first(rect, orientation) + qMax(0, (orientation == Qt::Horizontal ? rect.width() : rect.height()) - 1);
}

int extent(const KestGrooveInput &input)
{
    return input.orientation == Qt::Horizontal ? input.size.width() : input.size.height();
}

// The part of @p rect from one place on the axis to another, both within the widget.
QRect along(const KestGrooveInput &input, const QRect &rect, int from, int to)
{
    from = qMax(from, 0);
    to = qMin(to, extent(input) - 1);
    if (from > to)
        return QRect();
    return rect & (input.orientation == Qt::Horizontal ? QRect(from, rect.top(), to - from + 1, rect.height())
                                                       : QRect(rect.left(), from, rect.width(), to - from + 1));
}

QRect across(const KestGrooveInput &input, const std::pair<int, int> &span)
{
    return along(input, QRect(QPoint(), input.size), span.first, span.second);
}

KestSliderGroove::Spans spansOf(const KestGrooveInput &input, const std::vector<QRect> &stretches)
{
    KestSliderGroove::Spans spans;
    for (const QRect &stretch : stretches) {
        if (stretch.isEmpty())
            continue;
        const int from = qMax(first(stretch, input.orientation), 0);
        const int to = qMin(last(stretch, input.orientation), extent(input) - 1);
        if (from <= to)
            spans.emplace_back(from, to);
    }
    std::sort(spans.begin(), spans.end());
    KestSliderGroove::Spans merged;
    for (const auto &span : spans) {
        if (!merged.empty() && span.first <= merged.back().second + 1)
            merged.back().second = qMax(merged.back().second, span.second);
        else
            merged.push_back(span);
    }
    return merged;
}

bool integral(qreal ratio)
{
    return ratio == std::round(ratio);
}

// A whole rendering kept along the spans only. At a fractional pixel ratio the pieces
// would not start on whole device pixels: it is kept whole.
std::shared_ptr<const KestGrooveRendering> keptAlong(const QPixmap &pixmap, const QRect &handle,
                                                     const KestGrooveInput &input, const KestSliderGroove::Spans &spans)
{
    auto rendering = std::make_shared<KestGrooveRendering>();
    rendering->handle = handle;
    const QRect whole(QPoint(), input.size);
    if (!integral(input.devicePixelRatio) || (spans.size() == 1 && across(input, spans.front()) == whole)) {
        rendering->pieces.push_back({whole, pixmap});
        return rendering;
    }
    const int ratio = int(input.devicePixelRatio);
    for (const auto &span : spans) {
        const QRect rect = across(input, span);
        QPixmap piece = pixmap.copy(QRect(rect.topLeft() * ratio, rect.size() * ratio));
        piece.setDevicePixelRatio(ratio);
        rendering->pieces.push_back({rect, piece});
    }
    return rendering;
}

bool covers(const KestGrooveRendering &rendering, const KestGrooveInput &input, const KestSliderGroove::Spans &spans)
{
    return std::all_of(spans.cbegin(), spans.cend(), [&](const std::pair<int, int> &span) {
        return std::any_of(rendering.pieces.cbegin(), rendering.pieces.cend(), [&](const KestGrooveRendering::Piece &piece) {
            return first(piece.rect, input.orientation) <= span.first && last(piece.rect, input.orientation) >= span.second;
        });
    });
}

// Draws the part of @p target that the rendering holds, moved by @p shift along the axis.
void drawRendering(QPainter &painter, const KestGrooveRendering &rendering, const QRect &target, int shift,
                   const KestGrooveInput &input)
{
    if (target.isEmpty())
        return;
    const qreal ratio = input.devicePixelRatio;
    for (const KestGrooveRendering::Piece &piece : rendering.pieces) {
        const QRect placed = input.orientation == Qt::Horizontal ? piece.rect.translated(shift, 0)
                                                                 : piece.rect.translated(0, shift);
        const QRect part = target & placed;
        if (part.isEmpty())
            continue;
        // The source is in device pixels.
        painter.drawPixmap(QRectF(part), piece.pixmap,
                           QRectF(QPointF(part.topLeft() - placed.topLeft()) * ratio, QSizeF(part.size()) * ratio));
    }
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
    for (Slot &slot : m_layers) {
        slot.current = false;
        slot.whole = false;
    }
}

void KestSliderGroove::render(const Input &input, const Styles &styles, const Stretches &shown, bool force)
{
    // Forced for what no rendering is known by: the shared ones may be stale too.
    if (force)
        m_renderers->forgetRenderings();
    if (force || !input.sameLook(m_input))
        invalidate();
    m_input = input;

    // Known again by what it depends on.
    KestGrooveReach &known = m_renderers->reach();
    if (known.addPage != styles.addPage || known.subPage != styles.subPage
        || !sameSheet(known.application, qApp->styleSheet()) || known.devicePixelRatio != input.devicePixelRatio) {
        known = {styles.addPage, styles.subPage, qApp->styleSheet(), input.devicePixelRatio, splitReach(input, styles)};
    }
    const int reach = known.reach;
    QRect groove;
    for (int layer = 0; layer < LayerCount; ++layer) {
        Slot &slot = m_layers[layer];
        Spans spans = spansOf(input, shown[layer]);
        if (spans.empty())
            continue;
        if (slot.current && !(slot.composed ? covers(*slot.moves->before, input, spans) && covers(*slot.moves->after, input, spans)
                                            : covers(*slot.rendering, input, spans))) {
            // Ranges that move once may move again, as when one is dragged.
            slot.current = false;
            slot.whole = true;
        }
        if (slot.whole)
            spans = {{0, extent(input) - 1}};
        if (isPlain(Layer(layer), styles)) {
            // Ranges in the default look lie on the groove, whatever draws it.
            if (layer != Empty && groove.isNull())
                groove = grooveRect(input, styles);
            if (!slot.current || !slot.plain || slot.groove != groove)
                renderPlainSlot(Layer(layer), slot, input, groove, spans);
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
        const QString &text = cachedSheet(slot, input, grooveStyle, styles);
        if (!slot.current || slot.renderedSheet != text) {
            slot.moves.reset();
            slot.changes = 0;
            renderSlot(slot, input, text, underlay, spans);
        } else if (slot.value != input.value) {
            moveSlot(slot, input, grooveStyle, underlay, spans, reach);
        }
    }
    m_fulls.clear();
    for (const Slot &slot : m_layers) {
        if (slot.current && slot.changes > 0)
            m_renderers->keepSlider(slot.renderedSheet);
    }
    m_renderers->releaseSliders();
    m_renderers->renderings().prune();
    m_renderers->moves().prune();
}

void KestSliderGroove::moveSlot(Slot &slot, const Input &input, const QString &groove, bool underlay,
                                const Spans &spans, int reach)
{
    const QString &sheet = slot.renderedSheet;
    // One value change may be all; a second is taken for a drag.
    if (slot.changes < 2 && ++slot.changes == 2 && reach >= 0)
        slot.moves = makeMoves(input, sheet, groove, underlay, spans, reach);
    const QRect handle = slot.moves ? slot.moves->handleAt(input) : m_renderers->slider(sheet, input).handleRect();
    if (handle == slot.handle)
        return;
    if (slot.moves && slot.moves->fits(input, handle, spans)) {
        slot.composed = true;
        slot.rendering.reset();
        slot.handle = handle;
        slot.value = input.value;
        return;
    }
    if (reach >= 0) {
        // Between and around the splits of what the layer shows and of now, the pixels may
        // differ. The split lies within the handle, which a sheet may make empty.
        const int from = qMin(first(slot.handle, input.orientation), first(handle, input.orientation)) - reach;
        const int to = qMax(last(slot.handle, input.orientation), last(handle, input.orientation)) + reach;
        if (std::none_of(spans.cbegin(), spans.cend(),
                         [&](const std::pair<int, int> &span) { return span.second >= from && span.first <= to; }))
            return;
    }
    renderSlot(slot, input, sheet, underlay, spans);
}

QRect KestSliderGroove::Moves::handleAt(const Input &input) const
{
    const int offset = QStyle::sliderPositionFromValue(input.minimum, input.maximum, input.value, travel, upsideDown);
    return input.orientation == Qt::Horizontal ? nearHandle.translated(offset, 0) : nearHandle.translated(0, offset);
}

bool KestSliderGroove::Moves::fits(const Input &input, const QRect &handle, const Spans &spans) const
{
    const int from = first(handle, input.orientation) - reach;
    const int to = last(handle, input.orientation) + reach;
    return std::all_of(spans.cbegin(), spans.cend(), [&](const std::pair<int, int> &span) {
        const int shownFrom = qMax(span.first, from);
        const int shownTo = qMin(span.second, to);
        return shownFrom > shownTo || (shownFrom >= middleFrom && shownTo <= middleTo);
    });
}

std::shared_ptr<const KestSliderGroove::Moves> KestSliderGroove::makeMoves(const Input &input, const QString &sheet,
                                                                          const QString &groove, bool underlay,
                                                                          const Spans &spans, int reach)
{
    // The widget and its groove must look the same all along their middle, as nothing
    // but the layer's own groove and page styles may say.
    static const QRegularExpression application(
        QStringLiteral("slider|groove|handle|page|gradient|image|dashed|dotted|double|ridge|inset|outset|dot-"),
        QRegularExpression::CaseInsensitiveOption);
    const int grooveReach = uniformReach(groove);
    if (underlay || grooveReach < 0 || KestLook::mentions(qApp->styleSheet(), application))
        return nullptr;
    Input low = input;
    low.value = input.minimum;
    KestGrooveRenderers::Key key{sheet, low, underlay, spans};
    if (std::shared_ptr<const Moves> found = m_renderers->moves().find(key))
        return found;

    const Qt::Orientation orientation = input.orientation;
    Input high = input;
    high.value = input.maximum;
    QRect lowHandle;
    QRect highHandle;
    const QPixmap lowPixmap = fullRendering(low, sheet, underlay, lowHandle);
    const QPixmap highPixmap = fullRendering(high, sheet, underlay, highHandle);
    auto moves = std::make_shared<Moves>();
    moves->upsideDown = first(lowHandle, orientation) > first(highHandle, orientation);
    moves->nearHandle = moves->upsideDown ? highHandle : lowHandle;
    const QRect farHandle = moves->upsideDown ? lowHandle : highHandle;
    moves->travel = first(farHandle, orientation) - first(moves->nearHandle, orientation);
    // The handle keeps its size and moves along the axis only.
    if (moves->travel <= 0 || farHandle != moves->handleAt(moves->upsideDown ? low : high))
        return nullptr;
    moves->reach = reach;
    const QRect grooveRect = m_renderers->slider(sheet, input).grooveRect();
    moves->middleFrom = qMax(first(grooveRect, orientation) + grooveReach + reach, 0);
    moves->middleTo = qMin(last(grooveRect, orientation) - grooveReach - reach, extent(input) - 1);

    // The band is taken from the middle, where the handle of a rendering says the same.
    Input middle = input;
    middle.value = int(input.minimum + (qint64(input.maximum) - input.minimum) / 2);
    const QRect middleHandle = moves->handleAt(middle);
    const int bandFrom = first(middleHandle, orientation) - reach;
    const int bandTo = last(middleHandle, orientation) + reach;
    if (bandFrom < moves->middleFrom || bandTo > moves->middleTo)
        return nullptr;
    QRect renderedHandle;
    const QPixmap middlePixmap = fullRendering(middle, sheet, underlay, renderedHandle);
    if (renderedHandle != middleHandle)
        return nullptr;
    const QPixmap &nearPixmap = moves->upsideDown ? highPixmap : lowPixmap;
    const QPixmap &farPixmap = moves->upsideDown ? lowPixmap : highPixmap;

    moves->before = keptAlong(farPixmap, farHandle, input, spans);
    moves->after = keptAlong(nearPixmap, moves->nearHandle, input, spans);
    moves->band = keptAlong(middlePixmap, middleHandle, input, {{bandFrom, bandTo}});
    m_renderers->moves().keep(std::move(key), moves);
    return moves;
}

void KestSliderGroove::draw(QPainter &painter, Layer layer, const QRect &target) const
{
    const Slot &slot = m_layers[layer];
    if (!slot.composed) {
        if (slot.rendering)
            drawRendering(painter, *slot.rendering, target, 0, m_input);
        return;
    }
    const Moves &moves = *slot.moves;
    const int from = first(slot.handle, m_input.orientation) - moves.reach;
    const int to = last(slot.handle, m_input.orientation) + moves.reach;
    drawRendering(painter, *moves.before, along(m_input, target, 0, from - 1), 0, m_input);
    drawRendering(painter, *moves.band, along(m_input, target, from, to),
                  first(slot.handle, m_input.orientation) - first(moves.band->handle, m_input.orientation), m_input);
    drawRendering(painter, *moves.after, along(m_input, target, to + 1, extent(m_input) - 1), 0, m_input);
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
    palette = m_renderers->sharedPalette(palette);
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

namespace {

// The whole-pixel lengths of a style whose every declaration is of the given kind and
// draws no border but a solid one, summed; -1 for any other style.
int solidLengths(const QString &style, const QRegularExpression &declaration)
{
    static const QRegularExpression otherBorder(QStringLiteral(
        "\\b(?:dashed|dotted|double|groove|ridge|inset|outset|dot-dash|dot-dot-dash)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression pixels(QStringLiteral("(\\d+)px"));
    int lengths = 0;
    for (const QString &part : style.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        if (part.trimmed().isEmpty())
            continue;
        if (!declaration.match(part).hasMatch() || part.contains(otherBorder))
            return -1;
        for (auto match = pixels.globalMatch(part); match.hasNext();)
            lengths += match.next().captured(1).toInt();
    }
    return lengths;
}

} // namespace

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
    static const QRegularExpression pages(QStringLiteral("add-page|sub-page"));
    if (!integral(input.devicePixelRatio) || KestLook::mentions(qApp->styleSheet(), pages))
        return -1;
    const int addPage = solidLengths(styles.addPage, declaration);
    const int subPage = solidLengths(styles.subPage, declaration);
    if (addPage < 0 || subPage < 0)
        return -1;
    return 2 * (addPage + subPage) + 2;
}

int KestSliderGroove::uniformReach(const QString &groove)
{
    // A groove of a solid colour with solid borders and whole-pixel corners, margins and
    // sizes looks the same along its length but within this reach of its ends; -1 for
    // any other. Without a background of its own the style would draw a groove of its own.
    static const QRegularExpression declaration(QStringLiteral(
        "^\\s*(?:background(?:-color)?|border(?:-(?:left|right|top|bottom))?(?:-(?:width|style|color))?"
        "|border(?:-(?:top|bottom)-(?:left|right))?-radius|(?:margin|padding)(?:-(?:left|right|top|bottom))?"
        "|(?:min-|max-)?(?:width|height))\\s*:"
        "(?:\\s*(?:\\d+px|0|solid|none|transparent|#[0-9a-f]{3,8}|rgba?\\([0-9.,%\\s]*\\)|[a-z]+))+\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression background(QStringLiteral("(?:^|;)\\s*background(?:-color)?\\s*:\\s*(?!none\\b)"),
                                               QRegularExpression::CaseInsensitiveOption);
    const int lengths = solidLengths(groove, declaration);
    if (lengths < 0 || !groove.contains(background))
        return -1;
    return lengths + 2;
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

namespace {

// A transparent pixmap of the whole widget, at the screen's ratio so that the groove is
// as sharp as the thumbs.
QPixmap blank(const KestGrooveInput &input)
{
    QPixmap pixmap(input.size * input.devicePixelRatio);
    pixmap.setDevicePixelRatio(input.devicePixelRatio);
    pixmap.fill(QColor(0, 0, 0, 0));
    return pixmap;
}

} // namespace

void KestSliderGroove::renderPlainSlot(Layer layer, Slot &slot, const Input &input, const QRect &groove,
                                       const Spans &spans)
{
    QPixmap pixmap = blank(input);
    {
        QPainter painter(&pixmap);
        drawPlainLayer(painter, layer, input, groove);
    }
    slot.rendering = keptAlong(pixmap, QRect(), input, spans);
    slot.plain = true;
    slot.current = true;
    slot.composed = false;
    slot.groove = groove;
}

void KestSliderGroove::drawPlainLayer(QPainter &painter, Layer layer, const Input &input, const QRect &groove)
{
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

void KestSliderGroove::renderSlot(Slot &slot, const Input &input, const QString &sheet, bool underlay,
                                  const Spans &spans)
{
    slot.current = true;
    slot.composed = false;
    slot.renderedSheet = sheet;
    slot.value = input.value;
    KestGrooveRenderers::Key key{sheet, input, underlay, spans};
    if (std::shared_ptr<const KestGrooveRendering> found = m_renderers->renderings().find(key)) {
        slot.rendering = std::move(found);
    } else {
        QRect handle;
        const QPixmap pixmap = fullRendering(input, sheet, underlay, handle);
        slot.rendering = keptAlong(pixmap, handle, input, spans);
        m_renderers->renderings().keep(std::move(key), slot.rendering);
    }
    slot.handle = slot.rendering->handle;
}

QPixmap KestSliderGroove::fullRendering(const Input &input, const QString &sheet, bool underlay, QRect &handle)
{
    const auto full = std::find_if(m_fulls.cbegin(), m_fulls.cend(), [&](const Full &candidate) {
        return candidate.value == input.value && candidate.underlay == underlay && candidate.sheet == sheet;
    });
    if (full != m_fulls.cend()) {
        handle = full->handle;
        return full->pixmap;
    }
    KestGrooveSlider &slider = m_renderers->slider(sheet, input);
    QPixmap pixmap = blank(input);
    if (underlay) {
        QPainter painter(&pixmap);
        drawPlainGroove(painter, input);
    }
    slider.render(&pixmap, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    handle = slider.handleRect();
    m_fulls.push_back({sheet, underlay, input.value, pixmap, handle});
    return pixmap;
}
