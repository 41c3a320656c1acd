// The command core of vireo-cli without Qt: the simulated unit on a simulated bus in virtual
// time, the shipped language files decoded here, the terminal scripted.
#include "app/ProgramVersion.h"
#include "app/SupportReport.h"
#include "cli/Cli.h"
#include "cli/CliSession.h"
#include "common/Text.h"
#include "files/FileNames.h"
#include "firmware/FirmwarePacker.h"
#include "firmware/FirmwareTransfer.h"

#include "SimulatedPort.h"
#include "UnitSimulator.h"
#include "files/FileTestSupport.h"
#include "seams/VirtualClock.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>

#include <unistd.h>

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
    UserFolders folders; // backups into a scratch folder of this run
    std::string home;
    std::vector<std::string> wantedLanguages; // the system's; none: English

    Cli()
    {
        bus.addPort(test::adapterPortName(0), SimulatedBus::ftdiBusId("A50285BI"), &unit);
        static int n = 0;
        scratch = std::filesystem::temp_directory_path() /
                  ("vireo-cli-core-" + std::to_string(::getpid()) + "-" + std::to_string(++n));
        folders.backups = scratch / "backups";
    }
    ~Cli() { std::filesystem::remove_all(scratch); }
    std::filesystem::path scratch;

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
        platform.wantedLanguages = wantedLanguages;
        platform.version = "9.9.9";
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

    // The commands the unit heard that begin with prefix, each as sent.
    std::vector<std::string> commands(std::string_view prefix) const
    {
        std::vector<std::string> out;
        for (const TranscriptEntry &e : unit.transcript())
            if (e.name.rfind(prefix, 0) == 0)
                out.emplace_back(e.command.begin(), e.command.end());
        return out;
    }
};

// The invocations a script makes, each on a fresh unit: exit status, what stdout holds, what
// stderr says, and what the unit stores afterwards (nothing but the values named may change).
TEST(CliCore, Invocations)
{
    const std::string monitorLine =
        R"({"ms":%1,"known":true,"AIL":{"mode":"MODE0","volume":50,"tx":80,"total":40,"low":20,"high":80},)"
        R"("ELE":{"mode":"MODE0","volume":50,"tx":80,"total":40,"low":20,"high":80},)"
        R"("RUD":{"mode":"MODE0","volume":50,"tx":80,"total":40,"low":20,"high":80}})"
        "\n";
    const auto at = [&](const char *ms) { return fillIn(monitorLine, {ms}); };
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string out;                                     // stdout, exactly
        std::string err;                                     // contained in stderr
        std::function<void(UnitStore &)> stored = nullptr;   // what the unit then stores; unset: as before
        std::vector<std::string> wrom = {};                  // WROM commands, in order; empty: none
        std::function<void(UnitSimulator &)> unit = nullptr; // the unit before the run
    };
    const std::string review = "These values of the unit will change:\n";
    const std::vector<Case> cases = {
        {{"--version"}, ExitOk, "vireo-cli 9.9.9\n", ""},
        {{"set", "AIL.MODE0.Q=1"}, ExitUsage, "", "vireo-cli: there is no value named AIL.MODE0.Q."},
        {{"set", "AIL.MODE0.P"}, ExitUsage, "", "there is no value named AIL.MODE0.P."},
        {{"set", "AIL.MODE0.P=5001", "--yes"},
         ExitUsage,
         "",
         "vireo-cli: AIL.MODE0.P cannot be set to 5001. It takes a whole number from 0 to 5000"},
        {{"set", "DeadBand=4us", "--yes"},
         ExitUsage,
         "",
         "vireo-cli: DeadBand cannot be set to 4us. It takes None, 1us, 2us, 3us"},
        {{"set", "RudGainCh=AUX4", "--yes"}, ExitUsage, "", "This channel is used for the condition switch."},
        {{"set", "AIL.MODE0.P=75", "--yes"},
         ExitOk,
         review + "  Aileron, MODE0, P gain: 60 -> 75\n",
         "Written and verified: read back from the unit, every value is as written.",
         [](UnitStore &s) { s.axes[0][0][0] = 75; },
         {"WROM A 0 004B 0028 0014 0014 001E 0001 0000 0000 00D9 00B0 011E\r\n",
          "WROM A 1 0046 002D 0019 0019 001E 0001 0000 0000 00D9 00B0 011E\r\n",
          "WROM A 2 0050 0032 001E 001E 001E 0001 0000 0000 00D9 00B0 011E\r\n",
          "WROM E 0 0041 0028 0014 0014 001E 0001 0000 0000 00D9 00B0 011E\r\n",
          "WROM E 1 004B 002D 0019 0019 001E 0001 0000 0000 00D9 00B0 011E\r\n",
          "WROM E 2 0055 0032 001E 001E 001E 0001 0000 0000 00D9 00B0 011E\r\n",
          "WROM R 0 00C8 0078 0000 012C 0012 0002 0000 0000 0146 00B0 011E\r\n",
          "WROM R 1 00DC 0082 0000 0140 0012 0002 0000 0000 0146 00B0 011E\r\n",
          "WROM R 2 00F0 008C 0000 0154 0012 0002 0000 0000 0146 00B0 011E\r\n",
          "WROM C 1 0003 0000 0001 0000 00FA 0000 0005 0007 0008 0000 0000 0000 0000 0009 0000\r\n"}},
        {{"set", "deadband=2 µs", "ERing=off", "RudNeutral=760us", "--yes"},
         ExitOk,
         review + "  Dead band width: 1us -> 2us\n  E-RING, Use: on -> off\n  Rudder servo, Neutral: 1500 us "
                  "-> 760 us\n",
         "",
         [](UnitStore &s) {
             s.common[0] = 6;  // the 2 us code of this kind
             s.common[5] = 1;  // E-ring off
             s.common[10] = 1; // 760 us
         }},
        {{"set", "AIL.MODE0.P=60", "--yes"},
         ExitOk,
         "Nothing differs from what the unit holds.\n",
         "so nothing was sent to the unit."},
        {{"set", "AIL.MODE0.P=75", "--dry-run"},
         ExitOk,
         review + "  Aileron, MODE0, P gain: 60 -> 75\n",
         "Dry run: nothing was sent to the unit."},
        // A word the conversions would not give back as read (HLD is stored in steps of 4).
        {{"set", "AIL.MODE0.P=75", "--yes"},
         ExitFailed,
         "",
         "The unit holds values in Elevator MODE1 that this program cannot write back exactly",
         nullptr,
         {},
         [](UnitSimulator &u) { u.store().axes[1][1][4] = 31; }},
        {{"--json", "monitor", "--count", "2"}, ExitOk, at("0") + at("500"), ""},
        {{"--json", "monitor", "--count", "1"}, ExitOk, at("0"), ""},
        // The window's message names CONNECT; the terminal names the command to run.
        {{"monitor", "--count", "3"},
         ExitFailed,
         "",
         "The unit no longer answers, so the connection was closed. Check the USB cable and the power of the "
         "unit, "
         "then run vireo-cli info again.",
         nullptr,
         {},
         [](UnitSimulator &u) { u.addFault("GINFO:disconnect"); }},
    };
    for (const Case &c : cases) {
        Cli cli;
        if (c.unit)
            c.unit(cli.unit);
        UnitStore expected = cli.unit.store();
        if (c.stored)
            c.stored(expected);
        std::string what;
        for (const std::string &a : c.args)
            what += a + " ";
        EXPECT_EQ(cli.run(c.args), c.status) << what << "\n" << cli.err.str();
        EXPECT_EQ(cli.out.str(), c.out) << what;
        EXPECT_NE(cli.err.str().find(c.err), std::string::npos) << what << "\n" << cli.err.str();
        EXPECT_EQ(cli.unit.store(), expected) << what;
        const std::vector<std::string> wrom = cli.commands("WROM");
        if (c.stored && c.wrom.empty())
            EXPECT_FALSE(wrom.empty()) << what;
        else
            EXPECT_EQ(wrom, c.wrom) << what;
    }
}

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
        {"answered yes",
         true,
         {"y"},
         false,
         ExitOk,
         true,
         "Written and verified: read back from the unit, every value is as written."},
        {"--yes",
         false,
         {},
         true,
         ExitOk,
         true,
         "Written and verified: read back from the unit, every value is as written."},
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
    const std::string report = [&] { // closed again before the folder is removed (Windows)
        std::ifstream in(file);
        return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }();

    CliTexts texts;
    texts.load(
        *test::decodeShiftJisFile(std::filesystem::path(test::executableDir()) / "lang/en/language.dat"));
    for (std::string_view key : ReportSections)
        EXPECT_NE(report.find("== " + texts.text(key) + " =="), std::string::npos) << key;
    for (const std::string &part :
         {std::string("VIREO ") + std::string(ProgramVersion),
          std::string("RROM E 1\\r\\n -> (nothing)  !! TIME-OUT"), std::string("CPSReadErrorMessage"),
          // The folders as the system writes them ('\\' on Windows), the home folder as "~".
          (std::filesystem::path("~") / ".local" / "share" / "vireo" / "backups").string(),
          std::string("backup_20261201_1200_kind2_0.5.0.gdt"),
          (std::filesystem::path("~") / "sim-tty").string(),
          std::string("the unit answered here (250000 baud)"), texts.text("KALMKind2")})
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

// A write backs up what the unit held; backups lists it, and restore puts it back on the unit as
// write does: afterwards the unit stores exactly what it stored before.
TEST(CliCore, BackupOfAWriteIsListedAndRestoresTheUnit)
{
    Cli cli;
    EXPECT_EQ(cli.run({"--lang", "en", "backups"}), ExitOk);
    EXPECT_NE(cli.err.str().find("There are no backups"), std::string::npos) << cli.err.str();
    const UnitStore before = cli.unit.store();
    ASSERT_EQ(cli.run({"--lang", "en", "set", "AIL.MODE0.P=75", "--yes"}), ExitOk) << cli.err.str();
    ASSERT_NE(cli.unit.store(), before);

    ASSERT_EQ(cli.run({"--lang", "en", "backups"}), ExitOk);
    const std::string listed = cli.out.str();
    const auto at = listed.find("backup_");
    ASSERT_NE(at, std::string::npos) << listed;
    EXPECT_NE(listed.find("  WRITE  KALM07 type 2  0.5.0"), std::string::npos) << listed;
    const std::string name = listed.substr(at, listed.find('\n', at) - at);
    EXPECT_TRUE(name.ends_with("_write_kind2_0.5.0.gdt")) << name;

    ASSERT_EQ(cli.run({"--lang", "en", "--json", "backups"}), ExitOk);
    EXPECT_NE(cli.out.str().find("\"before\":\"write\",\"kind\":2,\"firmware\":\"0.5.0\",\"file\":\"" + name),
              std::string::npos)
        << cli.out.str();

    EXPECT_EQ(cli.run({"--lang", "en", "restore", "backup_20000101_0000_kind2_0.5.0.gdt", "--yes"}),
              ExitUsage);
    EXPECT_EQ(cli.run({"--lang", "en", "restore", name, "--yes"}), ExitOk) << cli.err.str();
    EXPECT_NE(cli.out.str().find("Aileron, MODE0, P gain: 75 -> 60"), std::string::npos) << cli.out.str();
    EXPECT_EQ(cli.unit.store(), before);
}

// The question before an update names the firmware in the unit and the file's, and says
// plainly when the file's is older.
TEST(CliCore, UpdateConfirmationComparesTheFirmwares)
{
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "vireo-cli-core-update";
    std::filesystem::create_directories(dir);
    const struct {
        const char *version;
        const char *says;
    } cases[] = {
        {" 0.4.9", "Note: the file's firmware is OLDER than the unit's."},
        {" 0.5.0", "The file holds the same version the unit runs."},
        {" 0.6.0", "Firmware in the file: 0.6.0\n\nThe firmware file"},
    };
    for (const auto &c : cases) {
        FirmwarePackage package;
        package.kind = UnitKind::Kind2;
        package.version = c.version;
        package.flags = FirmwarePackage::onlyBlocksSent({0, LastFirmwareBlock});
        const std::string image = (dir / "image.dat").string();
        ASSERT_TRUE(writeFirmwareFile(image, *packFirmware(package)));
        Cli cli;
        EXPECT_EQ(cli.run({"--lang", "en", "update", image}), ExitFailed); // not confirmed
        EXPECT_FALSE(cli.sent("UPDATE"));
        const std::string err = cli.err.str();
        EXPECT_NE(err.find("Firmware in the unit: 0.5.0\n"), std::string::npos) << err;
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
    }
    std::filesystem::remove_all(dir);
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

// Without --lang, the system's language: Japanese for a Japanese locale, a language the user
// added when the system asks for it (over the Japanese texts it lacks), otherwise English.
TEST(CliCore, MessagesInTheSystemsLanguageUnlessLangIsGiven)
{
    test::ScratchDir data;
    std::filesystem::create_directories(data / "lang/de");
    std::ofstream(data / "lang/de/language.dat") << "CliUnknownCommand,Unbekannter Befehl %1\r\n";
    std::filesystem::create_directories(data / "lang/el"); // a folder without a file is no language
    const std::string english = "vireo-cli: there is no command frobnicate";
    const std::string japanese = "vireo-cli: frobnicate というコマンドはありません。";
    struct Case {
        std::vector<std::string> wanted;
        std::vector<std::string> options;
        bool userFiles;
        int status;
        std::string err; // how stderr begins
    };
    const Case cases[] = {
        {{}, {}, false, ExitUsage, english},
        {{"en_US.UTF-8"}, {}, false, ExitUsage, english},
        {{"ja_JP.UTF-8"}, {}, false, ExitUsage, japanese},
        {{"ja_JP.UTF-8"}, {"--lang", "en"}, false, ExitUsage, english},
        {{"en_US.UTF-8"}, {"--lang", "ja"}, false, ExitUsage, japanese},
        {{"de_DE.UTF-8"}, {}, false, ExitUsage, english},
        {{"de_DE.UTF-8"}, {}, true, ExitUsage, "Unbekannter Befehl frobnicate"},
        {{}, {"--lang", "de"}, true, ExitUsage, "Unbekannter Befehl frobnicate"},
        {{},
         {"--lang", "el"},
         true,
         ExitUsage,
         "vireo-cli: --lang takes ja or en, or a language you added: de\n"},
        {{}, {"--lang", "de"}, false, ExitUsage, "vireo-cli: --lang takes ja or en\n"},
    };
    for (const Case &c : cases) {
        Cli cli;
        cli.wantedLanguages = c.wanted;
        if (c.userFiles)
            cli.folders.languages = data / "lang";
        std::vector<std::string> args = c.options;
        args.push_back("frobnicate");
        EXPECT_EQ(cli.run(args), c.status) << c.err;
        EXPECT_EQ(cli.err.str().rfind(c.err, 0), 0u) << cli.err.str();
    }
    // A language the user added keeps the Japanese texts it lacks.
    Cli cli;
    cli.folders.languages = data / "lang";
    EXPECT_EQ(cli.run({"--lang", "de", "help"}), ExitOk);
    EXPECT_EQ(cli.out.str().rfind("使い方: vireo-cli", 0), 0u) << cli.out.str();
}

TEST(CliCore, ProgressLine)
{
    CliTexts texts;
    texts.load(u"CliUpdateProgressLine,block %1/%2  %3%  %4 blocks/s  %5 s left\r\n");
    EXPECT_EQ(transferProgressLine(texts, 100, 200, 4000), "block 100/200  50%  25.0 blocks/s  4 s left");
    EXPECT_EQ(transferProgressLine(texts, 0, 200, 0), "block 0/200  0%  0.0 blocks/s  0 s left");
}

} // namespace
} // namespace vireo
