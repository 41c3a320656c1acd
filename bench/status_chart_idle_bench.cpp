// What the connected window costs the processor while it only watches the unit: the real
// window (system ports, Qt clock) connected to kalm07-sim (Kind2 " 0.5.0" with wire timing and
// 1 ms adapter latency, gains moving, flight mode stepping every 10 s), left alone for 20 s.
//
//   QT_QPA_PLATFORM=offscreen build/bin/status_chart_idle_bench
//   xvfb-run -a build/bin/status_chart_idle_bench          (a real X server, as a user has)
//
// WindowIdle/page:N, N = 0 the parameter page, 1 the status page with its chart hidden, 2 the
// status page with the chart. Counters: cpu_pct (user + system time of this process over wall
// time, 100 = one core), ticks (polls in the run), chart_paints (paint events of the chart).
#include "BenchSim.h"
#include "gui/window/LanguageTable.h"
#include "gui/window/TForm1.h"
#include "platform/QtClock.h"
#include "platform/SystemPorts.h"
#include "support/RecordingDialogs.h"
#include "widgets/PageControl.h"
#include "widgets/StripChart.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>

namespace
{

using namespace vireo;

constexpr int IdleMs = 20'000;

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto s = [](const timeval &t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return s(usage.ru_utime) + s(usage.ru_stime);
}

class PaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

void WindowIdle(benchmark::State &state)
{
    std::vector<std::string> args = bench::wireTimedKind2(" 0.5.0", 1);
    args.insert(args.end(), {"--animate", "--mode-step", "10"});
    bench::SimProcess sim(args);
    qputenv("VIREO_EXTRA_PORTS", QByteArray::fromStdString(sim.extraPorts()));
    QtClock clock;
    test::RecordingDialogs dialogs;
    const std::unique_ptr<SerialPort> port = makeSystemSerialPort();
    const std::unique_ptr<PortLister> ports = makeSystemPortLister();
    TForm1 form(Services{clock, dialogs, *port, *ports, QString()});
    form.show();
    auto *chart = form.control<StripChart>(QStringLiteral("GainChart"));
    PaintCounter counter;
    chart->installEventFilter(&counter);
    const auto page = state.range(0);
    form.PageControl1->setCurrentWidget(form.control<QWidget>(page == 0 ? "TabSheet2" : "TabSheet3"));
    chart->setVisible(page == 2);
    form.control<QAbstractButton>("ConnectSpeedButton")->click();
    if (!form.connected()) {
        state.SkipWithError("the window did not connect to kalm07-sim");
        return;
    }
    int ticks = 0;
    QObject::connect(form.Timer2, &QTimer::timeout, [&ticks] { ++ticks; });

    for (auto _ : state) {
        QCoreApplication::processEvents();
        counter.paints = 0;
        ticks = 0;
        const double cpuBefore = cpuSeconds();
        const auto wallBefore = std::chrono::steady_clock::now();
        QTimer::singleShot(IdleMs, [] { QCoreApplication::quit(); });
        QCoreApplication::exec();
        const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - wallBefore;
        const double cpu = cpuSeconds() - cpuBefore;
        state.SetIterationTime(wall.count());
        state.counters["cpu_pct"] = 100 * cpu / wall.count();
        state.counters["ticks"] = ticks;
        state.counters["chart_paints"] = counter.paints;
    }
    if (!form.connected())
        state.SkipWithError("the unit was lost during the run");
}

} // namespace

BENCHMARK(WindowIdle)
    ->ArgName("page")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

int main(int argc, char **argv)
{
    // Settings and backups of the run go to a folder of its own, not the user's.
    const QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());
    QApplication app(argc, argv);
    installFontSubstitutions();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
