// vireo-cli and the window put the same bytes on the wire for the same action: each runs
// against a unit of its own, and the CLI's commands are the window's connection followed by
// the window's action.
#include "cli/Cli.h"
#include "files/ParameterFile.h"
#include "firmware/FirmwarePacker.h"
#include "gui/link/LinkWindowFixture.h"
#include "gui/window/LanguageTable.h"
#include "gui/window/RunFolders.h"
#include "support/SimProcess.h"

#include <QByteArray>
#include <QComboBox>
#include <QFile>
#include <QPushButton>

#include <algorithm>
#include <filesystem>
#include <sstream>

namespace vireo
{
namespace
{

using Wire = std::vector<std::pair<std::uint32_t, std::vector<std::uint8_t>>>;

// Flattens the unit's transcript into (baud, command) pairs in the order sent, so two runs compare
// with one EXPECT_EQ; the same commands in another order or at another baud rate count as
// different.
Wire wire(const UnitSimulator &unit)
{
    Wire out;
    for (const TranscriptEntry &e : unit.transcript())
        out.emplace_back(e.baud, e.command);
    return out;
}

std::optional<std::u16string> decodeLanguageFile(const std::filesystem::path &path)
{
    QFile file(QString::fromStdString(path.string()));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return LanguageTable::decode(file.readAll()).toStdU16String();
}

class CliWire : public test::LinkWindowFixture
{
protected:
    // The CLI against a unit of its own on the same ports as the window's.
    Wire runCli(const std::vector<std::string> &args)
    {
        // A clock, bus and unit apart from the fixture's, so the CLI's commands never land in the
        // transcript of the window's unit.
        VirtualClock cliClock;
        SimulatedBus cliBus(cliClock);
        // The same kind and firmware that each case passes to start(), so the CLI and the window
        // begin from units in the same state.
        UnitSimulator cliUnit(test::unitConfig(UnitKind::Kind2, " 0.5.0"));
        // A port with no unit comes first, so discovery has to pass over it to find the unit on
        // /dev/ttyUSB1.
        cliBus.addPort("/dev/ttyUSB0", SimulatedBus::ftdiBusId("EMPTY"));
        cliBus.addPort("/dev/ttyUSB1", SimulatedBus::ftdiBusId("A50285BI"), &cliUnit);
        std::ostringstream out, err;
        CliPlatform platform{cliBus.port(),
                             cliBus,
                             cliClock,
                             [](const std::string &) { return std::string(); },
                             decodeLanguageFile,
                             test::executableDir(),
                             out,
                             err,
                             {}};
        platform.folders = runFolders(); // backups into the run's data folder, as the window's
        // EXPECT rather than ASSERT: on a failed run the wire is still returned and compared, and
        // err is printed with the failure.
        EXPECT_EQ(vireo::runCli(args, platform), ExitOk) << err.str();
        return wire(cliUnit);
    }
};

TEST_F(CliWire, SameBytesAsTheWindow)
{
    const std::filesystem::path image = std::filesystem::temp_directory_path() / "vireo-cli-wire.dat";
    FirmwarePackage package;
    package.version = " 0.6.0";
    package.flags = parseBlockList("0-3,1503");
    ASSERT_TRUE(writeFirmwareFile(image.string(), *packFirmware(package)));
    // Written only by the write case's action, before runCli for that case, so the CLI writes the
    // file the window opened.
    const std::filesystem::path gdt = std::filesystem::temp_directory_path() / "vireo-cli-wire.gdt";

    struct Case {
        const char *what;
        std::vector<std::string> args;
        std::function<void()> act; // the window's action after connecting
        // Matched as a prefix of the window unit's command names, so a window action that sent
        // nothing cannot pass just because the CLI also sent little.
        const char *sent;          // a command of the action
    };
    const std::vector<Case> cases = {
        {"info: the connection", {"info"}, [] {}, "RROM C 0"},
        {"factory reset",
         {"reset", "factory", "--yes"},
         [this] {
             // The bytes can only match if the first entry of this list is the preset the CLI's
             // "factory" selects.
             control<QComboBox>("ResHeliSelectComboBox")->setCurrentIndex(0);
             // The dialogs are answered in this order; script.verify() after the action fails the
             // case if one was not shown.
             script.expectMessage(MsgIcon::Warning, "RESCautionMessage", Ok)
                 .expectMessage(MsgIcon::Information, "RESCompleteMessage", Ok);
             form->ResetButtonClick();
         },
         "RESET"},
        {"write with its read-back",
         {"write", gdt.string(), "--yes"},
         [this, &gdt] {
             // The file holds the values the window read on connecting, so the window and the CLI
             // write the same contents.
             ASSERT_TRUE(writeFileReplacing(gdt, imageBytes(encodeParameterFile(form->WorkValues))));
             script.expectOpenFile(gdt.string())
                 .expectMessage(MsgIcon::Warning, "ParamReadMessage", No)
                 .expectMessage(MsgIcon::Question, "CPSWriteCautionMessage", Yes)
                 .expectMessage(MsgIcon::Information, "CPSWriteCompleteMessage", Ok);
             form->MenuFileOpenClick();
             form->WriteButtonClick(); // its read-back is the command line's
         },
         "WROM C 1"},
        {"firmware update",
         {"update", image.string(), "--yes"},
         [this, &image] {
             script.expectOpenFile(image.string())
                 .expectMessage(MsgIcon::Warning, "UPDConfirmMessage", Yes)
                 .expectMessage(MsgIcon::Information, "UPDCompMessage", Ok);
             form->FileFirmUpdateButtonClick();
         },
         "UPDATE"},
    };
    // Each case starts the window on a new unit, so a reset, write or update from an earlier case
    // does not carry into the next comparison.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        start(test::unitConfig(UnitKind::Kind2, " 0.5.0"));
        connect();
        c.act();
        script.verify();
        const std::vector<std::string> names = unit->commandNames();
        EXPECT_TRUE(
            std::ranges::any_of(names, [&](const std::string &n) { return n.rfind(c.sent, 0) == 0; }));
        // The whole transcript is compared, connection included, not only the commands of the
        // action.
        EXPECT_EQ(runCli(c.args), wire(*unit));
    }
    std::filesystem::remove(image);
    std::filesystem::remove(gdt);
}

} // namespace
} // namespace vireo
