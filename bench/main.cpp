#include "kestbench.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QStringList>
#include <QSysInfo>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

bool smokeRun = false;

std::vector<KestBench::Case> &cases()
{
    static std::vector<KestBench::Case> all;
    return all;
}

// "3a" < "3b" < "10": number first, then the suffix.
bool idLess(const KestBench::Case &a, const KestBench::Case &b)
{
    const int na = std::atoi(a.id);
    const int nb = std::atoi(b.id);
    return na != nb ? na < nb : std::string(a.id) < std::string(b.id);
}

// Keeps the median of each benchmark (or its only run in the smoke run) beside the
// console output, and notes any benchmark that failed its own check.
class Collector : public benchmark::ConsoleReporter
{
public:
    bool ReportContext(const Context &context) override
    {
        cpuCount = context.cpu_info.num_cpus;
        return ConsoleReporter::ReportContext(context);
    }

    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            const std::string &name = run.run_name.function_name;
            if (run.error_occurred) {
                failed.push_back(name + ": " + run.error_message);
                continue;
            }
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            if (median || single)
                seconds[name] = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            repetitions = std::max(repetitions, int(run.repetitions));
        }
    }

    std::map<std::string, double> seconds;
    std::vector<std::string> failed;
    int cpuCount = 0;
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

QString paintingText(KestBench::Painting painting)
{
    switch (painting) {
    case KestBench::Painting::Render: return QStringLiteral("`QWidget::render` into a `QImage`");
    case KestBench::Painting::PaintEvents: return QStringLiteral("real paint events (offscreen)");
    case KestBench::Painting::None: break;
    }
    return QStringLiteral("no widget");
}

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

struct Row {
    const KestBench::Case *c;
    double ours;
    double baseline;
    double ratio() const { return baseline > 0 ? ours / baseline : 0; }
    bool met() const { return ratio() <= c->target; }
};

std::vector<Row> collectRows(const Collector &collector)
{
    std::vector<Row> rows;
    for (const KestBench::Case &c : cases()) {
        const auto ours = collector.seconds.find(std::string(c.id) + "/ours");
        const auto base = collector.seconds.find(std::string(c.id) + "/baseline");
        if (ours != collector.seconds.end() && base != collector.seconds.end())
            rows.push_back({&c, ours->second, base->second});
    }
    return rows;
}

void printSummary(const std::vector<Row> &rows)
{
    if (smokeRun)
        std::printf("\nsmoke run: tiny sizes, one iteration each; the times mean nothing");
    std::printf("\n%-6s %12s %12s %8s %8s  %s\n", "case", "ours", "baseline", "ratio", "target", "met");
    for (const Row &r : rows) {
        std::printf("%-6s %12s %12s %8.3f %8.2f  %s\n", r.c->id, qPrintable(formatTime(r.ours)),
                    qPrintable(formatTime(r.baseline)), r.ratio(), r.c->target, r.met() ? "yes" : "NO");
    }
}

bool writeMarkdown(const QString &path, const std::vector<Row> &rows, const Collector &collector)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    QTextStream out(&file);
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    out.setCodec("UTF-8"); // Qt 6 streams write UTF-8 already
#endif
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    const char *const run = "`./kest bench` (Release build, `cmake --build build-bench --target bench-run`)";
#else
    const char *const run = "`./kest bench6` (Release build, `cmake --build build-bench-qt6 --target bench-run`)";
#endif
    out << "# Benchmarks\n\n"
        << "One real run of " << run << ".\n"
        << "Each time is the median of " << collector.repetitions
        << " repetitions; ours and the baseline run in the same process, their repetitions interleaved.\n"
        << "Ratio = ours / baseline, lower is better; a case meets its target when the ratio does not exceed it.\n\n"
        << "- CPU: " << cpuModel() << " (" << collector.cpuCount << " logical CPUs)\n"
        << "- Qt: " << qVersion() << "\n"
        << "- Compiler: " << compiler() << "\n"
        << "- Peers: " << KEST_BENCH_PEERS << "\n"
        << "- Date: " << QDateTime::currentDateTimeUtc().toString(Qt::ISODate) << "\n\n"
        << "| case | measured | ours | baseline | baseline time | ours / baseline | target | met | widgets measured through |\n"
        << "|---|---|---|---|---|---|---|---|---|\n";
    for (const Row &r : rows) {
        out << "| " << r.c->id << " | " << QString::fromUtf8(r.c->title) << " | " << formatTime(r.ours) << " | " << QString::fromUtf8(r.c->baseline)
            << " | " << formatTime(r.baseline) << " | " << QString::number(r.ratio(), 'f', 3) << QStringLiteral(" | ≤ ")
            << QString::number(r.c->target, 'f', 2) << " | " << (r.met() ? "yes" : "**no**") << " | "
            << paintingText(r.c->painting) << " |\n";
    }
    return out.status() == QTextStream::Ok;
}

} // namespace

namespace KestBench {

bool addCase(const Case &c)
{
    cases().push_back(c);
    return true;
}

bool smoke()
{
    return smokeRun;
}

int size(int full, int tiny)
{
    return smokeRun ? tiny : full;
}

bool check(benchmark::State &state, bool condition, const char *what)
{
    if (!condition)
        state.SkipWithError(what);
    return condition;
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
    static char repetitionsFlag[] = "--benchmark_repetitions=10";
    static char interleaveFlag[] = "--benchmark_enable_random_interleaving=true";
    args.push_back(repetitionsFlag);
    args.push_back(interleaveFlag);
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--smoke")
            smokeRun = true;
        else if (arg.rfind("--markdown=", 0) == 0)
            markdown = QString::fromLocal8Bit(argv[i] + 11);
        else
            args.push_back(argv[i]);
    }
    int benchArgc = int(args.size());
    args.push_back(nullptr);

    int qtArgc = 1;
    QApplication app(qtArgc, argv);

    benchmark::Initialize(&benchArgc, args.data());
    if (benchmark::ReportUnrecognizedArguments(benchArgc, args.data()))
        return 2;

    std::sort(cases().begin(), cases().end(), idLess);
    for (const KestBench::Case &c : cases()) {
        for (const auto &[suffix, body] : {std::pair{"/ours", c.ours}, std::pair{"/baseline", c.baselineBody}}) {
            benchmark::internal::Benchmark *b = benchmark::RegisterBenchmark((c.id + std::string(suffix)).c_str(), body);
            b->UseRealTime()->Unit(benchmark::kMillisecond)->ReportAggregatesOnly(true);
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
