// A time editor following a playback clock: setTime every 40 ms of a minute that
// crosses the hour, unfocused, so the editor picks the shortest lossless format for
// each time. Ours with 10 and with 100 display formats, shortest first, against a
// QTimeEdit with its one format. Both are shown; the times are the same.
#include "kestbench.h"

#include <KestTimeEdit.h>

#include <QStringList>
#include <QTime>
#include <QTimeEdit>
#include <QVector>
#include <QWidget>

namespace {

// From coarse to fine: the times carry milliseconds, so the first lossless format is
// a millisecond one, past every coarser one.
const char *const Precisions[] = {"s", "ss", "m:ss", "mm:ss", "h:mm:ss", "hh:mm:ss",
                                  "m:ss.zzz", "mm:ss.zzz", "h:mm:ss.zzz", "hh:mm:ss.zzz"};

const char *const Prefixes[] = {"", "'at '", "'▶ '", "'t = '", "'time '", "'pos '", "'⏱ '", "'@'", "'['", "'<'"};

// Ten precisions; with more formats each precision comes in several decorations,
// all of one precision before the next finer one.
QStringList formats(int count)
{
    const int perPrecision = count / 10;
    QStringList all;
    for (const char *precision : Precisions) {
        for (int i = 0; i < perPrecision; ++i)
            all.append(QString::fromUtf8(Prefixes[i]) + QLatin1String(precision));
    }
    return all;
}

QVector<QTime> clock()
{
    QVector<QTime> times;
    const int count = KestBench::size(1500, 20);
    const QTime start(0, 59, 30, 0);
    for (int i = 0; i < count; ++i)
        times.append(start.addMSecs(40 * i + 7));
    return times;
}

void follow(benchmark::State &state, QWidget &window, QTimeEdit &edit, const QString &expectedAtEnd)
{
    window.show();
    const QVector<QTime> times = clock();
    for (auto _ : state) {
        for (const QTime &time : times)
            edit.setTime(time);
        edit.setTime(QTime(0, 0));
    }
    edit.setTime(times.last());
    if (KestBench::smoke())
        KestBench::check(state, edit.displayFormat() == expectedAtEnd, "unexpected display format");
}

void ours(benchmark::State &state, int count)
{
    QWidget window;
    auto *edit = new KestTimeEdit(&window);
    edit->setDisplayFormatList(formats(count));
    // The smoke run's times stay below the hour.
    follow(state, window, *edit, KestBench::smoke() ? QStringLiteral("m:ss.zzz") : QStringLiteral("h:mm:ss.zzz"));
}

void ours10(benchmark::State &state)
{
    ours(state, 10);
}

void ours100(benchmark::State &state)
{
    ours(state, 100);
}

void baseline(benchmark::State &state)
{
    QWidget window;
    auto *edit = new QTimeEdit(&window);
    edit->setDisplayFormat(QStringLiteral("h:mm:ss.zzz"));
    follow(state, window, *edit, QStringLiteral("h:mm:ss.zzz"));
}

} // namespace

KEST_BENCH_CASE(timeedit10, {"10a", "time editor: `setTime` every 40 ms of a minute across the hour (1,500 times), "
                                    "unfocused, 10 display formats shortest first",
                             "`QTimeEdit` with one display format", 1.5, KestBench::Painting::None, ours10, baseline});
KEST_BENCH_CASE(timeedit100, {"10b", "time editor: the same with 100 display formats (each precision in ten "
                                     "decorations)",
                              "`QTimeEdit` with one display format", 3.0, KestBench::Painting::None, ours100,
                              baseline});
