/*
 * Turns the cases registered before main() into pairs of benchmarks named id/ours and id/baseline,
 * runs them and compares the two sides. The collector picks one time per name out of what the
 * library reports, collectRows() joins the names back into pairs, and the rows feed the console
 * summary and, on request, a Markdown report. The case list and the smoke flag are shared state:
 * static initialisers fill the list, while main() sets the flag and sorts the list before any body
 * runs. Rows and growth families hold pointers, into the case list and the row vector, so neither
 * may change once they are built.
 */
#include "kestbench.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QStringList>
#include <QSysInfo>
#include <QTextStream>

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace {

bool smokeRun = false;

// A function-local static, built on first use: addCase() is called from static initialisers in
// other source files, which may run before this file's own globals exist.
std::vector<KestBench::Case> &cases()
{
    static std::vector<KestBench::Case> all;
    return all;
}

// "3a" < "3b" < "3b-900" < "3b-1000" < "10": number first, then the suffix, then the size
// after a dash.
bool idLess(const KestBench::Case &a, const KestBench::Case &b)
{
    // The three-part key for "3b-900" is (3, "3b", 900) and for "10" it is (10, "10", -1).
    // Comparing the ids as plain text would put "10" before "3a" and "3b-1000" before "3b-900".
    // The -1 puts an id without a size ahead of the sized ones of its family.
    const auto key = [](const char *id) {
        const std::string text(id);
        const size_t dash = text.rfind('-');
        const std::string family = dash == std::string::npos ? text : text.substr(0, dash);
        const long size = dash == std::string::npos ? -1 : std::atol(text.c_str() + dash + 1);
        return std::make_tuple(std::atoi(id), family, size);
    };
    return key(a.id) < key(b.id);
}

// Keeps the median of each benchmark (or its only run in the smoke run) beside the
// console output, and notes any benchmark that failed its own check.
class Collector : public benchmark::ConsoleReporter
{
public:
    // The base class's result must be passed on, because the library runs no benchmarks when this
    // returns false.
    bool ReportContext(const Context &context) override
    {
        cpuCount = context.cpu_info.num_cpus;
        loadAverage = context.cpu_info.load_avg;
        return ConsoleReporter::ReportContext(context);
    }

    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            // The name as registered, without the suffixes the library adds for options such as
            // real time, so that collectRows() can find it by id and side.
            const std::string &name = run.run_name.function_name;
            if (run.error_occurred) {
                // A failed run leaves no time behind, so its case loses its row and its message
                // ends up in the exit status.
                failed.push_back(name + ": " + run.error_message);
                continue;
            }
            // With several repetitions the median arrives as an aggregate among others such as the
            // mean, which are passed over here. With one repetition there are no aggregates, so
            // the plain iteration run is taken.
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            if (median || single) {
                // The adjusted time is per iteration in the run's own unit, and the multiplier is
                // that unit's count per second: 250 ms / 1000 gives 0.25 s.
                seconds[name] = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
                const auto counter = run.counters.find(KestBench::bytesCounter());
                if (counter != run.counters.end())
                    bytes[name] = counter->second.value;
            }
            repetitions = std::max(repetitions, int(run.repetitions));
        }
    }

    // Both maps are keyed by registered name, such as "4/ours"; bytes has an entry just for runs
    // that reported the counter.
    std::map<std::string, double> seconds;
    std::map<std::string, double> bytes;
    std::vector<std::string> failed;
    int cpuCount = 0;
    std::vector<double> loadAverage;
    int repetitions = 1;
};

QString formatTime(double seconds)
{
    if (seconds < 1e-6)
        return QStringLiteral("%1 ns").arg(seconds * 1e9, 0, 'f', 1);
    if (seconds < 1e-3)
        return QStringLiteral("%1 µs").arg(seconds * 1e6, 0, 'f', 1);
    if (seconds < 1)
        return QStringLiteral("%1 ms").arg(seconds * 1e3, 0, 'f', 2);
    return QStringLiteral("%1 s").arg(seconds, 0, 'f', 3);
}

QString formatBytes(double bytes)
{
    if (bytes < 1024)
        return QStringLiteral("%1 B").arg(bytes, 0, 'f', 0);
    if (bytes < 1024 * 1024)
        return QStringLiteral("%1 KiB").arg(bytes / 1024, 0, 'f', 1);
    return QStringLiteral("%1 MiB").arg(bytes / (1024 * 1024), 0, 'f', 2);
}

// The switch has no default, so a compiler that warns about unhandled enumerators will point here
// when Painting gains one.
QString paintingText(KestBench::Painting painting)
{
    switch (painting) {
    case KestBench::Painting::Render: return QStringLiteral("`QWidget::render` into a `QImage`");
    case KestBench::Painting::PaintEvents: return QStringLiteral("real paint events (offscreen)");
    case KestBench::Painting::None: break;
    }
    return QStringLiteral("no widget");
}

// Takes the first "model name" line, as the file repeats it per logical CPU. Where the file or
// that line is absent, the architecture name stands in.
QString cpuModel()
{
    QFile info(QStringLiteral("/proc/cpuinfo"));
    // /proc files report no size, so read them whole rather than up to atEnd().
    if (info.open(QIODevice::ReadOnly | QIODevice::Text)) {
        const QStringList lines = QString::fromUtf8(info.readAll()).split(QLatin1Char('\n'));
        for (const QString &line : lines) {
            if (line.startsWith(QLatin1String("model name")))
                return line.section(QLatin1Char(':'), 1).trimmed();
        }
    }
    return QSysInfo::currentCpuArchitecture();
}

// The kernel gives the figure in units of 1024 bytes: from "MemTotal: 16384000 kB" the number is
// cut out and multiplied by 1024, which prints as "16000.00 MiB".
QString memoryTotal()
{
    QFile info(QStringLiteral("/proc/meminfo"));
    if (info.open(QIODevice::ReadOnly | QIODevice::Text)) {
        const QStringList lines = QString::fromUtf8(info.readAll()).split(QLatin1Char('\n'));
        for (const QString &line : lines) {
            if (line.startsWith(QLatin1String("MemTotal:")))
                return formatBytes(line.section(QLatin1Char(':'), 1).trimmed().section(QLatin1Char(' '), 0, 0).toDouble() * 1024);
        }
    }
    return QStringLiteral("unknown");
}

QString loadText(const std::vector<double> &load)
{
    QStringList parts;
    for (double value : load)
        parts.append(QString::number(value, 'f', 2));
    return parts.isEmpty() ? QStringLiteral("unknown") : parts.join(QStringLiteral(", "));
}

// Clang defines __GNUC__ too, so it has to be tested first or it would be reported as GCC.
QString compiler()
{
#if defined(__clang__)
    return QStringLiteral("Clang %1").arg(QLatin1String(__clang_version__));
#elif defined(__GNUC__)
    return QStringLiteral("GCC %1.%2.%3").arg(__GNUC__).arg(__GNUC_MINOR__).arg(__GNUC_PATCHLEVEL__);
#else
    return QStringLiteral("unknown");
#endif
}

// One finished pair, in seconds or bytes as the case's measure says. With ours at 3 ms and the
// baseline at 8 ms the ratio is 0.375, which meets a target of 0.5; equality also meets it. A
// floor row counts as met whatever its ratio.
struct Row {
    const KestBench::Case *c;
    double ours;
    double baseline;
    double ratio() const { return baseline > 0 ? ours / baseline : 0; }
    bool met() const { return c->floor || ratio() <= c->target; }
    QString targetText() const { return c->floor ? QStringLiteral("—") : QStringLiteral("≤ %1").arg(c->target, 0, 'f', 2); }
    const char *metText() const { return c->floor ? "floor" : met() ? "yes" : "NO"; }
    QString format(double value) const
    {
        return c->measure == KestBench::Measure::Bytes ? formatBytes(value) : formatTime(value);
    }
};

// A case gets a row when both its sides left a value, so one that failed or was filtered out on
// the command line drops out. Rows follow the order of cases(), which main() has sorted by then.
std::vector<Row> collectRows(const Collector &collector)
{
    std::vector<Row> rows;
    for (const KestBench::Case &c : cases()) {
        const auto &values = c.measure == KestBench::Measure::Bytes ? collector.bytes : collector.seconds;
        const auto ours = values.find(std::string(c.id) + "/ours");
        const auto base = values.find(std::string(c.id) + "/baseline");
        if (ours != values.end() && base != values.end())
            rows.push_back({&c, ours->second, base->second});
    }
    return rows;
}

// A family of rows measured at several sizes, and the exponent k of a least-squares fit
// time ~ size^k for each side.
struct Growth {
    QString family;
    std::vector<const Row *> rows;
    double ours = 0;
    double baseline = 0;
};

// The slope of the least-squares line through (log size, log value), with the member pointer
// choosing the side. Sizes 100, 200, 400 with times 1, 4, 16 give 2. Sizes and values must be
// positive for the logarithms, and at least two sizes must differ or the denominator is zero.
double exponent(const std::vector<const Row *> &rows, double Row::*side)
{
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (const Row *r : rows) {
        const double x = std::log(r->c->size);
        const double y = std::log(r->*side);
        sx += x;
        sy += y;
        sxx += x * x;
        sxy += x * y;
    }
    const double n = double(rows.size());
    return (n * sxy - sx * sy) / (n * sxx - sx * sx);
}

std::vector<Growth> growths(const std::vector<Row> &rows)
{
    std::map<QString, Growth> families;
    for (const Row &r : rows) {
        // Keeps out rows without a size, whose default is 0, and values that have no logarithm.
        if (r.c->size <= 0 || r.ours <= 0 || r.baseline <= 0)
            continue;
        const QString id = QString::fromLatin1(r.c->id);
        // Cuts "4b-2500" to "4b". An id without a dash stays whole, since left() with -1 returns
        // the full string.
        const QString family = id.left(id.lastIndexOf(QLatin1Char('-')));
        families[family].family = family;
        families[family].rows.push_back(&r);
    }
    std::vector<Growth> result;
    for (auto &[family, growth] : families) {
        // Any two points lie exactly on a line, so a fit says something from three sizes up. A
        // filter that drops one of three rows therefore drops the family's growth line as well.
        if (growth.rows.size() < 3)
            continue;
        growth.ours = exponent(growth.rows, &Row::ours);
        growth.baseline = exponent(growth.rows, &Row::baseline);
        result.push_back(growth);
    }
    return result;
}

void printSummary(const std::vector<Row> &rows)
{
    if (smokeRun)
        std::printf("\nsmoke run: tiny sizes, one iteration each; the times mean nothing");
    std::printf("\n%-10s %12s %12s %8s %8s  %s\n", "case", "ours", "baseline", "ratio", "target", "met");
    for (const Row &r : rows) {
        // The qPrintable() pointers refer to temporaries that live until the end of this call, so
        // they can't be stored in variables beforehand.
        std::printf("%-10s %12s %12s %8.3f %8s  %s\n", r.c->id, qPrintable(r.format(r.ours)),
                    qPrintable(r.format(r.baseline)), r.ratio(), qPrintable(r.targetText()), r.metText());
    }
    for (const Growth &g : growths(rows))
        std::printf("growth %-6s ours n^%.2f, baseline n^%.2f\n", qPrintable(g.family), g.ours, g.baseline);
}

bool writeMarkdown(const QString &path, const std::vector<Row> &rows, const Collector &collector)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    QTextStream out(&file);
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    out.setCodec("UTF-8"); // Qt 6 streams write UTF-8 already
    const char *const run = "`./kest bench --update` (Release build in `build-bench/`; a plain `./kest bench` writes\n"
                            "this report to `build-bench/BENCHMARKS.md` and leaves this file alone)";
#else
    const char *const run = "`./kest bench6 --update` (Release build in `build-bench-qt6/`; a plain `./kest bench6` writes\n"
                            "this report to `build-bench-qt6/BENCHMARKS-qt6.md` and leaves this file alone)";
#endif
    // Floor rows are left out of both counts, so "met of targets" speaks of rows that have a
    // target.
    int met = 0;
    int targets = 0;
    for (const Row &r : rows) {
        targets += r.c->floor ? 0 : 1;
        met += !r.c->floor && r.met() ? 1 : 0;
    }
    out << "# Benchmarks\n\n"
        << "One real run of " << run << ".\n"
        << "Each value is the median of " << collector.repetitions
        << " repetitions; ours and the baseline run in the same process, their repetitions interleaved.\n"
        << "Ratio = ours / baseline, lower is better; a case meets its target when the ratio does not exceed it.\n"
        << met << " of " << targets << " rows meet their targets. A row marked floor has no target: it builds its workload\n"
        << "from Qt's own widgets in the shape the row's design requires ours to have, and so shows the least that any\n"
        << "such design costs against the same baseline.\n\n"
        << "- CPU: " << cpuModel() << " (" << collector.cpuCount << " logical CPUs), " << memoryTotal() << " of memory\n"
        << "- System: " << QSysInfo::prettyProductName() << ", kernel " << QSysInfo::kernelVersion() << "\n"
        << "- Qt: " << qVersion() << ", platform `" << QGuiApplication::platformName() << "`\n"
        << "- Compiler: " << compiler()
#ifdef NDEBUG
        << ", optimised (NDEBUG)"
#else
        << ", **not a release build**"
#endif
        << "\n"
        << "- Peers: " << KEST_BENCH_PEERS << "\n"
        << "- Load average at the start (1, 5, 15 minutes): " << loadText(collector.loadAverage)
        << "; other work on the machine skews the ratios of allocation-heavy rows most\n"
        << "- Date: " << QDateTime::currentDateTimeUtc().toString(Qt::ISODate) << "\n\n"
        << "| case | measured | ours | baseline | baseline time | ours / baseline | target | met | widgets measured through |\n"
        << "|---|---|---|---|---|---|---|---|---|\n";
    for (const Row &r : rows) {
        out << "| " << r.c->id << " | " << QString::fromUtf8(r.c->title) << " | " << r.format(r.ours) << " | " << QString::fromUtf8(r.c->baseline)
            << " | " << r.format(r.baseline) << " | " << QString::number(r.ratio(), 'f', 3) << " | " << r.targetText()
            << " | " << (r.c->floor ? "floor" : r.met() ? "yes" : "**no**") << " | "
            << paintingText(r.c->painting) << " |\n";
    }
    const std::vector<Growth> fitted = growths(rows);
    if (!fitted.empty()) {
        out << "\n## Growth\n\n"
            << "Exponent k of a least-squares fit time ~ size^k over the sizes of each family of rows (1 is linear).\n\n"
            << "| rows | sizes | ours | baseline |\n|---|---|---|---|\n";
        for (const Growth &g : fitted) {
            QStringList sizes;
            // Ten significant digits print a size of 1000000 in full, where the default six would
            // give "1e+06".
            for (const Row *r : g.rows)
                sizes.append(QString::number(r->c->size, 'g', 10));
            out << "| " << g.family << "-* | " << sizes.join(QStringLiteral(", ")) << " | " << QString::number(g.ours, 'f', 2)
                << " | " << QString::number(g.baseline, 'f', 2) << " |\n";
        }
    }
    return out.status() == QTextStream::Ok;
}

} // namespace

namespace KestBench {

// The result exists so that KEST_BENCH_CASE can initialise a static with the call. The Case is
// copied but its texts are not, so they must outlive the run, as string literals do.
bool addCase(const Case &c)
{
    cases().push_back(c);
    return true;
}

bool smoke()
{
    return smokeRun;
}

// The answer depends on --smoke, which main() parses after static initialisation, so a case has to
// ask from within its body.
int size(int full, int tiny)
{
    return smokeRun ? tiny : full;
}

// SkipWithError() marks the run as failed but does not leave the body; a caller that must not go
// on has to return when this gives false.
bool check(benchmark::State &state, bool condition, const char *what)
{
    if (!condition)
        state.SkipWithError(what);
    return condition;
}

// glibc counts blocks it maps directly, as it does for large requests, in hblkhd and not in
// uordblks, so both are needed.
double heapBytes()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks) + double(info.hblkhd);
}

} // namespace KestBench

int main(int argc, char **argv)
{
    // Widgets are measured offscreen unless the caller asks for another platform.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    // Our options are taken out; our defaults go first so that the caller's flags win.
    QString markdown;
    std::vector<char *> args{argv[0]};
    // The library takes arguments as char *, hence writable arrays and not string literals.
    static char repetitionsFlag[] = "--benchmark_repetitions=10";
    static char interleaveFlag[] = "--benchmark_enable_random_interleaving=true";
    args.push_back(repetitionsFlag);
    args.push_back(interleaveFlag);
    // --smoke and --markdown= must not reach the library, which would report them as unrecognised
    // and end the program with 2. The 11 skipped below is the length of "--markdown=".
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--smoke")
            smokeRun = true;
        else if (arg.rfind("--markdown=", 0) == 0)
            markdown = QString::fromLocal8Bit(argv[i] + 11);
        else
            args.push_back(argv[i]);
    }
    // Counted before the closing null pointer is added: without caller arguments the count is 3
    // and the vector holds 4 entries.
    int benchArgc = int(args.size());
    args.push_back(nullptr);

    // A count of 1 shows Qt the program name alone. QApplication keeps a reference to this
    // variable, so it must outlive app.
    int qtArgc = 1;
    QApplication app(qtArgc, argv);

    // Removes the flags it knows and lowers benchArgc, so whatever remains is unknown to both
    // parsers.
    benchmark::Initialize(&benchArgc, args.data());
    if (benchmark::ReportUnrecognizedArguments(benchArgc, args.data()))
        return 2;

    std::sort(cases().begin(), cases().end(), idLess);
    for (const KestBench::Case &c : cases()) {
        // These suffixes are half of the key that collectRows() looks up; change them in both
        // places.
        for (const auto &[suffix, body] : {std::pair{"/ours", c.ours}, std::pair{"/baseline", c.baselineBody}}) {
            benchmark::internal::Benchmark *b = benchmark::RegisterBenchmark((c.id + std::string(suffix)).c_str(), body);
            b->UseRealTime()->Unit(benchmark::kMillisecond)->ReportAggregatesOnly(true);
            // Set on the benchmark itself, this overrides the default of ten repetitions, so the
            // collector sees a single run and no median.
            if (smokeRun)
                b->Iterations(1)->Repetitions(1);
        }
    }

    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();

    const std::vector<Row> rows = collectRows(collector);
    printSummary(rows);
    for (const std::string &failure : collector.failed)
        std::fprintf(stderr, "benchmark failed: %s\n", failure.c_str());
    // Leaves before the report is written, so a run with a failed benchmark does not overwrite an
    // existing one. A missed target shows up in the table but does not affect the exit status.
    if (!collector.failed.empty())
        return 1;

    if (!markdown.isEmpty()) {
        if (!writeMarkdown(markdown, rows, collector)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(markdown));
            return 1;
        }
        std::printf("\nwrote %s\n", qPrintable(markdown));
    }
    return 0;
}
