// Fuzz target: KestTimelineSlider's mapping between times and positions.
//
// The input is a sequence of operations on one timeline slider: slider ranges, time
// ranges, bounds (set, unset, negative), both bounding modes, times, values, resets,
// resizes, orientations, the pure mappings time2position and position2time, and
// pointer moves that compute the tooltip. Numbers are drawn from the extremes of
// int and qint64 as often as from anywhere else; a slider span of exactly 2^31, which
// makes Qt's own slider geometry divide by zero, is left out. Invariants, after
// every operation:
// - no crash, no undefined behaviour (ASan, UBSan: overflow in the mapping, an
//   out-of-range conversion from double);
// - the slider's value lies within [minimum(), maximum()];
// - the default thumb's value lies within its own limits when they are ordered,
//   and within the slider's range too where the two overlap;
// - every thumb whose value lies within the slider's range is placed within the
//   groove: its marking point sits between both ends of the value axis;
// - the default thumb's value equals the slider's value wherever its own limits
//   allow that value, except after reset() (which moves the value silently) until
//   the value moves again;
// - a bound is -1 or not negative, and setting a negative bound never draws the
//   default thumb's limit on that side into the slider's range.
#include "fuzzcheck.h"

#include <KestSliderThumb.h>
#include <KestTimelineSlider.h>

#include <QApplication>
#include <QMouseEvent>
#include <QToolTip>

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <limits>

namespace {

template<typename T>
T number(FuzzedDataProvider &input)
{
    switch (input.ConsumeIntegralInRange<int>(0, 7)) {
    case 0: return std::numeric_limits<T>::min();
    case 1: return std::numeric_limits<T>::max();
    case 2: return T(-1);
    case 3: return T(0);
    case 4: return input.ConsumeIntegralInRange<T>(-2000, 2000);
    case 5: return input.ConsumeIntegralInRange<T>(0, 100000000);
    default: return input.ConsumeIntegral<T>();
    }
}

QString describe(const KestTimelineSlider &slider)
{
    return QStringLiteral("range %1..%2 value %3 times %4..%5 bounds %6..%7 mode %8 size %9x%10")
        .arg(slider.minimum()).arg(slider.maximum()).arg(slider.value())
        .arg(slider.startTime()).arg(slider.endTime()).arg(slider.leftBound()).arg(slider.rightBound())
        .arg(int(slider.boundingMode())).arg(slider.width()).arg(slider.height());
}

void checkInvariants(const KestTimelineSlider &slider, bool afterReset)
{
    FUZZ_CHECK(slider.value() >= slider.minimum() && slider.value() <= slider.maximum(), describe(slider));
    FUZZ_CHECK(slider.leftBound() >= -1 && slider.rightBound() >= -1, describe(slider));

    if (const KestSliderThumb *thumb = slider.defaultThumb()) {
        const qint64 v = thumb->value();
        const QString where = describe(slider) + QStringLiteral(" thumb %1 limits %2..%3")
                                                     .arg(v).arg(thumb->minimum()).arg(thumb->maximum());
        if (thumb->minimum() <= thumb->maximum()) {
            FUZZ_CHECK(v >= thumb->minimum() && v <= thumb->maximum(), where);
            if (thumb->minimum() <= slider.maximum() && thumb->maximum() >= slider.minimum())
                FUZZ_CHECK(v >= slider.minimum() && v <= slider.maximum(), where);
        }
        // The thumb's own limits hold it back from a value beyond them, as designed.
        if (!afterReset && slider.value() >= thumb->minimum() && slider.value() <= thumb->maximum())
            FUZZ_CHECK(v == slider.value(), where);
    }

    const bool horizontal = slider.orientation() == Qt::Horizontal;
    const int length = (horizontal ? slider.width() : slider.height()) - 2 * slider.grooveOffset();
    if (length < 0)
        return;
    for (const KestSliderThumb *thumb : slider.findChildren<KestSliderThumb *>()) {
        if (thumb->value() < slider.minimum() || thumb->value() > slider.maximum())
            continue;
        const int along = (horizontal ? thumb->x() : thumb->y()) + thumb->pointOffset() - slider.grooveOffset();
        FUZZ_CHECK(along >= 0 && along <= length,
                   describe(slider) + QStringLiteral(" thumb at %1 of %2").arg(along).arg(length));
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Fuzz::startApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider input(data, size);
    KestTimelineSlider slider;
    slider.setOrientation(Qt::Horizontal);
    slider.resize(212, 30);
    slider.addThumb(QStringLiteral("other"))->setValue(500);
    // Shown, so that a resize reaches the slider at once and re-places the thumbs.
    slider.show();

    bool afterReset = false;
    int valueAtReset = 0; // reset() sets 0, clamped into the slider's range
    for (int step = 0; step < 64 && input.remaining_bytes() > 0; ++step) {
        const KestSliderThumb *thumb = slider.defaultThumb();
        const int thumbMinimum = thumb->minimum();
        const int thumbMaximum = thumb->maximum();
        // Which sides the step sets to a negative bound.
        bool negativeLeft = false;
        bool negativeRight = false;
        switch (input.ConsumeIntegralInRange<int>(0, 15)) {
        case 0: {
            const int minimum = number<int>(input);
            int maximum = number<int>(input);
            // Qt's own QStyle::sliderPositionFromValue divides by zero for a span of
            // exactly 2^31, in any QSlider that paints: not ours to find again.
            if (qint64(maximum) - minimum == qint64(1) << 31)
                --maximum;
            slider.setRange(minimum, maximum);
            break;
        }
        case 1: {
            const qint64 start = number<qint64>(input);
            slider.setTimeRange(start, number<qint64>(input));
            break;
        }
        case 2: slider.setStartTime(number<qint64>(input)); break;
        case 3: slider.setEndTime(number<qint64>(input)); break;
        case 4: {
            const qint64 left = number<qint64>(input);
            const qint64 right = number<qint64>(input);
            slider.setBoundRange(left, right);
            negativeLeft = left < 0;
            negativeRight = right < 0;
            break;
        }
        case 5: {
            const qint64 left = number<qint64>(input);
            slider.setLeftBound(left);
            negativeLeft = left < 0;
            break;
        }
        case 6: {
            const qint64 right = number<qint64>(input);
            slider.setRightBound(right);
            negativeRight = right < 0;
            break;
        }
        case 7: slider.removeBoundRange(); break;
        case 8:
            slider.setBoundingMode(input.ConsumeBool() ? KestTimelineSlider::ScaleToBounds
                                                       : KestTimelineSlider::LimitToBounds);
            break;
        case 9: slider.setTime(number<qint64>(input)); break;
        case 10: slider.setValue(number<int>(input)); break;
        case 11:
            slider.reset();
            afterReset = true;
            valueAtReset = slider.value();
            break;
        case 12: {
            const int position = slider.time2position(number<qint64>(input));
            const qint64 time = slider.position2time(number<int>(input));
            (void)position;
            (void)time;
            break;
        }
        case 13:
            slider.resize(input.ConsumeIntegralInRange<int>(0, 4000), input.ConsumeIntegralInRange<int>(0, 200));
            break;
        case 14: {
            slider.setDisplayFormatList(
                input.ConsumeBool() ? QStringList{QStringLiteral("mm:ss"), QStringLiteral("hh:mm:ss.zzz")}
                                    : QStringList{});
            const QPoint at(number<int>(input) / 2, 5);
            QMouseEvent move(QEvent::MouseMove, at, slider.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                             Qt::NoModifier);
            QCoreApplication::sendEvent(&slider, &move);
            break;
        }
        default:
            // A new orientation re-places nothing by itself; the resize that follows does.
            slider.setOrientation(slider.orientation() == Qt::Horizontal ? Qt::Vertical : Qt::Horizontal);
            slider.resize(slider.height() + 1, slider.width());
            break;
        }
        if (afterReset && slider.value() != valueAtReset)
            afterReset = false;
        checkInvariants(slider, afterReset);
        const QString limits = describe(slider) + QStringLiteral(" thumb limits %1..%2, before %3..%4")
                                                      .arg(thumb->minimum()).arg(thumb->maximum())
                                                      .arg(thumbMinimum).arg(thumbMaximum);
        if (negativeLeft)
            FUZZ_CHECK(thumb->minimum() == thumbMinimum || thumb->minimum() <= slider.minimum(), limits);
        if (negativeRight)
            FUZZ_CHECK(thumb->maximum() == thumbMaximum || thumb->maximum() >= slider.maximum(), limits);
    }
    QToolTip::hideText();
    return 0;
}
