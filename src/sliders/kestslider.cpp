#include "KestSlider.h"

#include "KestSliderThumb.h"
#include "kestslidergroove_p.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <vector>

// The value axis runs along x when horizontal and along y otherwise, inset by
// the groove offset at both ends. Spans and differences are taken in double so
// that the whole int range neither overflows nor loses a unit.
struct KestSlider::Axis
{
    int offset;
    int length;
    double minimum;
    double span;

    // Distance of a value from the start of the axis, unrounded; the span must not be 0.
    double distance(int value) const { return length * (double(value) - minimum) / span; }
};

KestSlider::Axis KestSlider::axis() const
{
    const int extent = orientation() == Qt::Horizontal ? width() : height();
    return Axis{m_grooveOffset, extent - 2 * m_grooveOffset, double(minimum()), double(maximum()) - double(minimum())};
}

KestSlider::KestSlider(QWidget *parent)
    : QSlider(Qt::Vertical, parent)
    , m_groove(std::make_unique<KestSliderGroove>())
{
    // Everything the base class would draw is made transparent: the thumbs are
    // child widgets and the groove comes from the cached renderings.
    setStyleSheet(QStringLiteral(
        " KestSlider                      { background:rgba(0,0,0,0); border:none;                    } "
        " KestSlider::handle              { background:rgba(0,0,0,0); border:none;        image:none; } "
        " KestSlider::groove              { background:rgba(0,0,0,0); border:none; border-image:none; } "
        " KestSlider::add-page            { background:rgba(0,0,0,0); border:none; border-image:none; } "
        " KestSlider::sub-page            { background:rgba(0,0,0,0); border:none; border-image:none; } "
        " KestSlider::add-page:horizontal { background:rgba(0,0,0,0); border:none; border-image:none; } "
        " KestSlider::sub-page:horizontal { background:rgba(0,0,0,0); border:none; border-image:none; } "
        " KestSlider::add-page:vertical   { background:rgba(0,0,0,0); border:none; border-image:none; } "
        " KestSlider::sub-page:vertical   { background:rgba(0,0,0,0); border:none; border-image:none; } "));
    addThumb(QStringLiteral("default"));
}

KestSlider::~KestSlider() = default;

KestSliderThumb *KestSlider::addThumb(const QString &name)
{
    removeThumb(name);
    auto *thumb = new KestSliderThumb(this);
    thumb->setFocusPolicy(Qt::ClickFocus);
    thumb->m_name = name;
    thumb->m_styleTag = name;
    thumb->repolish();
    m_thumbs.insert(name, thumb);
    connect(thumb, &QAbstractButton::toggled, this, &KestSlider::thumbToggled);
    connect(thumb, &KestSliderThumb::dragStarted, this, [this] { setSliderDown(true); });
    if (name == QLatin1String("default")) {
        m_defaultThumb = thumb;
        connect(thumb, &KestSliderThumb::valueChanged, this, &KestSlider::defaultSliderValueChanged);
        // Unique: a default thumb added again must not sync twice.
        connect(this, &QAbstractSlider::valueChanged, this, &KestSlider::defaultSliderSetValue,
                Qt::UniqueConnection);
    }
    connect(thumb, &KestSliderThumb::dragFinished, this, [this] { setSliderDown(false); });
    return thumb;
}

void KestSlider::removeThumb(const QString &name)
{
    KestSliderThumb *thumb = m_thumbs.value(name);
    if (m_selectedThumb == thumb)
        m_selectedThumb = m_defaultThumb;
    if (m_defaultThumb == thumb) {
        if (m_selectedThumb == m_defaultThumb)
            m_selectedThumb = nullptr;
        m_defaultThumb = nullptr;
    }
    if (m_selectedThumb == thumb)
        m_selectedThumb = nullptr;
    delete thumb;
    m_thumbs.remove(name);
}

KestSliderThumb *KestSlider::thumbByName(const QString &name) const
{
    return m_thumbs.value(name);
}

KestSliderThumb *KestSlider::defaultThumb() const
{
    return m_defaultThumb;
}

KestSliderThumb *KestSlider::selectedThumb() const
{
    return m_selectedThumb;
}

KestSliderThumb *KestSlider::positionableThumb() const
{
    for (KestSliderThumb *thumb : {m_selectedThumb, m_defaultThumb}) {
        if (thumb && thumb->isPositionable())
            return thumb;
    }
    return nullptr;
}

void KestSlider::moveThumbTo(KestSliderThumb *thumb, int value)
{
    Axis a = axis();
    if (a.span == 0)
        a.span = 1.0;
    const int along = int(a.distance(value) + 0.5) - thumb->pointOffset() + a.offset;
    if (orientation() == Qt::Horizontal)
        thumb->move(along, thumb->parentMargin());
    else
        thumb->move(thumb->parentMargin(), along);
}

int KestSlider::pointToValue(const QPoint &point) const
{
    const Axis a = axis();
    const double pos = (orientation() == Qt::Horizontal ? point.x() : point.y()) - a.offset;
    const double length = qMax(1.0, double(a.length));
    const double fraction = qMin(length, qMax(0.0, pos)) / length;
    return int(a.minimum + a.span * fraction);
}

int KestSlider::correctStickValue(KestSliderThumb *thumb, int value) const
{
    if (thumb == m_defaultThumb || !m_stickEnabled || !m_defaultThumb)
        return value;
    const qint64 threshold = qint64(maximum()) * m_stickDistance / 1000;
    const int stick = m_defaultThumb->value();
    return qAbs(qint64(stick) - value) < threshold ? stick : value;
}

void KestSlider::setStickDistance(int distance)
{
    m_stickDistance = distance;
}

void KestSlider::setStickEnable(bool enable)
{
    m_stickEnabled = enable;
}

const QList<KestSlider::Range> &KestSlider::ranges() const
{
    return m_ranges;
}

void KestSlider::setRanges(const QList<Range> &ranges)
{
    m_ranges = ranges;
    m_backgroundDirty = true;
}

namespace {

// Marks the members of one longest strictly rising subsequence; negative
// values never belong to it. O(n log n).
std::vector<bool> longestRising(const std::vector<int> &values)
{
    std::vector<int> tails; // index ending the best run of each length
    std::vector<int> previous(values.size(), -1);
    for (int i = 0; i < int(values.size()); ++i) {
        if (values[size_t(i)] < 0)
            continue;
        const auto at = std::lower_bound(tails.begin(), tails.end(), values[size_t(i)],
                                         [&](int index, int value) { return values[size_t(index)] < value; });
        if (at != tails.begin())
            previous[size_t(i)] = *(at - 1);
        if (at == tails.end())
            tails.push_back(i);
        else
            *at = i;
    }
    std::vector<bool> member(values.size(), false);
    for (int i = tails.empty() ? -1 : tails.back(); i >= 0; i = previous[size_t(i)])
        member[size_t(i)] = true;
    return member;
}

// Leaves the thumbs above every other child of their slider, in the given
// order, as raising each in turn would. Each raise() or stackUnder() scans the
// children, so raising all would cost n² for n thumbs: the longest run already
// in order above every other child stays put, and each other thumb goes just
// under its successor.
void stackInOrder(const QObjectList &stack, const std::vector<KestSliderThumb *> &order)
{
    std::vector<std::pair<const QObject *, int>> heightOf; // by child, for lookup
    heightOf.reserve(size_t(stack.size()));
    for (int i = 0; i < stack.size(); ++i)
        heightOf.emplace_back(stack.at(i), i);
    std::sort(heightOf.begin(), heightOf.end());
    std::vector<int> heights;
    heights.reserve(order.size());
    std::vector<bool> isThumb(heightOf.size(), false);
    for (const KestSliderThumb *thumb : order) {
        const auto at = std::lower_bound(heightOf.begin(), heightOf.end(), thumb,
                                         [](const std::pair<const QObject *, int> &entry, const QObject *child) {
                                             return entry.first < child;
                                         });
        heights.push_back(at->second);
        isThumb[size_t(at->second)] = true;
    }
    // Thumbs below the topmost other child move whatever their order.
    int topOther = int(isThumb.size()) - 1;
    while (topOther >= 0 && isThumb[size_t(topOther)])
        --topOther;
    for (int &height : heights) {
        if (height < topOther)
            height = -1;
    }

    const std::vector<bool> inPlace = longestRising(heights);
    for (int i = int(order.size()) - 1; i >= 0; --i) {
        if (inPlace[size_t(i)])
            continue;
        if (i == int(order.size()) - 1)
            order[size_t(i)]->raise();
        else
            order[size_t(i)]->stackUnder(order[size_t(i) + 1]);
    }
}

} // namespace

void KestSlider::updateThumbLayout()
{
    // Sorted once rather than walking every level between the extremes, which
    // would take billions of steps for one thumb at a high level.
    std::vector<KestSliderThumb *> order;
    order.reserve(size_t(m_thumbs.size()));
    for (KestSliderThumb *thumb : qAsConst(m_thumbs))
        order.push_back(thumb);
    // Stable: the name order of the map decides within a level.
    std::stable_sort(order.begin(), order.end(),
                     [](const KestSliderThumb *a, const KestSliderThumb *b) { return a->zOrder() < b->zOrder(); });
    stackInOrder(children(), order);
}

void KestSlider::updateThumbsValues()
{
    for (KestSliderThumb *thumb : qAsConst(m_thumbs)) {
        const QSignalBlocker blocker(thumb);
        thumb->m_value = thumb->boundedValue(thumb->m_value);
        moveThumbTo(thumb, thumb->m_value);
    }
}

void KestSlider::thumbToggled(bool flag)
{
    if (m_busy)
        return;
    m_busy = true;
    auto *source = qobject_cast<KestSliderThumb *>(sender());
    for (KestSliderThumb *thumb : qAsConst(m_thumbs)) {
        if (thumb != source && thumb->isChecked())
            thumb->setChecked(false);
    }
    m_selectedThumb = flag ? source : m_defaultThumb;
    m_busy = false;
}

void KestSlider::defaultSliderSetValue(int value)
{
    if (m_busy)
        return;
    m_busy = true;
    if (m_defaultThumb)
        m_defaultThumb->setValue(value);
    m_busy = false;
}

void KestSlider::defaultSliderValueChanged(int value)
{
    if (m_busy)
        return;
    m_busy = true;
    QAbstractSlider::setValue(value);
    m_busy = false;
}

void KestSlider::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    setSliderDown(true);
    m_pressed = true;
    // Straight to the thumb: a press on the body bypasses magnet and stick correction.
    if (KestSliderThumb *thumb = positionableThumb())
        thumb->setValue(pointToValue(event->pos()));
}

void KestSlider::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (!m_pressed)
        return;
    m_pressed = false;
    setSliderDown(false);
}

void KestSlider::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    if (!m_pressed)
        return;
    if (KestSliderThumb *thumb = positionableThumb())
        thumb->setValue(pointToValue(event->pos()));
}

void KestSlider::wheelEvent(QWheelEvent *event)
{
    if (m_selectedThumb)
        m_selectedThumb->wheelEvent(event);
}

void KestSlider::keyPressEvent(QKeyEvent *event)
{
    if (m_selectedThumb)
        m_selectedThumb->keyPressEvent(event);
    else
        QAbstractSlider::keyPressEvent(event);
}

void KestSlider::resizeEvent(QResizeEvent *)
{
    updateThumbsValues();
}

void KestSlider::sliderChange(SliderChange change)
{
    QAbstractSlider::sliderChange(change);
    if (change == SliderRangeChange)
        updateThumbsValues();
}

int KestSlider::grooveOffset() const
{
    return m_grooveOffset;
}

void KestSlider::setGrooveOffset(int offset)
{
    if (m_grooveOffset == offset)
        return;
    m_grooveOffset = offset;
    m_backgroundDirty = true;
    updateThumbLayout();
}

void KestSlider::assignGrooveStyle(QString &field, const QString &style)
{
    if (field == style)
        return;
    field = style;
    m_backgroundDirty = true;
}

QString KestSlider::grooveEmptyStyle() const
{
    return m_grooveEmptyStyle;
}

void KestSlider::setGrooveEmptyStyle(const QString &style)
{
    assignGrooveStyle(m_grooveEmptyStyle, style);
}

QString KestSlider::grooveNormalStyle() const
{
    return m_grooveNormalStyle;
}

void KestSlider::setGrooveNormalStyle(const QString &style)
{
    assignGrooveStyle(m_grooveNormalStyle, style);
}

QString KestSlider::grooveSelectedStyle() const
{
    return m_grooveSelectedStyle;
}

void KestSlider::setGrooveSelectedStyle(const QString &style)
{
    assignGrooveStyle(m_grooveSelectedStyle, style);
}

QString KestSlider::grooveBorderStyle() const
{
    return m_grooveBorderStyle;
}

void KestSlider::setGrooveBorderStyle(const QString &style)
{
    assignGrooveStyle(m_grooveBorderStyle, style);
}

QString KestSlider::addPageStyle() const
{
    return m_addPageStyle;
}

void KestSlider::setAddPageStyle(const QString &style)
{
    assignGrooveStyle(m_addPageStyle, style);
}

QString KestSlider::subPageStyle() const
{
    return m_subPageStyle;
}

void KestSlider::setSubPageStyle(const QString &style)
{
    assignGrooveStyle(m_subPageStyle, style);
}

KestGrooveInput KestSlider::grooveInput() const
{
    KestSliderGroove::Input input;
    input.orientation = orientation();
    input.size = size();
    input.devicePixelRatio = devicePixelRatioF();
    input.grooveLength = axis().length;
    input.minimum = minimum();
    input.maximum = maximum();
    input.value = value();
    return input;
}

void KestSlider::renderGroove(bool force)
{
    KestSliderGroove::Styles styles;
    styles.groove = {m_grooveEmptyStyle, m_grooveNormalStyle, m_grooveSelectedStyle, m_grooveBorderStyle};
    styles.addPage = m_addPageStyle;
    styles.subPage = m_subPageStyle;

    // Only the layers that the ranges will show need rendering.
    KestSliderGroove::Layers needed = {true, false, false, false};
    if (maximum() != minimum()) {
        for (const Range &range : qAsConst(m_ranges)) {
            needed[range.selected ? KestSliderGroove::Selected : KestSliderGroove::Normal] = true;
            needed[KestSliderGroove::Border] = true;
        }
    }
    m_groove->render(grooveInput(), styles, needed, force);
    m_backgroundDirty = false;
}

void KestSlider::updateBackground()
{
    renderGroove(true);
    update();
}

void KestSlider::paintEvent(QPaintEvent *event)
{
    // Rendering through a style sheet is slow: only when something it depends on changed.
    if (m_backgroundDirty || grooveInput() != m_groove->input())
        renderGroove(false);

    QPainter painter(this);
    painter.drawPixmap(0, 0, m_groove->pixmap(KestSliderGroove::Empty));
    drawRanges(painter);
    painter.end();
    QSlider::paintEvent(event);
}

void KestSlider::drawRanges(QPainter &painter)
{
    const Axis a = axis();
    if (a.span == 0)
        return;
    const bool horizontal = orientation() == Qt::Horizontal;
    const qreal ratio = m_groove->pixmap(KestSliderGroove::Empty).devicePixelRatio();
    // A stretch across the widget, from one place on the value axis to another.
    const auto across = [&](int from, int to) {
        return horizontal ? QRect(QPoint(from, 0), QPoint(to, height())) : QRect(QPoint(0, from), QPoint(width(), to));
    };
    // The same stretch of the layer as on the widget; the source is in device pixels.
    const auto copy = [&](KestSliderGroove::Layer layer, const QRect &rect) {
        const QRectF target(rect);
        painter.drawPixmap(target, m_groove->pixmap(layer),
                           QRectF(target.topLeft() * ratio, target.size() * ratio));
    };
    const auto place = [&](int value) { return int(a.distance(value) + a.offset); };

    for (const Range &range : qAsConst(m_ranges)) {
        const int from = place(range.start);
        const int to = place(range.end);
        copy(range.selected ? KestSliderGroove::Selected : KestSliderGroove::Normal,
             across(qMin(from, to), qMax(from, to)));
    }
    // Borders after all fills, so that no fill ever covers one.
    for (const Range &range : qAsConst(m_ranges)) {
        for (int end : {place(range.start), place(range.end)})
            copy(KestSliderGroove::Border, across(end, end));
    }
}

void KestSlider::changeEvent(QEvent *event)
{
    QAbstractSlider::changeEvent(event);
    switch (event->type()) {
    case QEvent::EnabledChange:
        updateBackground();
        break;
    case QEvent::StyleChange:
    case QEvent::ApplicationPaletteChange:
        // The application's sheet or palette reach the renderings too.
        m_groove->invalidate();
        m_backgroundDirty = true;
        break;
    default:
        break;
    }
}
