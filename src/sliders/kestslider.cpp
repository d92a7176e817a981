#include "KestSlider.h"

#include "KestSliderThumb.h"
#include "kestslider_p.h"
#include "kestslidergroove_p.h"
#include "kestsliderthumb_p.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QStyleOptionFocusRect>
#include <QVarLengthArray>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The selected thumb takes the slider's key and wheel events through its own
// (protected, virtual) handlers; a pointer to them formed here reaches them.
struct ThumbHandlers : KestSliderThumb
{
    static void wheel(KestSliderThumb *thumb, QWheelEvent *event) { (thumb->*&ThumbHandlers::wheelEvent)(event); }
    static void keyPress(KestSliderThumb *thumb, QKeyEvent *event) { (thumb->*&ThumbHandlers::keyPressEvent)(event); }
};

// The thumb whose toggle the slider answers is the signal's sender.
struct SliderAccess : KestSlider
{
    static QObject *senderOf(const KestSlider *slider) { return (slider->*&SliderAccess::sender)(); }
};

using Stack = std::vector<KestSliderThumb *>;

// Higher levels on top; within a level, later names on top. The level is the one the
// thumb was last stacked at, so that the stack stays sorted while a new zOrder waits.
bool stacksBelow(const KestSliderThumb *a, const KestSliderThumb *b)
{
    const KestSliderThumbPrivate *da = KestSliderThumbPrivate::get(a);
    const KestSliderThumbPrivate *db = KestSliderThumbPrivate::get(b);
    return da->stackedLevel != db->stackedLevel ? da->stackedLevel < db->stackedLevel : da->key < db->key;
}

// A name is added once: the entry of a thumb, if it has one, is the first not below it.
Stack::iterator entryOf(Stack &stack, KestSliderThumb *thumb)
{
    const auto at = std::lower_bound(stack.begin(), stack.end(), thumb, stacksBelow);
    return at != stack.end() && *at == thumb ? at : stack.end();
}

// Moves one entry to another index; only the entries between shift by one.
void moveEntry(Stack::iterator from, Stack::iterator to)
{
    KestSliderThumb *moved = *from;
    if (from < to)
        std::move(from + 1, to + 1, from);
    else
        std::move_backward(to, from, from + 1);
    *to = moved;
}

} // namespace

KestSliderPrivate::Axis KestSliderPrivate::axis() const
{
    Q_Q(const KestSlider);
    const int extent = q->orientation() == Qt::Horizontal ? q->width() : q->height();
    const double minimum = q->minimum();
    return Axis{grooveOffset, extent - 2 * grooveOffset, minimum, double(q->maximum()) - minimum};
}

// QSlider answers the StyleChange of a new sheet by working its layout margins out from
// the style, which parses the sheet; the first polish throws those rules away and parses
// it again. The constructor's StyleChange is held back and delivered right after the
// first polish, when the rules it needs are the ones that hold.
class KestSliderFirstPolish : public QObject
{
public:
    explicit KestSliderFirstPolish(KestSlider *slider)
        : m_slider(slider)
    {
        slider->installEventFilter(this);
    }

    bool holding = true;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_slider)
            return false;
        if (event->type() == QEvent::StyleChange && holding)
            return true;
        if (event->type() != QEvent::Polish)
            return false;
        m_slider->removeEventFilter(this);
        static_cast<QObject *>(m_slider)->event(event);
        QEvent change(QEvent::StyleChange);
        QCoreApplication::sendEvent(m_slider, &change);
        return true;
    }

private:
    KestSlider *m_slider;
};

KestSlider::KestSlider(QWidget *parent)
    : QSlider(Qt::Vertical, parent)
    , d_ptr(new KestSliderPrivate(this))
{
    Q_D(KestSlider);
    d->firstPolish = std::make_unique<KestSliderFirstPolish>(this);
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
    d->firstPolish->holding = false;
    addThumb(QStringLiteral("default"));
    // Once for the slider's life, whichever default thumb comes and goes.
    connect(this, &QAbstractSlider::valueChanged, this, [d](int value) { d->defaultSliderSetValue(value); });
}

KestSlider::~KestSlider() = default;

KestSliderPrivate::KestSliderPrivate(KestSlider *q)
    : q_ptr(q)
    , groove(std::make_unique<KestSliderGroove>())
{
}

KestSliderPrivate::~KestSliderPrivate() = default;

KestSliderThumb *KestSlider::addThumb(const QString &name)
{
    Q_D(KestSlider);
    removeThumb(name);
    auto *thumb = new KestSliderThumb(this);
    thumb->setFocusPolicy(Qt::ClickFocus);
    KestSliderThumbPrivate *added = KestSliderThumbPrivate::get(thumb);
    added->name = name;
    added->key = name;
    added->styleTag = name;
    // Polished now for the rules that select on the name and tag, and only once: a thumb
    // just made was never polished, so there is nothing to undo, and the first show finds it
    // polished already.
    thumb->ensurePolished();
    d->thumbs.insert(name, thumb);
    d->byNameValid = false;
    connect(thumb, &QAbstractButton::toggled, this, [d](bool flag) { d->thumbToggled(flag); });
    connect(thumb, &KestSliderThumb::dragStarted, this, [this] { setSliderDown(true); });
    if (name == QLatin1String("default")) {
        d->defaultThumb = thumb;
        connect(thumb, &KestSliderThumb::valueChanged, this, [d](int value) { d->defaultSliderValueChanged(value); });
    }
    connect(thumb, &KestSliderThumb::dragFinished, this, [this] { setSliderDown(false); });
    if (d->thumbsCentered)
        moveThumbTo(thumb, thumb->value());
    return thumb;
}

void KestSlider::removeThumb(const QString &name)
{
    Q_D(KestSlider);
    const auto found = d->thumbs.find(name);
    KestSliderThumb *thumb = found != d->thumbs.end() ? found.value() : nullptr;
    if (d->selectedThumb == thumb)
        d->selectedThumb = d->defaultThumb;
    if (d->defaultThumb == thumb) {
        if (d->selectedThumb == d->defaultThumb)
            d->selectedThumb = nullptr;
        d->defaultThumb = nullptr;
    }
    if (d->selectedThumb == thumb)
        d->selectedThumb = nullptr;
    if (thumb) {
        // The rest stays stacked as it was.
        if (!d->stack.empty() && d->stack.back() == thumb)
            d->stack.pop_back();
        else if (!d->stack.empty())
            d->unstacked.push_back(thumb);
        d->thumbs.erase(found);
        d->byNameValid = false;
    }
    // A thumb removed in the middle of its drag never finishes it: neither is the slider held down.
    if (thumb && KestSliderThumbPrivate::get(thumb)->pressed && !d->pressed)
        setSliderDown(false);
    if (thumb && KestSliderThumbPrivate::get(thumb)->delivering > 0) {
        // Qt still works on a thumb that delivers an event or a toggle: it leaves the
        // slider now and is deleted once control is back in the event loop.
        disconnect(thumb, nullptr, this, nullptr);
        KestSliderThumbPrivate::get(thumb)->releaseFollowers();
        thumb->hide();
        thumb->setParent(nullptr);
        KestSliderThumbPrivate::get(thumb)->slider = nullptr;
        thumb->deleteLater();
        return;
    }
    delete thumb;
}

KestSliderThumb *KestSlider::thumbByName(const QString &name) const
{
    Q_D(const KestSlider);
    return d->thumbs.value(name);
}

KestSliderThumb *KestSlider::defaultThumb() const
{
    Q_D(const KestSlider);
    return d->defaultThumb;
}

KestSliderThumb *KestSlider::selectedThumb() const
{
    Q_D(const KestSlider);
    return d->selectedThumb;
}

KestSliderThumb *KestSlider::positionableThumb() const
{
    Q_D(const KestSlider);
    for (KestSliderThumb *thumb : {d->selectedThumb, d->defaultThumb}) {
        if (thumb && thumb->isPositionable())
            return thumb;
    }
    return nullptr;
}

void KestSlider::moveThumbTo(KestSliderThumb *thumb, int value)
{
    Q_D(KestSlider);
    if (!thumb)
        return;
    d->placeThumb(thumb, value);
    // The focus frame around the thumb is drawn by this slider, beside the thumb.
    if (thumb->hasFocus())
        update();
}

void KestSliderPrivate::placeThumb(KestSliderThumb *thumb, int value)
{
    Q_Q(KestSlider);
    Axis a = axis();
    if (a.span == 0)
        a.span = 1.0;
    // A value outside the slider's range (the thumb's own range won) may lie far off the axis:
    // the place saturates where the thumb's far edge still fits in an int, as Qt's widget
    // geometry needs.
    const int along = qBound(-QWIDGETSIZE_MAX,
                             kestTruncated<int>(std::trunc(a.distance(value) + 0.5) - thumb->pointOffset() + a.offset),
                             QWIDGETSIZE_MAX);
    const bool horizontal = q->orientation() == Qt::Horizontal;
    int across = thumb->parentMargin();
    if (thumbsCentered)
        across = horizontal ? (q->height() - thumb->height()) / 2 : (q->width() - thumb->width()) / 2;
    if (horizontal)
        thumb->move(along, across);
    else
        thumb->move(across, along);
}

int KestSlider::pointToValue(const QPoint &point) const
{
    Q_D(const KestSlider);
    const KestSliderPrivate::Axis a = d->axis();
    const double pos = (orientation() == Qt::Horizontal ? point.x() : point.y()) - a.offset;
    const double length = qMax(1.0, double(a.length));
    const double fraction = qMin(length, qMax(0.0, pos)) / length;
    return int(a.minimum + a.span * fraction);
}

int KestSlider::correctStickValue(KestSliderThumb *thumb, int value) const
{
    Q_D(const KestSlider);
    if (thumb == d->defaultThumb || !d->stickEnabled || !d->defaultThumb)
        return value;
    const qint64 threshold = qint64(maximum()) * d->stickDistance / 1000;
    const int stick = d->defaultThumb->value();
    return qAbs(qint64(stick) - value) < threshold ? stick : value;
}

void KestSlider::setStickDistance(int distance)
{
    Q_D(KestSlider);
    d->stickDistance = distance;
}

void KestSlider::setStickEnable(bool enable)
{
    Q_D(KestSlider);
    d->stickEnabled = enable;
}

const QList<KestSlider::Range> &KestSlider::ranges() const
{
    Q_D(const KestSlider);
    return d->ranges;
}

void KestSlider::setRanges(const QList<Range> &ranges)
{
    Q_D(KestSlider);
    d->ranges = ranges;
    d->backgroundDirty = true;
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
    Q_D(KestSlider);
    d->dropUnstacked();
    // Sorted once rather than walking every level between the extremes, which
    // would take billions of steps for one thumb at a high level. The stack holds
    // every thumb unless some were added since the last restack.
    if (d->stack.size() != size_t(d->thumbs.size()))
        d->stack.assign(d->thumbs.cbegin(), d->thumbs.cend());
    for (KestSliderThumb *thumb : d->stack) {
        KestSliderThumbPrivate *stacked = KestSliderThumbPrivate::get(thumb);
        stacked->stackedLevel = stacked->zOrder;
    }
    if (!std::is_sorted(d->stack.cbegin(), d->stack.cend(), stacksBelow))
        std::sort(d->stack.begin(), d->stack.end(), stacksBelow);
    // Raising would leave the children as they are: each raise costs a walk over them.
    if (!d->stackedAsLeft()) {
        const bool restacking = std::exchange(d->restacking, true);
        stackInOrder(children(), d->stack);
        d->restacking = restacking;
    }
    d->stackInPlace = true;
}

void KestSliderPrivate::dropUnstacked()
{
    if (unstacked.empty())
        return;
    std::sort(unstacked.begin(), unstacked.end());
    const auto removed = [this](const KestSliderThumb *entry) {
        return std::binary_search(unstacked.cbegin(), unstacked.cend(), entry);
    };
    stack.erase(std::remove_if(stack.begin(), stack.end(), removed), stack.end());
    unstacked.clear();
}

bool KestSliderPrivate::stackedAsLeft() const
{
    Q_Q(const KestSlider);
    const QObjectList &children = q->children();
    const size_t count = stack.size();
    if (count != size_t(thumbs.size()) || count > size_t(children.size()))
        return false;
    return std::equal(stack.cbegin(), stack.cend(), children.cend() - int(count));
}

void KestSliderPrivate::thumbRestacked()
{
    if (!restacking)
        stackInPlace = false;
}

void KestSliderPrivate::restackThumb(KestSliderThumb *thumb)
{
    Q_Q(KestSlider);
    // Where the stack still ends the children as the last restack left it, moving this thumb
    // alone to its level gives the same order as raising every thumb: one move instead of all.
    // Comparing the whole stack would cost as much as raising one thumb; what can change it
    // shows cheaper: a thumb moved by other hands tells its slider, a child added above the
    // thumbs or moved in among them shifts an end of the stretch.
    dropUnstacked();
    const QObjectList &children = q->children();
    const int count = int(stack.size());
    const bool inPlace = stackInPlace && count > 0 && size_t(count) == size_t(thumbs.size())
                         && count <= children.size() && children.last() == stack.back()
                         && children.at(children.size() - count) == stack.front();
    const auto at = inPlace ? entryOf(stack, thumb) : stack.end();
    if (at == stack.end()) {
        q->updateThumbLayout();
        return;
    }
    KestSliderThumbPrivate *moved = KestSliderThumbPrivate::get(thumb);
    moved->stackedLevel = moved->zOrder;
    // The rest stays sorted: the new place lies on the side of the neighbour it passed.
    auto place = at;
    if (at != stack.begin() && stacksBelow(*at, *(at - 1)))
        place = std::upper_bound(stack.begin(), at, *at, stacksBelow);
    else if (at + 1 != stack.end() && stacksBelow(*(at + 1), *at))
        place = std::upper_bound(at + 1, stack.end(), *at, stacksBelow) - 1;
    else
        return;
    moveEntry(at, place);
    const bool restacking = std::exchange(this->restacking, true);
    if (place + 1 == stack.end())
        thumb->raise();
    else
        thumb->stackUnder(*(place + 1));
    this->restacking = restacking;
}

void KestSliderPrivate::updateThumbsValues()
{
    Q_Q(KestSlider);
    for (KestSliderThumb *thumb : thumbsByName()) {
        KestSliderThumbPrivate *placed = KestSliderThumbPrivate::get(thumb);
        const int old = placed->value;
        placed->value = placed->boundedValue(placed->value);
        placeThumb(thumb, placed->value);
        // The signal stays quiet here; a screen reader still learns the new value.
        if (placed->value != old && QAccessible::isActive()) {
            QAccessibleValueChangeEvent event(thumb, placed->value);
            QAccessible::updateAccessibility(&event);
        }
    }
    // Once for all rather than asking each thumb: the slider draws the focus frame
    // around the focus widget when that is one of its thumbs.
    QWidget *focused = QApplication::focusWidget();
    if (focused && focused->parentWidget() == q && qobject_cast<KestSliderThumb *>(focused))
        q->update();
}

const std::vector<KestSliderThumb *> &KestSliderPrivate::thumbsByName() const
{
    if (!byNameValid) {
        byName.assign(thumbs.cbegin(), thumbs.cend());
        byNameValid = true;
    }
    return byName;
}

void KestSliderPrivate::thumbToggled(bool flag)
{
    if (busy)
        return;
    busy = true;
    QPointer<KestSliderThumb> source = qobject_cast<KestSliderThumb *>(SliderAccess::senderOf(q_func()));
    // Qt goes on with the thumb after its toggled() slots return, outside any event of
    // the thumb when the application checks it: until the event loop runs again it
    // counts as delivering.
    if (source && KestSliderThumbPrivate::get(source)->delivering == 0) {
        ++KestSliderThumbPrivate::get(source)->delivering;
        QMetaObject::invokeMethod(
            source.data(), [thumb = source.data()] { --KestSliderThumbPrivate::get(thumb)->delivering; },
            Qt::QueuedConnection);
    }
    // Unchecking runs the application's slots, which may remove thumbs: the map is
    // not walked meanwhile, and each thumb counts as delivering its toggle.
    QVarLengthArray<QPointer<KestSliderThumb>, 2> checked;
    for (KestSliderThumb *thumb : qAsConst(thumbs)) {
        if (thumb != source && thumb->isChecked())
            checked.append(thumb);
    }
    for (const QPointer<KestSliderThumb> &thumb : qAsConst(checked)) {
        if (!thumb)
            continue;
        ++KestSliderThumbPrivate::get(thumb)->delivering;
        thumb->setChecked(false);
        --KestSliderThumbPrivate::get(thumb)->delivering;
    }
    if (!checked.isEmpty() && source && !thumbs.values().contains(source))
        source = nullptr;
    selectedThumb = flag && source ? source.data() : defaultThumb;
    busy = false;
}

void KestSliderPrivate::defaultSliderSetValue(int value)
{
    if (busy)
        return;
    busy = true;
    if (defaultThumb)
        defaultThumb->setValue(value);
    busy = false;
}

void KestSliderPrivate::defaultSliderValueChanged(int value)
{
    if (busy)
        return;
    busy = true;
    q_func()->QAbstractSlider::setValue(value);
    busy = false;
}

void KestSlider::mousePressEvent(QMouseEvent *event)
{
    Q_D(KestSlider);
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    setSliderDown(true);
    d->pressed = true;
    // Straight to the thumb: a press on the body bypasses magnet and stick correction.
    if (KestSliderThumb *thumb = positionableThumb())
        thumb->setValue(pointToValue(event->pos()));
}

void KestSlider::mouseReleaseEvent(QMouseEvent *event)
{
    Q_D(KestSlider);
    event->accept();
    if (!d->pressed)
        return;
    d->pressed = false;
    setSliderDown(false);
}

void KestSlider::mouseMoveEvent(QMouseEvent *event)
{
    Q_D(KestSlider);
    event->accept();
    if (!d->pressed)
        return;
    if (KestSliderThumb *thumb = positionableThumb())
        thumb->setValue(pointToValue(event->pos()));
}

void KestSlider::wheelEvent(QWheelEvent *event)
{
    Q_D(KestSlider);
    if (d->selectedThumb)
        ThumbHandlers::wheel(d->selectedThumb, event);
}

void KestSlider::keyPressEvent(QKeyEvent *event)
{
    Q_D(KestSlider);
    if (d->selectedThumb) {
        ThumbHandlers::keyPress(d->selectedThumb, event);
        return;
    }
    if (event->modifiers() & Qt::ControlModifier) {
        switch (event->key()) {
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Left:
        case Qt::Key_Down:
            d->selectNeighbourThumb(nullptr, event->key() == Qt::Key_Right || event->key() == Qt::Key_Up);
            event->accept();
            return;
        default:
            break;
        }
    }
    QAbstractSlider::keyPressEvent(event);
}

std::vector<KestSliderThumb *> KestSliderPrivate::thumbsInValueOrder() const
{
    std::vector<KestSliderThumb *> order = thumbsByName();
    std::stable_sort(order.begin(), order.end(),
                     [](const KestSliderThumb *a, const KestSliderThumb *b) { return a->value() < b->value(); });
    return order;
}

void KestSliderPrivate::selectNeighbourThumb(KestSliderThumb *from, bool forward)
{
    std::vector<KestSliderThumb *> order = thumbsInValueOrder();
    order.erase(std::remove_if(order.begin(), order.end(),
                               [from](KestSliderThumb *t) { return t != from && (t->isHidden() || !t->isEnabled()); }),
                order.end());
    if (order.empty())
        return;
    KestSliderThumb *target = nullptr;
    const auto at = std::find(order.begin(), order.end(), from);
    if (at == order.end())
        target = forward ? order.front() : order.back();
    else if (forward && at + 1 != order.end())
        target = *(at + 1);
    else if (!forward && at != order.begin())
        target = *(at - 1);
    if (!target)
        return;
    target->setFocus(Qt::OtherFocusReason);
    if (target->isSelectable())
        target->setChecked(true);
}

void KestSlider::resizeEvent(QResizeEvent *)
{
    Q_D(KestSlider);
    d->updateThumbsValues();
}

void KestSlider::sliderChange(SliderChange change)
{
    Q_D(KestSlider);
    QAbstractSlider::sliderChange(change);
    if (change == SliderRangeChange)
        d->updateThumbsValues();
}

bool KestSlider::thumbsCentered() const
{
    Q_D(const KestSlider);
    return d->thumbsCentered;
}

void KestSlider::setThumbsCentered(bool centered)
{
    Q_D(KestSlider);
    if (d->thumbsCentered == centered)
        return;
    d->thumbsCentered = centered;
    d->updateThumbsValues();
}

int KestSlider::grooveOffset() const
{
    Q_D(const KestSlider);
    return d->grooveOffset;
}

void KestSlider::setGrooveOffset(int offset)
{
    Q_D(KestSlider);
    if (d->grooveOffset == offset)
        return;
    d->grooveOffset = offset;
    d->backgroundDirty = true;
    updateThumbLayout();
}

void KestSliderPrivate::assignGrooveStyle(QString &field, const QString &style)
{
    if (field == style)
        return;
    field = style;
    backgroundDirty = true;
}

QString KestSlider::grooveEmptyStyle() const
{
    Q_D(const KestSlider);
    return d->grooveEmptyStyle;
}

void KestSlider::setGrooveEmptyStyle(const QString &style)
{
    Q_D(KestSlider);
    d->assignGrooveStyle(d->grooveEmptyStyle, style);
}

QString KestSlider::grooveNormalStyle() const
{
    Q_D(const KestSlider);
    return d->grooveNormalStyle;
}

void KestSlider::setGrooveNormalStyle(const QString &style)
{
    Q_D(KestSlider);
    d->assignGrooveStyle(d->grooveNormalStyle, style);
}

QString KestSlider::grooveSelectedStyle() const
{
    Q_D(const KestSlider);
    return d->grooveSelectedStyle;
}

void KestSlider::setGrooveSelectedStyle(const QString &style)
{
    Q_D(KestSlider);
    d->assignGrooveStyle(d->grooveSelectedStyle, style);
}

QString KestSlider::grooveBorderStyle() const
{
    Q_D(const KestSlider);
    return d->grooveBorderStyle;
}

void KestSlider::setGrooveBorderStyle(const QString &style)
{
    Q_D(KestSlider);
    d->assignGrooveStyle(d->grooveBorderStyle, style);
}

QString KestSlider::addPageStyle() const
{
    Q_D(const KestSlider);
    return d->addPageStyle;
}

void KestSlider::setAddPageStyle(const QString &style)
{
    Q_D(KestSlider);
    d->assignGrooveStyle(d->addPageStyle, style);
}

QString KestSlider::subPageStyle() const
{
    Q_D(const KestSlider);
    return d->subPageStyle;
}

void KestSlider::setSubPageStyle(const QString &style)
{
    Q_D(KestSlider);
    d->assignGrooveStyle(d->subPageStyle, style);
}

KestGrooveInput KestSliderPrivate::grooveInput() const
{
    Q_Q(const KestSlider);
    KestSliderGroove::Input input;
    input.orientation = q->orientation();
    input.size = q->size();
    input.devicePixelRatio = q->devicePixelRatioF();
    input.grooveLength = axis().length;
    input.minimum = q->minimum();
    input.maximum = q->maximum();
    input.value = q->value();
    input.palette = groove->lookPalette(q, q);
    input.enabled = q->isEnabled();
    return input;
}

struct KestSliderPrivate::GrooveCopy
{
    KestSliderGroove::Layer layer;
    QRect rect;
};

std::vector<KestSliderPrivate::GrooveCopy> KestSliderPrivate::grooveCopies() const
{
    Q_Q(const KestSlider);
    std::vector<GrooveCopy> copies;
    const Axis a = axis();
    if (a.span == 0)
        return copies;
    copies.reserve(size_t(ranges.size()) * 3);
    const bool horizontal = q->orientation() == Qt::Horizontal;
    // A stretch across the widget, from one place on the value axis to another.
    const auto across = [&](int from, int to) {
        return horizontal ? QRect(QPoint(from, 0), QPoint(to, q->height()))
                          : QRect(QPoint(0, from), QPoint(q->width(), to));
    };
    // Ranges are not checked against the slider's range: a place far outside the widget is
    // held just outside it, which draws the same and keeps the rectangles' arithmetic in int.
    const int extent = horizontal ? q->width() : q->height();
    const auto place = [&](int value) {
        return int(qBound(-1.0, std::trunc(a.distance(value) + a.offset), double(extent) + 1));
    };

    for (const KestSlider::Range &range : qAsConst(ranges)) {
        const int from = place(range.start);
        const int to = place(range.end);
        copies.push_back({range.selected ? KestSliderGroove::Selected : KestSliderGroove::Normal,
                          across(qMin(from, to), qMax(from, to))});
    }
    // Borders after all fills, so that no fill ever covers one.
    for (const KestSlider::Range &range : qAsConst(ranges)) {
        for (int end : {place(range.start), place(range.end)})
            copies.push_back({KestSliderGroove::Border, across(end, end)});
    }
    return copies;
}

void KestSliderPrivate::renderGroove(bool force)
{
    Q_Q(KestSlider);
    KestSliderGroove::Styles styles;
    styles.groove = {grooveEmptyStyle, grooveNormalStyle, grooveSelectedStyle, grooveBorderStyle};
    styles.addPage = addPageStyle;
    styles.subPage = subPageStyle;

    // Only the layers that the ranges will show need rendering, and only where they show.
    KestSliderGroove::Stretches shown;
    shown[KestSliderGroove::Empty].push_back(q->rect());
    for (const GrooveCopy &copy : grooveCopies())
        shown[copy.layer].push_back(copy.rect);
    groove->render(grooveInput(), styles, shown, force);
    backgroundDirty = false;
}

void KestSlider::updateBackground()
{
    Q_D(KestSlider);
    d->renderGroove(true);
    update();
}

void KestSlider::paintEvent(QPaintEvent *event)
{
    Q_D(KestSlider);
    // Rendering through a style sheet is slow: only when something it depends on changed.
    if (d->backgroundDirty || d->grooveInput() != d->groove->input())
        d->renderGroove(false);

    QPainter painter(this);
    d->groove->draw(painter, KestSliderGroove::Empty, rect());
    d->drawRanges(painter);
    // Not QSlider's own paint: with any sheet set on this slider in place of its own, that
    // would draw a stock groove and handle over the thumbs. Only tick marks come from it.
    if (tickPosition() != NoTicks) {
        QStyleOptionSlider option;
        initStyleOption(&option);
        option.subControls = QStyle::SC_SliderTickmarks;
        style()->drawComplexControl(QStyle::CC_Slider, &option, &painter, this);
    }
    Q_UNUSED(event)
    painter.end();
    d->drawFocusFrame();
}

void KestSliderPrivate::drawFocusFrame()
{
    Q_Q(KestSlider);
    // The base slider's own focus look is made transparent with the rest of it.
    QRect frame;
    QWidget *focused = QApplication::focusWidget();
    if (focused == q)
        frame = q->rect();
    else if (focused && focused->parentWidget() == q && qobject_cast<KestSliderThumb *>(focused))
        frame = focused->geometry().adjusted(-2, -2, 2, 2);
    if (frame.isNull())
        return;
    QPainter painter(q);
    QStyleOptionFocusRect option;
    option.initFrom(q);
    option.rect = frame;
    option.backgroundColor = q->palette().color(q->backgroundRole());
    q->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, q);
}

void KestSliderPrivate::drawRanges(QPainter &painter)
{
    for (const GrooveCopy &copy : grooveCopies())
        groove->draw(painter, copy.layer, copy.rect);
}

void KestSlider::changeEvent(QEvent *event)
{
    Q_D(KestSlider);
    QAbstractSlider::changeEvent(event);
    switch (event->type()) {
    case QEvent::EnabledChange:
        updateBackground();
        break;
    case QEvent::StyleChange:
    case QEvent::ApplicationPaletteChange:
        // The application's sheet or palette reach the renderings too.
        d->groove->invalidate();
        d->backgroundDirty = true;
        break;
    default:
        break;
    }
}

#include "moc_KestSlider.cpp"
