// What vireo-cli monitor costs the machine while it waits for the unit's next status: CPU time
// per minute of monitoring, as the system accounts it to the process.
//
//   build/bin/cli_monitor_bench                                   (both lengths)
//   build/bin/cli_monitor_bench --benchmark_filter='/ticks:120'   (one minute)
//
// CliMonitorCpu: vireo-cli monitor --count N as a child process against kalm07-sim (a Kind2 unit
// with firmware " 0.5.0", wire timing, 1 ms adapter latency), and the same with --count 1; the
// difference of the two runs is N - 1 ticks of monitoring without the connection. Counters:
// cpu_s_per_min (user + system seconds per minute of monitoring), core_percent (the same as a
// share of one core), run_core_percent (the whole longer run, connection included), wall_s.
#include "BenchSim.h"

#include <sys/resource.h>
#include <sys/wait.h>

#include <fcntl.h>

namespace
{

using namespace vireo;

struct ChildRun {
    double cpuS = -1; // user + system
    double wallS = 0;
    int status = -1;
};

double seconds(const timeval &t)
{
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

// vireo-cli with args, its output thrown away, the simulator's ports given.
ChildRun runCli(const std::string &extraPorts, const std::vector<std::string> &args)
{
    const std::string exe = test::executableDir() + "/vireo-cli";
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_RDWR);
        dup2(null, STDIN_FILENO);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        setenv("VIREO_EXTRA_PORTS", extraPorts.c_str(), 1);
        std::vector<char *> argv{const_cast<char *>(exe.c_str())};
        std::vector<std::string> copy = args;
        for (std::string &a : copy)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(exe.c_str(), argv.data());
        _exit(127);
    }
    ChildRun run;
    int status = 0;
    rusage usage{};
    if (pid < 0 || wait4(pid, &status, 0, &usage) != pid)
        return run;
    run.wallS = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.cpuS = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

void CliMonitorCpu(benchmark::State &state)
{
    const auto ticks = std::to_string(state.range(0));
    bench::SimProcess sim(bench::wireTimedKind2(" 0.5.0", 1));
    for (auto _ : state) {
        const ChildRun once = runCli(sim.extraPorts(), {"monitor", "--count", "1"});
        const ChildRun run = runCli(sim.extraPorts(), {"monitor", "--count", ticks});
        if (once.status != 0 || run.status != 0) {
            state.SkipWithError("vireo-cli monitor failed against kalm07-sim");
            return;
        }
        state.SetIterationTime(run.wallS);
        const double cpu = run.cpuS - once.cpuS;
        const double wall = run.wallS - once.wallS;
        state.counters["cpu_s_per_min"] = wall > 0 ? cpu / wall * 60 : 0;
        state.counters["core_percent"] = wall > 0 ? cpu / wall * 100 : 0;
        state.counters["run_core_percent"] = run.cpuS / run.wallS * 100;
        state.counters["wall_s"] = run.wallS;
    }
}

} // namespace

BENCHMARK(CliMonitorCpu)
    ->ArgName("ticks")
    ->Arg(20)
    ->Arg(120)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

int main(int argc, char **argv)
{
    return vireo::bench::runBenchmarks(argc, argv);
}
