// Reading margin texts: our tokenising reader against the plain Qt way.
#include "kestbench.h"

#include <KestUtil.h>

#include <QStringList>
#include <QVector>

#include <random>

namespace {

// Texts of one to four numbers as forms and style sheets carry them, the same every run.
const QVector<QString> &texts()
{
    static QVector<QString> all;
    const int count = KestBench::size(1000000, 100);
    // The list is built on the first call and kept. Later calls with the same count skip the
    // generator, so both readers work on identical strings, and a different count rebuilds the
    // list from the same seed.
    if (all.size() != count) {
        std::mt19937 random(7);
        std::uniform_int_distribution<int> numbers(1, 4);
        std::uniform_int_distribution<int> values(-20, 200);
        all.clear();
        all.reserve(count);
        for (int i = 0; i < count; ++i) {
            QString text;
            for (int n = numbers(random); n > 0; --n) {
                text += QString::number(values(random));
                // n counts down, so the space follows every number but the last: three numbers
                // give "12 -5 80", with no trailing blank.
                if (n > 1)
                    text += QLatin1Char(' ');
            }
            all.append(text);
        }
    }
    return all;
}

QMargins plainRead(const QString &text)
{
    const QStringList parts = text.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    int v[4] = {};
    // This must come before the loop below, which would otherwise write past the four slots of v.
    if (parts.size() > 4)
        return QMargins();
    for (int i = 0; i < parts.size(); ++i)
        v[i] = parts.at(i).toInt();
    // QMargins takes left, top, right, bottom, while the text runs top, right, bottom, left. "1 2
    // 3 4" gives left 4, top 1, right 2, bottom 3; "5 9" gives 9 at the sides and 5 above and
    // below. Empty text gives zero margins.
    switch (parts.size()) {
    case 1: return QMargins(v[0], v[0], v[0], v[0]);
    case 2: return QMargins(v[1], v[0], v[1], v[0]);
    case 3: return QMargins(v[1], v[0], v[1], v[2]);
    case 4: return QMargins(v[3], v[0], v[1], v[2]);
    default: return QMargins();
    }
}

template<typename Read>
void readAll(benchmark::State &state, Read read)
{
    // Fetched before the loop, so generating the texts is not timed.
    const QVector<QString> &all = texts();
    for (auto _ : state) {
        for (const QString &text : all) {
            const QMargins m = read(text);
            benchmark::DoNotOptimize(m);
        }
    }
}

void ours(benchmark::State &state)
{
    // Every text is compared before the timed loop starts, and the first mismatch ends the run.
    if (KestBench::smoke()) {
        for (const QString &text : texts()) {
            if (!KestBench::check(state, Util::strToMargins(text) == plainRead(text), "readers disagree"))
                return;
        }
    }
    readAll(state, [](const QString &text) { return Util::strToMargins(text); });
}

void baseline(benchmark::State &state)
{
    readAll(state, plainRead);
}

} // namespace

KEST_BENCH_CASE(margins, {"7", "margin codec: read 1,000,000 texts of one to four numbers",
                          "`simplified`, `split`, `toInt`", 0.5, KestBench::Painting::None, ours, baseline});
