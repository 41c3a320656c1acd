// A full READ (nine axis records and the common block) and a full WRITE of the parameter set
// through QSerialPort against kalm07-sim on a pseudo-terminal with wire timing at 250000 baud,
// next to its floor (see BenchSim.h: wire time, one adapter latency per reply, one bare round
// trip per exchange).
//
//   build/bin/parameter_transfer_bench
//
// The argument is the simulated adapter latency in milliseconds (16: the FTDI driver's
// default; 1: with low latency). Counters per flow (milliseconds): time_ms, floor_ms and its
// parts, ratio = time / floor, bytes. The flows run without a window: dialogs answer Yes,
// progress and display are no-ops.
#include "BenchSim.h"
#include "flows/ParameterFlows.h"
#include "link/SerialLink.h"
#include "params/BlockTransfer.h"
#include "platform/QtSerialPort.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>

namespace
{

using namespace vireo;

// The same rate opens the link and goes into floorOf, so the wire part of the floor is computed
// for the rate the simulator actually times.
constexpr std::uint32_t Baud = 250000;

// Runs each group transfer through the real block-transfer functions on the one shared link. It
// answers every dialog and request Yes and treats every window action as a no-op. Any failed
// transfer or error dialog sets failed.
class HeadlessHost : public ParameterFlowHost
{
public:
    HeadlessHost(SerialLink &link, ParameterSet &work) : link_(link), work_(work) {}

    bool connected() override { return true; }
    bool readGroup(Selector g, ModeSet k) override { return ok(vireo::readGroup(link_, unit_, g, k, work_)); }
    bool writeGroup(Selector g, ModeSet k) override
    {
        return ok(vireo::writeGroup(link_, unit_, g, k, work_));
    }
    ParameterSet &workValues() override { return work_; }
    UnitProfile unitProfile() override { return unit_; }
    // Reported from the link itself, so a flow that checks for a lost unit sees the real state of
    // the pseudo-terminal.
    bool linkLost() override { return link_.lost(); }
    void disconnect() override {}
    std::string text(std::string_view key) override { return std::string(key); }
    // An error dialog still returns Yes so the flow runs on to its end; runFlow checks failed
    // afterwards and skips the benchmark.
    MsgButton showMessage(const FlowDialog &d, const std::string &) override
    {
        if (d.icon == MsgIcon::Error)
            failed = true;
        return Yes;
    }
    void saveParameterFile() override {}
    void setReadWriteEnabled(bool) override {}
    void showProgress() override {}
    void stepProgress(int) override {}
    void closeProgress() override {}
    void processEvents() override { QCoreApplication::processEvents(); }
    void waitWithEvents(int) override {}
    void applyAxisMode() override {}
    void takeUnitCopy() override {}
    void forgetUnitCopy(Selector, ModeSet) override {}
    void showParameters() override {}
    void showDefaults() override {}
    void endOfMainFlow() override {}
    // Returns a copy of the working set, so any comparison the flow makes between unit and working
    // values finds them equal.
    ParameterSet unitValues() override { return work_; }
    MsgButton showRequest(const MessageRequest &) override { return Yes; }
    // Reads the group into found and also collects the raw words the unit sent, for the flow's
    // check after a write.
    bool readBack(Selector g, ModeSet k, ParameterSet &found, std::vector<std::int16_t> &words) override
    {
        return ok(vireo::readGroup(link_, unit_, g, k, found, &words));
    }
    void setUnitCopy(Selector, ModeSet, const ParameterSet &) override {}
    bool writeGroupFrom(Selector g, ModeSet k, ParameterSet &values) override
    {
        return ok(vireo::writeGroup(link_, unit_, g, k, values));
    }
    // Reports success without writing anything, so the write flow never stops for a backup.
    bool backupBeforeWrite(std::string &) override { return true; }

    bool failed = false;

private:
    // Sticky: once any transfer has failed, failed stays true for the rest of the iteration even
    // if later transfers succeed.
    bool ok(bool result)
    {
        failed = failed || !result;
        return result;
    }
    SerialLink &link_;
    ParameterSet &work_;
    // The same firmware string the simulator is started with in runFlow, so the profile and the
    // simulated unit agree.
    UnitProfile unit_{UnitKind::Kind2, " 0.5.0"};
};

void runFlow(benchmark::State &state, const std::function<void(ParameterFlowHost &)> &flow)
{
    // The argument is in milliseconds; 16 gives 0.016 s, which floorOf charges once per reply.
    const double latencyS = static_cast<double>(state.range(0)) / 1000;
    // Measured once before the simulator starts, and charged once per exchange.
    const double roundTrip = bench::bareRoundTripS();
    bench::SimProcess sim(bench::wireTimedKind2(" 0.5.0", state.range(0)));
    bench::SimLink toSim(sim.portPath(), Baud);
    bench::CountingPort &port = toSim.port;
    SerialLink &link = toSim.link;
    if (!link.openPort()) {
        state.SkipWithError("cannot open the simulator's pseudo-terminal");
        return;
    }
    ParameterSet work;
    work.origins.setAll(Origin::Unit); // a write sends only known records
    double measured = 0;
    bench::Floor floor;
    for (auto _ : state) {
        // Counters restart each iteration, so each floor covers only that iteration's traffic. A
        // new host also starts with failed false. The working set is shared by all iterations.
        port.reset();
        HeadlessHost host(link, work);
        const auto start = std::chrono::steady_clock::now();
        flow(host);
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        if (host.failed) {
            state.SkipWithError("a transfer failed");
            return;
        }
        state.SetIterationTime(elapsed.count());
        measured += elapsed.count();
        // Floor parts are summed here and divided by the iteration count after the loop, next to
        // the mean measured time.
        const bench::Floor f = bench::floorOf(port, Baud, latencyS, roundTrip);
        floor.wire += f.wire;
        floor.latency += f.latency;
        floor.roundTrip += f.roundTrip;
        floor.waiting += f.waiting;
        floor.program += f.program;
    }
    link.closePort();
    const auto n = static_cast<double>(state.iterations());
    bench::reportFloor(
        state, measured / n,
        {floor.wire / n, floor.latency / n, floor.roundTrip / n, floor.waiting / n, floor.program / n}, 1000,
        "ms");
    // The port was reset at the start of each iteration, so this is the byte count of the last
    // iteration only, not of all twenty.
    state.counters["bytes"] = static_cast<double>(port.written + port.read);
}

void FullRead(benchmark::State &state)
{
    runFlow(state, [](ParameterFlowHost &h) { runReadFlow(h, false); });
}

void FullWrite(benchmark::State &state)
{
    runFlow(state, [](ParameterFlowHost &h) { runWriteFlow(h); });
}

} // namespace

// Twenty runs per latency; the reported time is the one passed to SetIterationTime, and the
// simulator's setup is outside it.
BENCHMARK(FullRead)
    ->ArgName("latency_ms")
    ->Arg(0)
    ->Arg(1)
    ->Arg(16)
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(FullWrite)
    ->ArgName("latency_ms")
    ->Arg(0)
    ->Arg(1)
    ->Arg(16)
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return vireo::bench::runBenchmarks(argc, argv);
}
