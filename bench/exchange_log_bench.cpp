// What the exchange log costs per exchange: SerialLink::exchange against a port that answers at
// once (no line, no latency), recording into the log, with the log held (nothing recorded), and
// also writing every entry to a file (--log). The difference is the log's share of an exchange;
// a real exchange takes at least the adapter's latency (1 ms) plus the line time.
//
//   build/bin/exchange_log_bench
#include "BenchSim.h"
#include "link/SerialLink.h"

#include <QTemporaryDir>

#include <algorithm>
#include <cstring>

namespace
{

using namespace vireo;

// Answers every command at once with a value list as long as a read of an axis record.
class AnsweringPort : public SerialPort
{
public:
    bool open(const std::string &, std::uint32_t) override { return open_ = true; }
    void close() override { open_ = false; }
    bool isOpen() const override { return open_; }
    bool write(const std::uint8_t *, std::size_t) override
    {
        pending_ = Reply;
        return true;
    }
    std::size_t readSome(std::uint8_t *dst, std::size_t max, std::uint32_t) override
    {
        const std::size_t n = std::min(max, pending_.size());
        std::memcpy(dst, pending_.data(), n);
        pending_.erase(0, n);
        return n;
    }
    void discardInput() override { pending_.clear(); }

    static constexpr std::string_view Reply =
        "003C 0028 0014 0014 001E 0001 0000 0000 00D9 00B0 011E\r\nOK\r\n";

private:
    bool open_ = false;
    std::string pending_;
};

enum class Logging { Held, Memory, File };

void Exchange(benchmark::State &state)
{
    const auto logging = static_cast<Logging>(state.range(0));
    AnsweringPort port;
    SerialLink link(port);
    link.portName = "bench";
    (void)link.openPort();
    QTemporaryDir dir;
    if (logging == Logging::File &&
        !link.log().writeTo((dir.path() + "/exchanges.log").toStdString(), "bench"))
        state.SkipWithError("cannot write the log file");
    std::optional<ExchangeLog::Hold> held;
    if (logging == Logging::Held)
        held.emplace(link.log());
    for (auto _ : state)
        benchmark::DoNotOptimize(link.exchange("RROM A 0\r\n", AnsweringPort::Reply.size(), 5000));
}

} // namespace

BENCHMARK(Exchange)->ArgName("held0_memory1_file2")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    return vireo::bench::runBenchmarks(argc, argv);
}
