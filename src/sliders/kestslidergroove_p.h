#pragma once

#include <QPalette>
#include <QPixmap>
#include <QSlider>
#include <QString>

#include <array>
#include <memory>
#include <vector>

// What every layer of the groove depends on besides its own sheet.
struct KestGrooveInput
{
    Qt::Orientation orientation = Qt::Vertical;
    QSize size;
    qreal devicePixelRatio = 1.0;
    int grooveLength = 0;
    int minimum = 0;
    int maximum = 0;
    int value = 0;
    // The default look takes its colours from the palette, greyed when disabled.
    QPalette palette;
    bool enabled = true;

    bool operator==(const KestGrooveInput &other) const;
    bool operator!=(const KestGrooveInput &other) const { return !(*this == other); }
    // Equal in everything but the value.
    bool sameLook(const KestGrooveInput &other) const;
};

class KestGrooveSlider;
class KestGrooveRenderers;
struct KestGrooveRendering;
class QPainter;

// The cached renderings of a KestSlider's groove. Each layer renders through a
// hidden slider carrying its style sheet; these are shared by every groove of the
// application, one per sheet, and kept while a layer of theirs is dragged, so that its
// frames render without re-parsing any sheet. A layer whose
// sheet and input did not change is not rendered again at all; nor is one after a
// value change that leaves the handle, through which alone a slider shows its value,
// where it was. Renderings are kept only along the stretches where their layer shows,
// and shared by alike sliders.
class KestSliderGroove
{
public:
    enum Layer { Empty, Normal, Selected, Border, LayerCount };
    // Where each layer shows, in the slider's coordinates; no stretches where it is not needed.
    using Stretches = std::array<std::vector<QRect>, LayerCount>;

    using Input = KestGrooveInput;

    // The inside of each layer's groove rule, and of the add-page and sub-page rules.
    struct Styles
    {
        std::array<QString, LayerCount> groove;
        QString addPage;
        QString subPage;
    };

    KestSliderGroove();
    ~KestSliderGroove();

    const Input &input() const { return m_input; }
    // Every layer renders again when next needed, as after a change of the application's sheet.
    void invalidate();
    // Draws @p layer, as last rendered, where it lies within @p target; only the
    // stretches given to the last render are kept.
    void draw(QPainter &painter, Layer layer, const QRect &target) const;

    // What a thumb in the default look shows: the handle of a stock slider.
    struct HandleState
    {
        Qt::Orientation orientation = Qt::Horizontal;
        bool enabled = true;
        bool hovered = false;
        bool down = false;
        bool checked = false;
        bool focused = false;
    };
    // The palette the default look of @p widget, the slider or one of its thumbs, is
    // drawn with: the slider's own sheet clears its grounds, so they come from outside.
    QPalette lookPalette(const QWidget *widget, const QWidget *slider);
    // Draws the current style's slider handle, as the application's sheet styles it,
    // centred in @p rect and shrunk to fit where it is larger.
    void drawHandle(QPainter &painter, const QRect &rect, const QPalette &palette, const HandleState &state);

    // Renders each needed layer whose sheet or input changed since it was last
    // rendered, every needed layer when forced. Layers not needed are left stale
    // and rendered once they are needed again. A layer whose pages are split-local
    // (see splitReach) keeps a rendering made at another value as long as none of its
    // stretches comes near either split; while it is dragged, it is pieced together
    // from renderings made once (see Moves).
    void render(const Input &input, const Styles &styles, const Stretches &shown, bool force);

    // Where along the axis a layer shows: first and last place, in order, apart.
    using Spans = std::vector<std::pair<int, int>>;

private:
    friend class KestGrooveRenderers;

    // A split-local layer whose sheet is uniform along the axis, for any place of the
    // handle: before the band around the split as with the handle at the far end, after
    // it as with the handle at the near end, and the band itself moved from a rendering
    // with the handle in the middle. Only where the band stays clear of the ends of the
    // groove, its pages and the widget.
    struct Moves
    {
        std::shared_ptr<const KestGrooveRendering> before;
        std::shared_ptr<const KestGrooveRendering> after;
        std::shared_ptr<const KestGrooveRendering> band;
        // The handle at the near end, and how far it travels.
        QRect nearHandle;
        int travel = 0;
        bool upsideDown = false;
        // The band reaches this far either side of the handle, and must lie within these.
        int reach = 0;
        int middleFrom = 0;
        int middleTo = 0;

        QRect handleAt(const Input &input) const;
        // Whether every part of the band at @p handle that shows lies in the middle.
        bool fits(const Input &input, const QRect &handle, const Spans &spans) const;
    };

    struct Slot
    {
        // What the layer shows unless composed from its moves.
        std::shared_ptr<const KestGrooveRendering> rendering;
        bool current = false;
        // The value and the handle's place in what the layer shows.
        int value = 0;
        QRect handle;
        // Value changes in this look, counted up to two: a second is taken for a drag,
        // whose moves are then made (tried once) and whose hidden slider is kept.
        std::shared_ptr<const Moves> moves;
        int changes = 0;
        bool composed = false;
        // Kept along the whole widget, not only where the layer shows, until the look changes.
        bool whole = false;
        // Rendered in the default look; then the groove it was fitted to.
        bool plain = false;
        QRect groove;
        // The sheet the pixmap was rendered with.
        QString renderedSheet;
        // The last sheet made for the slot and what it was made from: a drag changes none of it.
        QString sheet;
        Qt::Orientation sheetOrientation = Qt::Vertical;
        int sheetLength = -1;
        QString sheetGroove;
        QString sheetAddPage;
        QString sheetSubPage;
    };

    static QString sheet(const Input &input, const QString &groove, const Styles &styles);
    const QString &cachedSheet(Slot &slot, const Input &input, const QString &groove, const Styles &styles);
    void renderSlot(Slot &slot, const Input &input, const QString &sheet, bool underlay, const Spans &spans);
    // The whole layer rendered at the input's value, shared with the other layers of the render.
    QPixmap fullRendering(const Input &input, const QString &sheet, bool underlay, QRect &handle);
    void moveSlot(Slot &slot, const Input &input, const QString &groove, bool underlay, const Spans &spans, int reach);
    std::shared_ptr<const Moves> makeMoves(const Input &input, const QString &sheet, const QString &groove,
                                           bool underlay, const Spans &spans, int reach);
    void drawPlainGroove(QPainter &painter, const Input &input);
    static bool isPlain(Layer layer, const Styles &styles);
    static int splitReach(const Input &input, const Styles &styles);
    static int uniformReach(const QString &groove);
    KestGrooveSlider &plainSlider(const Input &input);
    QRect grooveRect(const Input &input, const Styles &styles);
    void renderPlainSlot(Layer layer, Slot &slot, const Input &input, const QRect &groove, const Spans &spans);
    void drawPlainLayer(QPainter &painter, Layer layer, const Input &input, const QRect &groove);

    std::array<Slot, LayerCount> m_layers;
    std::shared_ptr<KestGrooveRenderers> m_renderers;
    // The whole renderings of the current render, for layers of equal sheets.
    struct Full
    {
        QString sheet;
        bool underlay;
        int value;
        QPixmap pixmap;
        QRect handle;
    };
    std::vector<Full> m_fulls;
    Input m_input;
    // The slider's look palette and the palettes it was made from, known by their keys:
    // it is asked for at every paint.
    QPalette m_lookPalette;
    qint64 m_lookOwnKey = 0;
    qint64 m_lookOuterKey = 0;
};
