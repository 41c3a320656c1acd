// vireo-cli as a user runs it: the program in a child process against kalm07-sim on a
// pseudo-terminal, with its exit status, its output and what reached the unit.
#include "files/ParameterFile.h"
#include "firmware/FirmwarePacker.h"

#include "support/SimProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace vireo
{
namespace
{

using vireo::test::executableDir;
using vireo::test::SimProcess;
namespace fs = std::filesystem;

// status stays -1 when the child did not exit normally, for example when a signal ended it.
struct CliRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Binary mode keeps any "\r" for the errNot check; a file that cannot be opened yields an empty
// string.
std::string fileText(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs vireo-cli in dir with the simulator's ports (none for an empty string) and stdin from
// /dev/null: no terminal to ask on.
CliRun runCli(const fs::path &dir, const std::string &extraPorts, const std::vector<std::string> &args)
{
    const std::string exe = executableDir() + "/vireo-cli";
    const fs::path outPath = dir / "stdout.txt", errPath = dir / "stderr.txt";
    // The child sets up its directory, descriptors and environment and then replaces itself with
    // vireo-cli; only the parent reaches the waitpid below.
    const pid_t pid = fork();
    if (pid == 0) {
        // Relative paths such as today.gdt and x.gdt then resolve inside the test's directory; 126
        // and 127 tell a failed chdir from a failed execv, and no step expects either status.
        if (chdir(dir.c_str()) != 0)
            _exit(126);
        // With stdin on /dev/null the CLI has no terminal to ask for confirmation, so "reset
        // TARVO450" without --yes must end with status 1.
        const int in = open("/dev/null", O_RDONLY);
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(in, STDIN_FILENO);
        dup2(out, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        // The simulator's ports reach the CLI through this variable; XDG_DATA_HOME puts the data
        // folder, and so the backups the reset step names, under dir/data.
        setenv("VIREO_EXTRA_PORTS", extraPorts.c_str(), 1);
        setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
        setenv("LC_ALL", "C.UTF-8", 1); // English unless --lang says otherwise
        // argv[0] is the program's path; the arguments are copied because execv takes non-const
        // char pointers, and the copy lives until execv.
        std::vector<char *> argv{const_cast<char *>(exe.c_str())};
        std::vector<std::string> copy = args;
        for (std::string &a : copy)
            argv.push_back(a.data());
        // execv needs the argument list to end with a null pointer.
        argv.push_back(nullptr);
        execv(exe.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    // Blocks until the child ends, so both output files are complete when read.
    waitpid(pid, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, fileText(outPath), fileText(errPath)};
}

class CliPty : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp replaces the XXXXXX in place, giving each test a directory of its own.
        char tmpl[] = "/tmp/vireo-cli-pty-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    void TearDown() override { fs::remove_all(dir); }

    // The commands the unit received, one per line.
    std::string commands() const
    {
        // Each line with "> " gives the text after it up to a literal backslash-r-backslash-n;
        // "... > RROM C 0\r\n" yields "RROM C 0". Without that ending, the length wraps around and
        // substr takes the rest of the line.
        std::istringstream in(fileText(dir / "wire.txt"));
        std::string line, out;
        while (std::getline(in, line)) {
            const auto start = line.find("> ");
            if (start != std::string::npos)
                out += line.substr(start + 2, line.find("\\r\\n", start) - start - 2) + "\n";
        }
        return out;
    }

    fs::path dir;
};

bool writeImage(const fs::path &path, UnitKind kind, const char *version, const char *blocks)
{
    FirmwarePackage package;
    package.kind = kind;
    package.version = version;
    package.flags = parseBlockList(blocks);
    // Dereferences packFirmware's result; the callers check only the returned bool.
    return writeFirmwareFile(path.string(), *packFirmware(package));
}

// True as soon as any line begins with any of the prefixes; rfind at position 0 is a prefix test.
bool sentAny(const std::string &commands, std::initializer_list<const char *> prefixes)
{
    std::istringstream in(commands);
    std::string line;
    while (std::getline(in, line))
        for (const char *p : prefixes)
            if (line.rfind(p, 0) == 0)
                return true;
    return false;
}

// The session of the README, in order, on one unit: each step's exit status and what its
// output says.
TEST_F(CliPty, SessionOfCommands)
{
    // One simulator for the whole session, so each step sees the unit as the earlier steps left
    // it.
    SimProcess sim({"--transcript", (dir / "wire.txt").string()});
    ASSERT_FALSE(sim.portPath().empty());
    // The list "0-9,1503" names eleven blocks, ten plus one, which is why the update step expects
    // "block 11/11".
    ASSERT_TRUE(writeImage(dir / "new.dat", UnitKind::Kind2, " 0.6.0", "0-9,1503"));
    struct Step {
        std::vector<std::string> args;
        int status;
        std::string out;           // contained in stdout
        std::string err;           // contained in stderr
        std::string errNot = "\r"; // never in stderr: no rewritten lines without a terminal
    };
    const std::string port = sim.portPath();
    // The order matters: the TARVO450 reset sets the aileron MODE0 P gain to 120, so diff reports
    // 120 -> 60 against today.gdt; the write restores 60, and set then moves it to 75.
    const std::vector<Step> steps = {
        {{"--version"}, 0, "vireo-cli " VIREO_VERSION "\n", ""},
        {{"--help"}, 0, "Usage: vireo-cli", ""},
        {{"read", "--help"}, 0, "Usage: vireo-cli [--port PATH] read -o FILE", ""},
        {{"ports"}, 0, port + "  FTDIBUS\\VID_0403+PID_6001+SIM0001\\0000  can be opened", ""},
        {{"info"},
         0,
         "port: " + port + "\nbaud rate: 250000\nunit kind: KALM07 type 2\nfirmware: 0.5.0\nloader: 0.4.1\n",
         ""},
        {{"--port", port, "--json", "info"},
         0,
         "\"kind\":2,\"firmware\":\"0.5.0\",\"loader\":\"0.4.1\"}",
         ""},
        {{"read", "-o", "today.gdt"}, 0, "", "Saved to today.gdt."},
        {{"show", "today.gdt"}, 0, "AIL  P    P gain          60      70      80\n", ""},
        {{"show", "today.gdt"}, 0, "RudGainCh     Gain channel, Rudder", ""},
        {{"show", "today.gdt", "--raw"}, 0, "AIL  P         60      70      80\n", ""},
        {{"show", "today.gdt", "--raw"}, 0, "\nRudGainCh           1\n", ""},
        {{"diff", "unit", "today.gdt"}, 0, "", "No differences."},
        {{"diff", "unit", "missing.gdt"}, 2, "", "missing.gdt could not be read"},
        {{"reset", "TARVO450"}, 1, "", "The preset values for TARVO450 will be written to the unit."},
        {{"reset", "TARVO450", "--yes"},
         0,
         "",
         "The reset has completed.\nWritten and verified: read back from the unit, every value is as "
         "written.\nThe values before the change were backed up to " +
             (dir / "data" / "vireo" / "backups" / "backup_").string()},
        {{"diff", "unit", "today.gdt"}, 1, "AIL.MODE0.P: 120 -> 60\n", ""},
        {{"write", "today.gdt", "--dry-run"},
         0,
         "  Aileron, MODE0, P gain: 120 -> 60\n",
         "Dry run: nothing was sent"},
        {{"write", "today.gdt", "--yes"},
         0,
         "",
         "Writing completed.\nWritten and verified: read back from the unit, every value is as written."},
        {{"diff", "today.gdt", "unit"}, 0, "", "No differences."},
        {{"--lang", "ja", "diff", "today.gdt", "unit"}, 0, "", "違いはありません。"},
        {{"update", "new.dat", "--yes"}, 0, "", "block 11/11  100%"},
        {{"info"}, 0, "firmware: 0.6.0\n", ""},
        {{"monitor", "--count", "2"}, 0, "AIL MODE0 vol 50 tx 80 total 40 [20-80] |", ""},
        {{"--json", "monitor", "--count", "2"}, 0, "\n{\"ms\":", ""},
        {{"set", "AIL.MODE0.P=75", "--yes"},
         0,
         "These values of the unit will change:\n  Aileron, MODE0, P gain: 60 -> 75\n",
         "Written and verified: read back from the unit, every value is as written."},
        {{"diff", "today.gdt", "unit"}, 1, "AIL.MODE0.P: 60 -> 75\n", ""},
    };
    for (const Step &step : steps) {
        // The step's arguments joined with spaces, used only to name a failing step.
        std::string name;
        for (const std::string &a : step.args)
            name += a + " ";
        // A new process per step, in the same directory with the same simulator, so files such as
        // today.gdt carry from step to step.
        const CliRun run = runCli(dir, sim.extraPorts(), step.args);
        EXPECT_EQ(run.status, step.status) << name << "\n" << run.err;
        // An empty expected text is always found, because find("") returns 0; only the stream with
        // text is checked that way.
        EXPECT_NE(run.out.find(step.out), std::string::npos) << name << "\nstdout:\n" << run.out;
        EXPECT_NE(run.err.find(step.err), std::string::npos) << name << "\nstderr:\n" << run.err;
        // "\r" in stderr would mean progress lines rewritten in place, which the CLI must not do
        // without a terminal.
        EXPECT_EQ(run.err.find(step.errNot), std::string::npos) << name << "\nstderr:\n" << run.err;
    }
}

// Bad inputs: a clear message, the right exit status, and nothing that changes the unit sent
// (for the inputs checked before connecting, nothing sent at all).
TEST_F(CliPty, BadInputsSendNothing)
{
    // Text of the wrong size for a parameter file, for the wrong-size case.
    std::ofstream(dir / "short.gdt") << "not a parameter file";
    {
        // A whole file whose aileron P gain is one beyond the limit the window enforces.
        ParameterSet work;
        // 5001 is one above the 0-5000 range the expected message names.
        work.origins.setAll(Origin::File);
        work.axes[0][0].P() = 5001;
        const ParameterFileImage image = encodeParameterFile(work);
        const std::vector<std::uint8_t> bytes = imageBytes(image);
        std::ofstream(dir / "beyond.gdt", std::ios::binary)
            .write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // An image for Kind1, given to the simulator's unit in the "image for the other kind" case.
    ASSERT_TRUE(writeImage(dir / "kind1.dat", UnitKind::Kind1, " 2.1.0", "0,1503"));
    struct Case {
        std::string what;
        // {""} starts a simulator with no extra arguments, because empty strings are dropped
        // below; {} starts none, so no unit can be found.
        std::vector<std::string> simArgs; // empty: no unit at all
        std::vector<std::string> args;
        int status;
        std::string err;
        // True where the CLI may reach the unit; only commands that change the unit are then
        // forbidden, instead of all commands.
        bool connects; // discovery and reads may reach the unit, nothing else
    };
    const std::vector<Case> cases = {
        {"unknown command", {""}, {"frobnicate"}, 2, "there is no command frobnicate", false},
        {"unknown option", {""}, {"info", "--fast"}, 2, "wrong use of --fast", false},
        {"missing argument", {""}, {"write"}, 2, "wrong use of write", false},
        {"bad language", {""}, {"--lang", "fr", "info"}, 2, "--lang takes ja or en", false},
        {"missing file", {""}, {"write", "missing.gdt", "--yes"}, 2, "missing.gdt could not be read", false},
        {"wrong-size file",
         {""},
         {"write", "short.gdt", "--yes"},
         2,
         "cannot be read as a parameter file",
         false},
        {"file beyond the limits",
         {""},
         {"write", "beyond.gdt", "--yes"},
         2,
         "These values are out of range. Correct them before writing:\nAileron MODE0 P gain = 5001 (0-5000)",
         true},
        {"set beyond the limits",
         {""},
         {"set", "RUD.MODE0.HLD=21", "--yes"},
         2,
         "It takes a whole number from 0 to 20",
         false},
        {"set a value the unit lacks",
         {"--firmware", " 0.4.0"},
         {"set", "AIL.EXTRA.P=75", "--yes"},
         2,
         "has no AIL.EXTRA.P",
         true},
        {"no such port",
         {""},
         {"--port", "/nonexistent/ttyUSB9", "info"},
         1,
         "There is no port /nonexistent/ttyUSB9",
         false},
        {"port that is no serial port",
         {""},
         {"--port", "/dev/null", "info"},
         2,
         "/dev/null is not a serial port",
         false},
        {"unknown preset", {""}, {"reset", "TARVO900", "--yes"}, 2, "There is no preset TARVO900", false},
        {"missing image", {""}, {"update", "missing.dat", "--yes"}, 2, "This file cannot be used", false},
        {"image for the other kind",
         {""},
         {"update", "kind1.dat", "--yes"},
         2,
         "This file cannot be used",
         true},
        {"no unit", {}, {"info"}, 1, "The unit was not found", false},
        {"unit goes silent", {"--fault", "RROM:disconnect"}, {"read", "-o", "x.gdt"}, 1, "", true},
        {"unit goes silent before a write",
         {"--fault", "RROM:disconnect"},
         {"reset", "factory", "--yes"},
         1,
         "",
         true},
    };
    for (const Case &c : cases) {
        // Removes the last case's transcript; with no simulator the file never appears and
        // commands() returns "", which the non-connecting cases expect.
        fs::remove(dir / "wire.txt");
        std::string ports;
        std::optional<SimProcess> sim;
        if (!c.simArgs.empty()) {
            std::vector<std::string> args = {"--transcript", (dir / "wire.txt").string()};
            for (const std::string &a : c.simArgs)
                if (!a.empty())
                    args.push_back(a);
            sim.emplace(args);
            ports = sim->extraPorts();
        }
        const CliRun run = runCli(dir, ports, c.args);
        EXPECT_EQ(run.status, c.status) << c.what << "\n" << run.err;
        // Every bad input must say something on stderr, even the cases whose expected text is ""
        // and so always matches.
        EXPECT_FALSE(run.err.empty()) << c.what;
        EXPECT_NE(run.err.find(c.err), std::string::npos) << c.what << "\n" << run.err;
        EXPECT_TRUE(run.out.empty()) << c.what << "\n" << run.out;
        // Ends the simulator before its transcript is read, so the whole session is in the file.
        sim.reset();
        const std::string sent = commands();
        // Prefixes of commands that change the unit; reads and discovery may appear in the
        // transcript.
        if (c.connects)
            EXPECT_FALSE(sentAny(sent, {"WROM", "RESET", "UPDATE", "PIROU"})) << c.what << "\n" << sent;
        else
            EXPECT_EQ(sent, "") << c.what;
        // No case may leave x.gdt behind, including the read that loses the unit part way through.
        EXPECT_FALSE(fs::exists(dir / "x.gdt")) << c.what;
    }
}

} // namespace
} // namespace vireo
