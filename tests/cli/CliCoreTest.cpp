// The command core of vireo-cli without Qt: the simulated unit on a simulated bus in virtual
// time, the shipped language files decoded here, the terminal scripted.
#include "app/ProgramVersion.h"
#include "app/SupportReport.h"
#include "cli/Cli.h"
#include "cli/CliSession.h"
#include "firmware/FirmwareTransfer.h"

#include "SimulatedPort.h"
#include "UnitSimulator.h"
#include "seams/VirtualClock.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace vireo
{
namespace
{

struct Cli {
    VirtualClock clock;
    SimulatedBus bus{clock};
    UnitSimulator unit;
    std::ostringstream out, err;
    std::vector<std::string> answers;
    bool terminal = false;
    UserFolders folders; // none: no backup is kept
    std::string home;

    Cli() { bus.addPort(test::adapterPortName(0), SimulatedBus::ftdiBusId("A50285BI"), &unit); }

    int run(const std::vector<std::string> &args)
    {
        out.str({});
        err.str({});
        CliPlatform platform{bus.port(),
                             bus,
                             clock,
                             [](const std::string &) { return std::string(); },
                             test::decodeShiftJisFile,
                             test::executableDir(),
                             out,
                             err,
                             {}};
        platform.folders = folders;
        platform.home = home;
        if (terminal)
            platform.readAnswer = [this]() -> std::optional<std::string> {
                if (answers.empty())
                    return std::nullopt;
                std::string a = answers.front();
                answers.erase(answers.begin());
                return a;
            };
        return runCli(args, platform);
    }

    bool sent(std::string_view prefix) const
    {
        for (const TranscriptEntry &e : unit.transcript())
            if (e.name.rfind(prefix, 0) == 0)
                return true;
        return false;
    }
};

// The confirmation of a write: --yes, a typed answer, or declined without a terminal; only a
// yes sends anything.
TEST(CliCore, WriteConfirmation)
{
    const std::filesystem::path tmpl = test::makeScratchFolder("vireo-cli-core");
    const std::string file = (tmpl / "unit.gdt").string();

    struct Case {
        const char *what;
        bool terminal;
        std::vector<std::string> answers;
        bool yes;
        int status;
        bool writes;
        const char *err;
    };
    const Case cases[] = {
        {"no terminal", false, {}, false, ExitFailed, false, "Not confirmed: nothing was sent"},
        {"answered no", true, {"n"}, false, ExitFailed, false, "Go on? [y/N]"},
        {"answered yes", true, {"y"}, false, ExitOk, true, "Read back: the unit holds the values written."},
        {"--yes", false, {}, true, ExitOk, true, "Read back: the unit holds the values written."},
    };
    for (const Case &c : cases) {
        Cli cli;
        cli.folders.backups = tmpl / "backups"; // the backups of this test stay in its folder
        ASSERT_EQ(cli.run({"read", "-o", file}), ExitOk) << cli.err.str();
        cli.unit.clearTranscript();
        cli.terminal = c.terminal;
        cli.answers = c.answers;
        std::vector<std::string> args = {"write", file};
        if (c.yes)
            args.push_back("--yes");
        EXPECT_EQ(cli.run(args), c.status) << c.what << "\n" << cli.err.str();
        EXPECT_EQ(cli.sent("WROM"), c.writes) << c.what;
        EXPECT_NE(cli.err.str().find(c.err), std::string::npos) << c.what << "\n" << cli.err.str();
    }
    std::filesystem::remove_all(tmpl);
}

// The report after a connection that met a fault: every section, the fault in the exchange log
// and the box it caused, the backups by name, and the home folder nowhere but as "~".
TEST(CliCore, ReportHoldsEverySectionAndNotTheHomeFolder)
{
    const std::filesystem::path home = test::makeScratchFolder("vireo-report-home");
    Cli cli;
    cli.home = home.string();
    cli.folders.backups = home / ".local" / "share" / "vireo" / "backups";
    std::filesystem::create_directories(*cli.folders.backups);
    std::ofstream(*cli.folders.backups / "backup_20261201_1200_kind2_0.5.0.gdt") << "words";
    cli.bus.addPort((home / "sim-tty").string(), SimulatedBus::ftdiBusId("SIM1"));
    cli.unit.addFault("RROM E 1:silence");
    const std::string file = (home / "report.txt").string();

    ASSERT_EQ(cli.run({"report", "-o", file}), ExitOk) << cli.err.str();
    std::ifstream in(file);
    const std::string report{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};

    CliTexts texts;
    texts.load(
        *test::decodeShiftJisFile(std::filesystem::path(test::executableDir()) / "lang/en/language.dat"));
    for (std::string_view key : ReportSections)
        EXPECT_NE(report.find("== " + texts.text(key) + " =="), std::string::npos) << key;
    for (const std::string &part :
         {std::string("VIREO ") + std::string(ProgramVersion),
          std::string("RROM E 1\\r\\n -> (nothing)  !! TIME-OUT"), std::string("CPSReadErrorMessage"),
          std::string("~/.local/share/vireo/backups"), std::string("backup_20261201_1200_kind2_0.5.0.gdt"),
          std::string("~/sim-tty"), std::string("the unit answered here (250000 baud)"),
          texts.text("KALMKind2")})
        EXPECT_NE(report.find(part), std::string::npos) << part << "\n" << report;
    EXPECT_EQ(report.find(home.string()), std::string::npos) << report;
    std::filesystem::remove_all(home);
}

// An adapter whose driver holds every reply for its latency timer (Windows' FTDI driver keeps
// 16 ms unless lowered) makes an update several times slower: the confirmation says how long it
// will take and how to lower it; at 1 or 2 ms, or where the driver keeps no timer, it says nothing.
TEST(CliCore, UpdateConfirmationNamesASlowLatencyTimer)
{
    const std::string image =
        (std::filesystem::path(test::executableDir()) / "firmware" / "KALM07_Kind2_0.5.0.dat").string();
    struct Case {
        std::optional<unsigned> latency;
        const char *says; // nullptr: no latency note
    };
    const Case cases[] = {
        {std::nullopt, nullptr},
        {2u, nullptr},
        {16u, "latency timer is set to 16 ms: writing will take about "},
    };
    for (const Case &c : cases) {
        Cli cli;
        cli.bus.port().latencyTimer = c.latency;
        EXPECT_EQ(cli.run({"--lang", "en", "update", image}), ExitFailed); // not confirmed
        EXPECT_FALSE(cli.sent("UPDATE"));
        const std::string err = cli.err.str();
        if (c.says)
            EXPECT_NE(err.find(c.says), std::string::npos) << err;
        else
            EXPECT_EQ(err.find("latency timer"), std::string::npos) << err;
    }
}

// The estimate behind it: three replies a block, each held for the latency, plus line time.
TEST(CliCore, TransferTimeEstimate)
{
    EXPECT_EQ(estimatedTransferSeconds(0, 250000, 16), 0u);
    EXPECT_EQ(estimatedTransferSeconds(1504, 250000, 16), 80u); // measured: about 80 s
    EXPECT_EQ(estimatedTransferSeconds(1504, 250000, 1), 13u);  // measured: about 14 s
}

TEST(CliCore, MessagesInTheChosenLanguage)
{
    Cli cli;
    EXPECT_EQ(cli.run({"--lang", "ja", "frobnicate"}), ExitUsage);
    EXPECT_EQ(cli.err.str(), "vireo-cli: frobnicate というコマンドはありません。vireo-cli --help "
                             "でコマンドの一覧を見られます。\n");
    EXPECT_EQ(cli.run({"--lang", "ja", "info"}), ExitOk);
    EXPECT_NE(cli.out.str().find("ユニットの種類: KALM07 タイプ2\n"), std::string::npos) << cli.out.str();
}

TEST(CliCore, ProgressLine)
{
    CliTexts texts;
    texts.load(u"CliUpdateProgressLine,block %1/%2  %3%  %4 blocks/s  %5 s left\r\n");
    EXPECT_EQ(transferProgressLine(texts, 50, 100, 200, 4000), "block 100/200  50%  25.0 blocks/s  4 s left");
    EXPECT_EQ(transferProgressLine(texts, 0, 0, 200, 0), "block 0/200  0%  0.0 blocks/s  0 s left");
}

} // namespace
} // namespace vireo
