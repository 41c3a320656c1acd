/*
 * Runs vireo-cli: runCli parses the arguments, chooses the language and loads its texts, checks
 * the command and its options, and only then builds a Program to run one command. Program keeps a
 * CliSession over the platform's ports, or over the single port named by --port, and runs the same
 * connect, read, write, reset and update flows as the window, with their questions answered by
 * --yes or on the terminal. Results go to the platform's out stream, as text or, with --json, as
 * one JSON document; messages and errors go to its err stream. Each command returns ExitOk,
 * ExitUsage or ExitFailed, so a usage error is told apart from a failure of the unit or the link.
 */
#include "cli/Cli.h"

#include "app/ProgramVersion.h"
#include "app/StartLanguage.h"
#include "app/StatusFaultNotes.h"
#include "app/SupportReport.h"
#include "cli/CliSession.h"
#include "cli/CliTexts.h"
#include "common/Paths.h"
#include "common/Text.h"
#include "editing/OptionControls.h"
#include "files/Backup.h"
#include "files/BackupList.h"
#include "files/FileNames.h"
#include "files/ParameterFile.h"
#include "firmware/FirmwareFile.h"
#include "flows/ParameterFileFlows.h"
#include "link/Discovery.h"
#include "link/LiveStatus.h"
#include "params/ChangeReview.h"
#include "params/SendCheck.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <map>
#include <memory>
#include <sstream>

namespace vireo
{
namespace
{

// ---- Arguments -------------------------------------------------------------------------

struct Options {
    std::optional<std::string> port;
    bool json = false;
    std::optional<std::string> lang; // unset: the system's
    bool yes = false;
    bool help = false;
    bool version = false;
    bool raw = false;
    bool dryRun = false;
    std::optional<std::string> output;
    std::optional<std::string> log;
    // Set only by --count with a whole number of at least 1; left unset, monitor runs until it is
    // interrupted.
    std::optional<int> count;
    // The first argument that is not an option; the later ones go to args in order.
    std::string command;
    std::vector<std::string> args;
};

struct CommandInfo {
    std::string_view name;
    std::string_view helpKey;
    std::size_t minArgs; // positional arguments
    std::size_t maxArgs;
};

// The largest size_t, which no argument count can exceed, so a maxArgs of Any leaves the count
// unbounded.
constexpr std::size_t Any = static_cast<std::size_t>(-1);

// help is not in the table: runCli answers it before any command is looked up.
constexpr std::array<CommandInfo, 13> Commands = {{
    {"ports", "CliHelpPorts", 0, 0},
    {"info", "CliHelpInfo", 0, 0},
    {"read", "CliHelpRead", 0, 0},
    {"write", "CliHelpWrite", 1, 1},
    {"set", "CliHelpSet", 1, Any},
    {"show", "CliHelpShow", 1, 1},
    {"diff", "CliHelpDiff", 2, 2},
    {"reset", "CliHelpReset", 1, 1},
    {"update", "CliHelpUpdate", 1, 1},
    {"monitor", "CliHelpMonitor", 0, 0},
    {"report", "CliHelpReport", 0, 0},
    {"backups", "CliHelpBackups", 0, 0},
    {"restore", "CliHelpRestore", 1, 1},
}};

const CommandInfo *findCommand(std::string_view name)
{
    for (const CommandInfo &c : Commands)
        if (c.name == name)
            return &c;
    return nullptr;
}

// The option that was wrong, or nothing when the arguments parse.
std::optional<std::string> parseArguments(const std::vector<std::string> &args, Options &o)
{
    // Options and positional arguments may come in any order; an option given twice keeps its last
    // value.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string &a = args[i];
        const bool hasValue = i + 1 < args.size();
        // A lone "-" counts as a positional argument; any other word starting with '-' that is not
        // listed here is returned as a bad option.
        if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--version")
            o.version = true;
        else if (a == "--json")
            o.json = true;
        else if (a == "--yes" || a == "-y")
            o.yes = true;
        else if (a == "--raw")
            o.raw = true;
        else if (a == "--dry-run")
            o.dryRun = true;
        else if (a == "--port" || a == "--lang" || a == "-o" || a == "--output" || a == "--count" ||
                 a == "--log") {
            // A value option at the very end is returned on its own.
            if (!hasValue)
                return a;
            const std::string &v = args[++i];
            // The value is taken whatever it looks like, so "--port -x" sets the port to "-x"; of
            // these options only -o and --output reach the final else.
            if (a == "--port")
                o.port = v;
            else if (a == "--log")
                o.log = v;
            else if (a == "--lang")
                o.lang = v;
            else if (a == "--count") {
                int n = 0;
                const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
                // from_chars must use every character and give at least 1: "3" passes, while "0",
                // "3x" and "-1" come back with the option, as "--count 0".
                if (ec != std::errc() || end != v.data() + v.size() || n < 1)
                    return a + " " + v;
                o.count = n;
            } else
                o.output = v;
        } else if (a.size() > 1 && a[0] == '-')
            return a;
        else if (o.command.empty())
            o.command = a;
        else
            o.args.push_back(a);
    }
    return std::nullopt;
}

// The options that only some commands take; the first one given to another command.
std::optional<std::string> misplacedOption(const Options &o)
{
    // The checks run in this order, so with both -o and --count misplaced -o is named; it also
    // stands for --output.
    const std::string_view c = o.command;
    if (o.output && c != "read" && c != "report")
        return "-o";
    if (o.count && c != "monitor")
        return "--count";
    if (o.raw && c != "show" && c != "diff")
        return "--raw";
    if (o.dryRun && c != "write" && c != "set" && c != "restore")
        return "--dry-run";
    return std::nullopt;
}

// ---- Output ----------------------------------------------------------------------------

std::string jsonString(std::string_view s)
{
    std::string out = "\"";
    for (const char c : s) {
        if (c == '"' || c == '\\')
            out += {'\\', c};
        else if (static_cast<unsigned char>(c) < 0x20) {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\u%04x", c);
            out += esc;
        } else
            out += c;
    }
    return out + "\"";
}

std::string jsonNumber(std::optional<std::int16_t> v)
{
    return v ? std::to_string(*v) : "null";
}

// Columns a UTF-8 text takes on a terminal: the East Asian wide characters (kana, kanji,
// full-width forms) two, everything else one.
std::size_t displayWidth(std::string_view s)
{
    std::size_t width = 0;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte gives the length as in a UTF-8 decoder, with the payload masks written
        // out; a sequence cut short is decoded from what remains.
        const std::size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t cp = n == 1 ? c : n == 2 ? c & 0x1Fu : n == 3 ? c & 0x0Fu : c & 0x07u;
        for (std::size_t k = 1; k < n && i + k < s.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3Fu);
        const bool wide = (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0xA4CF) ||
                          (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0xF900 && cp <= 0xFAFF) ||
                          (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFF60) ||
                          (cp >= 0xFFE0 && cp <= 0xFFE6);
        width += wide ? 2 : 1;
        i += n;
    }
    return width;
}

// The text and blanks up to width columns.
std::string padded(const std::string &s, std::size_t width)
{
    const std::size_t w = displayWidth(s);
    // Blanks go after the text, aligning it left; a text at least width wide comes back unchanged.
    return s + std::string(w < width ? width - w : 0, ' ');
}

constexpr std::array<std::string_view, AxisCount> AxisNames = {"AIL", "ELE", "RUD"};
constexpr std::array<std::string_view, ModeSetCount> ModeSetNames = {"MODE0", "MODE1", "EXTRA"};

std::string kindName(UnitKind kind)
{
    // Written bare into JSON, so a kind appears there as the number 1 or 2.
    return kind == UnitKind::Kind1 ? "1" : "2";
}

// "AIL.MODE0.P": a gain as show prints it and set takes it.
std::string gainName(int axis, ModeSet k, AxisField f)
{
    return std::string(AxisNames[static_cast<std::size_t>(axis)]) + "." +
           std::string(ModeSetNames[static_cast<std::size_t>(k)]) + "." +
           std::string(AxisFields[static_cast<std::size_t>(f)].name);
}

// The name of a common field: as the pages show it, or with --raw as it is stored.
std::string_view optionName(CommonField f, bool raw)
{
    return raw ? CommonFields[static_cast<std::size_t>(f)].name : optionInfo(f).name;
}

std::string lowerAscii(std::string_view s)
{
    std::string out(s);
    for (char &c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// A typed or listed item as compared: lower case, no blanks, the micro sign as "u" (so "1us",
// "1 us" and "1 µs" are one).
std::string itemKey(std::string_view s)
{
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Either two-byte sequence becomes one 'u' and the loop skips its second byte; blanks
        // anywhere are dropped, so "1500 US" gives "1500us".
        if (s.compare(i, 2, "\xC2\xB5") == 0 || s.compare(i, 2, "\xCE\xBC") == 0) {
            out += 'u';
            ++i;
        } else if (s[i] != ' ')
            out += s[i];
    }
    return lowerAscii(out);
}

// ---- Values set by name ----------------------------------------------------------------

// What a name given to set stands for: a shown gain of one axis and mode set, or an option.
struct Target {
    int axis = 0;
    ModeSet k = 0;
    AxisField gain = AxisField::P;
    const OptionInfo *option = nullptr; // set: an option, else the gain
};

std::optional<Target> findTarget(std::string_view name)
{
    // Compared without regard to ASCII case; gains are searched first, over every axis, mode set
    // and shown field, then the options the pages show.
    const std::string wanted = lowerAscii(name);
    for (int a = 0; a < AxisCount; ++a)
        for (int k = 0; k < ModeSetCount; ++k)
            for (AxisField f : ShownAxisFields)
                if (lowerAscii(gainName(a, k, f)) == wanted)
                    return Target{a, k, f, nullptr};
    for (const OptionInfo &o : OptionFields)
        if (o.shape != OptionShape::Hidden && lowerAscii(o.name) == wanted)
            return Target{0, 0, AxisField::P, &o};
    return std::nullopt;
}

struct Assignment {
    std::string name; // as show prints it
    Target target;
    int item = -1;          // an option's item
    std::int16_t value = 0; // a number (gain, pirouette gain)
};

// ---- The program -----------------------------------------------------------------------

// Lists only the port named by --port. A port the system lists keeps its bus id when it is an
// FTDI adapter's; any other named port is tried as the user's choice.
class ChosenPortLister : public PortLister
{
public:
    ChosenPortLister(PortLister &all, std::string path) : all_(all), path_(std::move(path)) {}
    std::vector<PortInfo> presentPorts() override
    {
        // The system's own entry is kept only when its name equals the path exactly and its bus id
        // is FTDI's.
        for (const PortInfo &p : all_.presentPorts())
            if (p.portName == path_ && isFtdiBusId(p.busId))
                return {p};
        // Otherwise one entry for the path with a fixed bus id, so the named port is the only one
        // the session is offered.
        return {{path_, R"(FTDIBUS\VID_0403+PID_6001+CHOSEN\0000)"}};
    }

private:
    PortLister &all_;
    std::string path_;
};

class Program
{
public:
    Program(CliPlatform &platform, Options options, const CliTexts &texts, const CliTexts &english)
        : p_(platform), o_(std::move(options)), texts_(texts), english_(english)
    {
        // chosen_ is built before session_, which holds a reference to it; declared in that order,
        // it is also destroyed after the session. Without --port the session lists the platform's
        // ports.
        if (o_.port)
            chosen_ = std::make_unique<ChosenPortLister>(p_.ports, *o_.port);
        session_ = std::make_unique<CliSession>(p_, chosen_ ? *chosen_ : p_.ports, texts_, o_.yes);
    }

    int run()
    {
        // The log is opened before any command runs, so every exchange of the run goes into it; a
        // file that cannot be opened ends the run as a usage error.
        if (o_.log) {
            ExchangeLog &log = s().serialLink.log();
            if (!log.writeTo(pathFromUtf8(*o_.log), exchangeLogHeader("vireo-cli", log.now()))) {
                say(fillIn(text("LogFileErrorMessage"), {*o_.log}));
                return ExitUsage;
            }
        }
        const std::string &c = o_.command;
        if (c == "ports")
            return ports();
        if (c == "info")
            return info();
        if (c == "read")
            return read();
        if (c == "write")
            return write();
        if (c == "set")
            return set();
        if (c == "show")
            return show();
        if (c == "diff")
            return diff();
        if (c == "reset")
            return reset();
        if (c == "update")
            return update();
        if (c == "report")
            return report();
        if (c == "backups")
            return backups();
        if (c == "restore")
            return restore();
        // monitor is the only command left, since runCli lets through nothing but the names in
        // Commands.
        return monitor();
    }

private:
    std::string text(std::string_view key) const { return texts_.text(key); }
    TextOf textOf() const
    {
        // The function captures this, so it is valid only while the Program lives.
        return [this](std::string_view key) { return text(key); };
    }
    void say(const std::string &message) { p_.err << message << "\n"; }
    CliSession &s() { return *session_; }

    // Usage errors name the command's help.
    int usage(const std::string &what)
    {
        say(fillIn(text("CliUsageError"), {what, o_.command}));
        return ExitUsage;
    }

    // False when the unit was not connected; failed() then tells the exit status.
    bool connect()
    {
        // portPath is optional; without it, or without --port, only the connect flow decides.
        if (o_.port && p_.portPath) {
            const PortPath kind = p_.portPath(*o_.port);
            if (kind == PortPath::Missing) {
                say(fillIn(text("CliPortMissingMessage"), {*o_.port}));
                return false;
            }
            if (kind == PortPath::NotSerial) {
                say(fillIn(text("CliPortNotSerialMessage"), {*o_.port}));
                portNotSerial_ = true;
                return false;
            }
        }
        // connectAndRead and monitor also check errorShown after this returns true.
        return runConnectFlow(s());
    }

    // The exit status after a failed connection: a path that is no serial port is bad usage,
    // anything else the unit or the link failing.
    int failed() const { return portNotSerial_ ? ExitUsage : ExitFailed; }

    // The file as File > Open loads it, into a set of its own; nothing when it cannot be read.
    // warn: values beyond the limits are said at once (write refuses them by name instead).
    std::optional<ParameterSet> loadFile(const std::string &path, bool warn = true)
    {
        // A CliDialogs of its own, not the session's, so a file opened here leaves the session's
        // shown keys and error flag as they were.
        CliDialogs dialogs(p_, texts_, false);
        dialogs.openName = path;
        ParameterSet set;
        // The file is read into a fresh set, not into the session's working values.
        FileFlowContext ctx{dialogs, textOf(), set, nullptr};
        ctx.warnOutOfLimits = warn;
        if (!openParameterFile(ctx))
            return std::nullopt;
        return set;
    }

    // "unit" reads the attached unit; anything else is a parameter file.
    std::optional<ParameterSet> loadSource(const std::string &source)
    {
        if (source != "unit")
            return loadFile(source);
        if (!connectAndRead())
            return std::nullopt;
        // A copy of the working values read from the unit, so later changes to the session do not
        // reach it.
        return s().work;
    }

    int ports()
    {
        const std::vector<PortInfo> present = p_.ports.presentPorts();
        std::ostringstream json;
        json << "{\"ports\":[";
        bool first = true;
        for (const PortInfo &port : present) {
            // A missing driver is the reason in itself; otherwise probePort, when the platform has
            // one, names why the port does not open, an empty text meaning it opens. Without
            // probePort every port counts as opening.
            const std::string reason = port.driverMissing ? openFailureWords(OpenFailure::NoDriver, {})
                                       : p_.probePort     ? p_.probePort(port.portName)
                                                          : std::string();
            const bool ftdi = isFtdiBusId(port.busId);
            // JSON goes into a stream of its own and is written after the loop, while text lines
            // go out as each port is handled.
            if (o_.json) {
                json << (first ? "" : ",") << "{\"port\":" << jsonString(port.portName)
                     << ",\"busId\":" << jsonString(port.busId) << ",\"ftdi\":" << (ftdi ? "true" : "false")
                     << ",\"opens\":" << (reason.empty() ? "true" : "false");
                if (!reason.empty())
                    json << ",\"reason\":" << jsonString(reason);
                if (port.latencyTimerMs)
                    json << ",\"latencyTimerMs\":" << *port.latencyTimerMs;
                json << "}";
            } else {
                p_.out << (port.driverMissing ? std::string("-") : port.portName) << "  " << port.busId
                       << "  "
                       << (reason.empty() ? text("CliPortOpens")
                                          : fillIn(text("CliPortDoesNotOpen"), {reason}))
                       << (ftdi ? "" : "  " + text("CliPortNotFtdi"))
                       << (port.latencyTimerMs
                               ? "  " + fillIn(text("CliPortLatency"), {std::to_string(*port.latencyTimerMs)})
                               : std::string())
                       << "\n";
            }
            first = false;
        }
        if (o_.json)
            p_.out << json.str() << "]}\n";
        // An empty list is said on stderr in both modes and still exits ExitOk; with --json the
        // document then holds an empty array.
        if (present.empty())
            say(text("CliNoPorts"));
        return ExitOk;
    }

    int info()
    {
        if (!connect())
            return failed();
        // A unit running only its loader has no application firmware: JSON gives "" for it and
        // text the no-firmware note.
        const bool loaderOnly = !hasApplicationFirmware(s().firmware);
        if (o_.json) {
            p_.out << "{\"port\":" << jsonString(s().serialLink.portName)
                   << ",\"baud\":" << s().serialLink.baudRate << ",\"kind\":" << kindName(s().kind)
                   << ",\"firmware\":" << jsonString(loaderOnly ? "" : trimmed(s().firmware))
                   << ",\"loader\":" << jsonString(s().loaderVersion) << "}\n";
        } else {
            p_.out << text("CliInfoPort") << ": " << s().serialLink.portName << "\n"
                   << text("CliInfoBaud") << ": " << s().serialLink.baudRate << "\n"
                   << text("CliInfoKind") << ": " << kindText() << "\n"
                   << text("CliInfoFirmware") << ": "
                   << (loaderOnly ? text("CliInfoNoFirmware") : trimmed(s().firmware)) << "\n"
                   << text("CliInfoLoader") << ": " << s().loaderVersion << "\n";
        }
        // Only the loader runs: the box said so; the facts above are still right.
        s().cliDialogs.shownKeys.erase("FirmwareErrorMessage");
        // Only an error box other than the firmware one fails the command, so a unit running only
        // its loader still exits ExitOk.
        return errorsBesidesFirmware() ? ExitFailed : ExitOk;
    }

    std::string kindText() const
    {
        return text(session_->kind == UnitKind::Kind1 ? "KALMKind1" : "KALMKind2");
    }

    bool errorsBesidesFirmware()
    {
        if (!s().cliDialogs.errorShown)
            return false;
        // Only keys containing "Message" count as errors, and the firmware message is left out,
        // since info and update accept a unit that runs only its loader.
        for (const std::string &key : s().cliDialogs.shownKeys)
            if (key != "FirmwareErrorMessage" && key.find("Message") != std::string::npos)
                return true;
        return false;
    }

    static std::string trimmed(const std::string &version)
    {
        const auto first = version.find_first_not_of(' ');
        return first == std::string::npos ? std::string() : version.substr(first);
    }

    // Connected with every record the unit holds read on this connection.
    bool connectAndRead()
    {
        // An error box during connecting counts as failure even when a connection was made.
        if (!connect() || s().cliDialogs.errorShown)
            return false;
        // backupCoversUnit must hold for the working values, so the commands that go on work from
        // all of the unit's records.
        if (!backupCoversUnit(s().work, s().unitProfile())) {
            say(text("CliNotAllReadMessage"));
            return false;
        }
        return true;
    }

    int read()
    {
        // read needs -o and no positional argument; a missing -o or an extra argument is a usage
        // error.
        if (!o_.output || !o_.args.empty())
            return usage("read");
        if (!connectAndRead())
            return failed();
        s().cliDialogs.saveName = *o_.output;
        FileFlowContext ctx{s().cliDialogs, textOf(), s().work, nullptr};
        if (!saveParameterFile(ctx))
            return s().cliDialogs.declined ? ExitFailed : ExitUsage;  // not replaced, or not written
        const std::string saved = withParameterExtension(*o_.output); // as File > Save names it
        if (o_.json)
            p_.out << "{\"saved\":" << jsonString(saved) << "}\n";
        else
            say(fillIn(text("CliSavedMessage"), {saved}));
        return ExitOk;
    }

    // ---- Writing: the review, the write and the read-back --------------------------------

    // The name of a reviewed value in scripts.
    static std::string changeName(const ValueChange &c)
    {
        // Axis records are named as set takes them, "AIL.MODE0.P"; common fields by their page
        // name.
        if (isAxis(c.record.group))
            return gainName(axisIndex(c.record.group), c.record.k, static_cast<AxisField>(c.field));
        return std::string(optionName(static_cast<CommonField>(c.field), false));
    }

    // What the write would change, listed before it is confirmed (text: on stdout; --json:
    // kept for the document at the end).
    void showReview(const std::vector<ValueChange> &changes)
    {
        s().cliDialogs.reviewPrinted = true; // the confirmation does not list it again
        if (o_.json) {
            // The member goes in without braces: endJson wraps json_ in them once the other
            // members are in.
            json_ << "\"changes\":[";
            for (std::size_t i = 0; i < changes.size(); ++i)
                json_ << (i ? "," : "") << "{\"field\":" << jsonString(changeName(changes[i]))
                      << ",\"from\":" << jsonNumber(changes[i].from) << ",\"to\":" << changes[i].to << "}";
            json_ << "]";
            return;
        }
        const std::vector<std::string> lines = reviewLines(textOf(), changes);
        if (changes.empty()) {
            // With no changes only the first of reviewLines' lines is printed, so it must give one
            // even for an empty list.
            p_.out << lines.front() << "\n";
        } else {
            p_.out << text("ReviewHeading") << "\n";
            for (const std::string &line : lines)
                p_.out << "  " << line << "\n";
        }
        // Flushed so the review is out before the confirmation is asked for.
        p_.out.flush();
    }

    void endJson()
    {
        // For a file write the document reads {"written":..., "changes":[...], "differing":[...]};
        // for set it begins with "changes", and a dry run has no "differing".
        if (o_.json)
            p_.out << "{" << json_.str() << "}\n";
    }

    // WRITE as the window runs it: its question answered by --yes or on the terminal, the
    // records read back after the write, the end box on stderr.
    int writeAndVerify()
    {
        const WriteReport report = runWriteFlow(s());
        if (o_.json) {
            // A declined write adds no differing list; otherwise each record the read-back did not
            // confirm is named in it.
            if (!s().cliDialogs.declined) {
                const std::vector<RecordRef> unconfirmed = report.unconfirmed();
                json_ << ",\"differing\":[";
                for (std::size_t i = 0; i < unconfirmed.size(); ++i)
                    json_ << (i ? "," : "") << jsonString(recordList(textOf(), {&unconfirmed[i], 1}));
                json_ << "]";
            }
            endJson();
        }
        // Only a write whose read-back matched exits ExitOk.
        return report.verified() ? ExitOk : ExitFailed;
    }

    // The single file argument; runCli has checked the count.
    int write() { return writeFile(o_.args[0]); }

    // ---- Backups ----------------------------------------------------------------------------

    std::string reasonText(BackupReason reason) const
    {
        switch (reason) {
        case BackupReason::Write:
            return text("BackupsBeforeWrite");
        case BackupReason::Reset:
            return text("BackupsBeforeReset");
        case BackupReason::Update:
            return text("BackupsBeforeUpdate");
        case BackupReason::Unstated:
            break;
        }
        return text("BackupsBeforeUnstated");
    }

    // Every backup of the backup folder, newest first.
    int backups()
    {
        const std::vector<BackupEntry> list =
            p_.folders.backups ? listBackups(*p_.folders.backups) : std::vector<BackupEntry>{};
        if (o_.json) {
            p_.out << "{\"backups\":[";
            for (std::size_t i = 0; i < list.size(); ++i) {
                const BackupEntry &e = list[i];
                p_.out << (i ? "," : "") << "{\"time\":" << jsonString(backupTimeText(e))
                       << ",\"before\":" << jsonString(backupReasonWord(e.reason))
                       << ",\"kind\":" << kindName(e.kind) << ",\"firmware\":" << jsonString(e.firmware)
                       << ",\"file\":" << jsonString(e.name) << "}";
            }
            p_.out << "]}\n";
        } else {
            // The reason and kind columns are as wide as their widest text, counted in display
            // columns so Japanese texts line up; the firmware gets 8 columns.
            std::size_t reasonWidth = 0, kindWidth = 0;
            for (const BackupEntry &e : list) {
                reasonWidth = std::max(reasonWidth, displayWidth(reasonText(e.reason)));
                kindWidth = std::max(
                    kindWidth, displayWidth(text(e.kind == UnitKind::Kind1 ? "KALMKind1" : "KALMKind2")));
            }
            for (const BackupEntry &e : list)
                p_.out << backupTimeText(e) << "  " << padded(reasonText(e.reason), reasonWidth) << "  "
                       << padded(text(e.kind == UnitKind::Kind1 ? "KALMKind1" : "KALMKind2"), kindWidth)
                       << "  " << padded(e.firmware, 8) << "  " << e.name << "\n";
        }
        // The message goes to stderr; with no backup folder the list is empty and the message
        // names the data source instead.
        if (list.empty())
            say(fillIn(text("CliNoBackupsMessage"),
                       {p_.folders.backups ? utf8FromPath(*p_.folders.backups) : p_.folders.dataSource}));
        return ExitOk;
    }

    // A backup written back to the unit as write writes a file.
    int restore()
    {
        const std::string &name = o_.args[0];
        // Only a name listBackups gives is accepted, compared exactly; any other, a path included,
        // is refused before anything is connected.
        if (p_.folders.backups)
            for (const BackupEntry &e : listBackups(*p_.folders.backups))
                if (e.name == name)
                    return writeFile(utf8FromPath(*p_.folders.backups / e.name));
        say(fillIn(text("CliNoSuchBackupMessage"), {name}));
        return ExitUsage;
    }

    int writeFile(const std::string &file)
    {
        // The file is checked before connecting and without limit warnings, so an unreadable file
        // ends the run before the port is opened.
        if (!loadFile(file, false)) // checked before anything is sent
            return ExitUsage;
        if (!connectAndRead())
            return failed();
        // A copy of the unit's values as read, which the review compares against.
        const ParameterSet unit = s().work;
        s().cliDialogs.openName = file;
        FileFlowContext ctx{s().cliDialogs, textOf(), s().work, nullptr};
        ctx.warnOutOfLimits = false; // refused by name below
        // Opened again, now into the session's working values, which the write sends.
        if (!openParameterFile(ctx))
            return ExitUsage;
        // A file with values the window would never accept is refused as a bad file.
        const SendCheck check = checkBeforeSend(s().work, s().unitProfile(), mainWriteRecords());
        // Values beyond the limits refuse the whole write, each named through refusalText.
        if (!check.outOfLimits.empty()) {
            say(text("SafeWriteRefusedMessage") + "\n\n" + refusalText(textOf(), check));
            return ExitUsage;
        }
        // The first member of the JSON document; showReview and writeAndVerify append the rest.
        if (o_.json)
            json_ << "\"written\":" << jsonString(file) << ",";
        showReview(changesToUnit(unit, s().work, s().unitProfile()));
        // A dry run stops after the review: nothing is written and the exit status is ExitOk.
        if (o_.dryRun) {
            endJson();
            say(text("CliDryRunMessage"));
            return ExitOk;
        }
        return writeAndVerify();
    }

    // The allowed values of a target, for the message that refuses another.
    std::string allowedValues(const Target &t) const
    {
        if (!t.option || t.option->shape == OptionShape::Number) {
            // A gain's limit comes from Limits by axis, limit row and mode set; any number-shaped
            // option is limited by PirouGainLimit; the range always starts at 0.
            const std::int16_t max = t.option ? PirouGainLimit
                                              : Limits[static_cast<std::size_t>(t.axis)][limitIndex(t.gain)]
                                                      [static_cast<std::size_t>(t.k)];
            return fillIn(text("CliValueRange"), {"0", std::to_string(max)});
        }
        std::string items;
        // Item options list their items in the chosen language, separated by commas.
        for (std::string_view key : t.option->itemKeys)
            items += (items.empty() ? "" : ", ") + text(key);
        return items;
    }

    static constexpr MaxTableType Limits = makeMaxTable();
    static std::size_t limitIndex(AxisField f)
    {
        for (std::size_t i = 0; i < LimitFieldAxisField.size(); ++i)
            if (LimitFieldAxisField[i] == f)
                return i;
        // A field missing from LimitFieldAxisField falls back to row 0.
        return 0;
    }

    // NAME=VALUE as set takes it; nothing (and a message said) when the name or the value is
    // not one the window would take.
    std::optional<Assignment> parseAssignment(const std::string &arg)
    {
        const auto eq = arg.find('=');
        const std::string name = arg.substr(0, eq);
        // Without '=' the whole argument is taken as the name and reported as unknown.
        const std::optional<Target> target = eq == std::string::npos ? std::nullopt : findTarget(name);
        if (!target) {
            say(fillIn(text("CliUnknownFieldMessage"), {name}));
            return std::nullopt;
        }
        const std::string value = arg.substr(eq + 1);
        // The name kept is the canonical one, not the one typed, so set's duplicate check catches
        // "ail.mode0.p" against "AIL.MODE0.P".
        Assignment a{target->option ? std::string(target->option->name)
                                    : gainName(target->axis, target->k, target->gain),
                     *target};
        const bool number = !target->option || target->option->shape == OptionShape::Number;
        if (number) {
            int n = -1;
            const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
            const std::int16_t max =
                target->option ? PirouGainLimit
                               : Limits[static_cast<std::size_t>(target->axis)][limitIndex(target->gain)]
                                       [static_cast<std::size_t>(target->k)];
            // The whole value must parse and lie in 0 to max: "12x", "-1" and "+5" are all
            // refused.
            if (ec == std::errc() && end == value.data() + value.size() && n >= 0 && n <= max) {
                a.value = static_cast<std::int16_t>(n);
                return a;
            }
        } else {
            // An item as the page lists it, in the chosen language or in English; a neutral
            // width with its unit too ("1500us").
            const std::string typed = itemKey(value);
            const auto &items = target->option->itemKeys;
            for (std::size_t i = 0; i < items.size(); ++i)
                for (const CliTexts *t : {&texts_, &english_}) {
                    // Each item is tried in the chosen language, then in English; the first index
                    // that matches wins.
                    const std::string item = itemKey(t->text(items[i]));
                    const std::string unit =
                        target->option->unitKey.empty() ? "" : itemKey(t->text(target->option->unitKey));
                    // With a unit key the item may also be typed with it, so an item "1500" with
                    // the unit "us" takes "1500us" as well.
                    if (typed == item || (!unit.empty() && typed == item + unit)) {
                        a.item = static_cast<int>(i);
                        return a;
                    }
                }
        }
        // Numbers out of range and unmatched items end here, with the allowed values named.
        say(fillIn(text("CliBadValueMessage"), {a.name, value, allowedValues(*target)}));
        return std::nullopt;
    }

    // Puts the assignments into the working values read from the unit; false (a message said)
    // when the unit has no such value or the window's channel rules refuse it.
    bool applyAssignments(const std::vector<Assignment> &assignments)
    {
        const UnitProfile unit = s().unitProfile();
        ParameterSet &work = s().work;
        for (const Assignment &a : assignments) {
            const Target &t = a.target;
            if (!t.option) {
                const Selector axis = AxisSelectors[static_cast<std::size_t>(t.axis)];
                // A gain's axis record must be one the unit holds; the message names the unit's
                // kind, its firmware and the value.
                if (!groupInUnit(axis, t.k, unit)) {
                    say(fillIn(text("CliFieldNotInUnitMessage"),
                               {kindText(), trimmed(s().firmware), a.name}));
                    return false;
                }
                work.axis(axis, t.k)[t.gain] = a.value;
                work.origins.edited(axis, t.k);
                continue;
            }
            if (!commonFieldCarried(t.option->field, unit.kind, unit.firmware)) {
                say(fillIn(text("CliFieldNotInUnitMessage"), {kindText(), trimmed(s().firmware), a.name}));
                return false;
            }
            // Item options store itemValue for the chosen index, which depends on the unit's kind.
            work.common[t.option->field] =
                t.option->shape == OptionShape::Number ? a.value : itemValue(*t.option, a.item, unit.kind);
            work.origins.edited(Selector::C);
        }
        // The channel rules of the option page, for the channels named here.
        const std::array<int, 3> gains = {work.common.AilGainCh(), work.common.EleGainCh(),
                                          work.common.RudGainCh()};
        // The rules run after every assignment is in, so each channel is judged against the final
        // values of all of them, and only for options named here.
        for (const Assignment &a : assignments) {
            if (!a.target.option)
                continue;
            const CommonField f = a.target.option->field;
            ChannelChoice choice;
            if (f == CommonField::CondCh)
                choice = conditionChannelChoice(work.common.CondCh(), gains);
            else if (f == CommonField::AilGainCh || f == CommonField::EleGainCh ||
                     f == CommonField::RudGainCh)
                choice = gainChannelChoice(work.common[f], work.common.CondCh());
            // The first refused channel ends the command as a usage error; nothing is written.
            if (!choice.accepted) {
                say(text(choice.refusalKey));
                return false;
            }
        }
        return true;
    }

    int set()
    {
        std::vector<Assignment> assignments;
        // Every argument is parsed before the unit is touched, so one bad NAME=VALUE ends the run
        // without connecting.
        for (const std::string &arg : o_.args) {
            const std::optional<Assignment> a = parseAssignment(arg);
            if (!a)
                return ExitUsage;
            // Naming the same value twice, in any letter case, is a usage error.
            for (const Assignment &earlier : assignments)
                if (earlier.name == a->name)
                    return usage(a->name);
            assignments.push_back(*a);
        }
        if (!connectAndRead())
            return failed();
        // The unit's values as read, kept to list what the assignments change.
        const ParameterSet unit = s().work;
        if (!applyAssignments(assignments))
            return ExitUsage;
        // The write sends every record: each must go back as the unit gave it but for the
        // values named.
        for (const RecordRef &r : mainWriteRecords())
            if (groupInUnit(r.group, r.k, s().unitProfile()) && !s().writesBackAsRead(r)) {
                say(fillIn(text("CliNotWrittenBackMessage"), {recordName(textOf(), r)}));
                return ExitFailed;
            }
        const std::vector<ValueChange> changes = changesToUnit(unit, s().work, s().unitProfile());
        showReview(changes);
        // No change exits ExitOk without writing, as a dry run does after its review.
        if (changes.empty() || o_.dryRun) {
            endJson();
            say(text(changes.empty() ? "CliNothingToWriteMessage" : "CliDryRunMessage"));
            return ExitOk;
        }
        return writeAndVerify();
    }

    // ---- Showing and comparing ------------------------------------------------------------

    std::optional<std::int16_t> gainValue(const ParameterSet &set, int axis, ModeSet k, AxisField f) const
    {
        // A gain counts as unknown when its record's origin is not known, even though the table
        // holds a number.
        if (!set.origins.known(AxisSelectors[static_cast<std::size_t>(axis)], k))
            return std::nullopt;
        return set.axes[static_cast<std::size_t>(axis)][static_cast<std::size_t>(k)][f];
    }

    std::optional<std::int16_t> optionValue(const ParameterSet &set, CommonField f) const
    {
        if (!set.origins.known(Selector::C))
            return std::nullopt;
        return set.common[f];
    }

    // An option as the page shows it (with --raw its stored number); "-" when not known.
    std::string shownOption(const ParameterSet &set, CommonField f) const
    {
        const std::optional<std::int16_t> v = optionValue(set, f);
        if (!v)
            return "-";
        return o_.raw ? std::to_string(*v) : shownOptionValue(textOf(), optionInfo(f), *v);
    }

    // The options show lists: every common field with --raw, in stored order; otherwise those
    // the pages show, in page order.
    std::vector<CommonField> listedOptions() const
    {
        std::vector<CommonField> fields;
        if (o_.raw) {
            for (const CommonFieldInfo &f : CommonFields)
                fields.push_back(f.field);
        } else {
            for (const OptionInfo &o : OptionFields)
                if (o.shape != OptionShape::Hidden)
                    fields.push_back(o.field);
        }
        return fields;
    }

    int show()
    {
        // show reads only a file; unlike diff it does not take "unit".
        const auto set = loadFile(o_.args[0]);
        if (!set)
            return ExitUsage;
        if (o_.json) {
            // JSON nests the gains by axis, mode set and field; each option holds its number with
            // --raw, else caption, shown value and code, the value null when unknown.
            p_.out << "{\"gains\":{";
            for (int a = 0; a < AxisCount; ++a) {
                p_.out << (a ? "," : "") << jsonString(AxisNames[static_cast<std::size_t>(a)]) << ":{";
                for (int k = 0; k < ModeSetCount; ++k) {
                    p_.out << (k ? "," : "") << jsonString(ModeSetNames[static_cast<std::size_t>(k)]) << ":{";
                    bool first = true;
                    for (AxisField f : ShownAxisFields) {
                        p_.out << (first ? "" : ",")
                               << jsonString(AxisFields[static_cast<std::size_t>(f)].name) << ":"
                               << jsonNumber(gainValue(*set, a, k, f));
                        first = false;
                    }
                    p_.out << "}";
                }
                p_.out << "}";
            }
            p_.out << "},\"options\":{";
            bool first = true;
            for (CommonField f : listedOptions()) {
                const std::optional<std::int16_t> v = optionValue(*set, f);
                p_.out << (first ? "" : ",") << jsonString(optionName(f, o_.raw)) << ":";
                if (o_.raw)
                    p_.out << jsonNumber(v);
                else
                    p_.out << "{\"caption\":" << jsonString(optionCaption(textOf(), optionInfo(f)))
                           << ",\"value\":" << (v ? jsonString(shownOption(*set, f)) : "null")
                           << ",\"code\":" << jsonNumber(v) << "}";
                first = false;
            }
            p_.out << "}}\n";
            return ExitOk;
        }
        // Seven columns, right-aligned, "-" when unknown.
        const auto cell = [](std::optional<std::int16_t> v) {
            char out[16];
            std::snprintf(out, sizeof out, "%7s", v ? std::to_string(*v).c_str() : "-");
            return std::string(out);
        };
        // Gains: name, the row's caption (not with --raw), one column per mode set.
        std::size_t captionWidth = 0;
        // The caption column is as wide as the widest gain caption plus two blanks.
        if (!o_.raw)
            for (int a = 0; a < AxisCount; ++a)
                for (AxisField f : ShownAxisFields)
                    captionWidth = std::max(captionWidth, displayWidth(gainCaption(textOf(), a, f)) + 2);
        // Nine columns cover the 5-wide axis and 4-wide field names; without --raw a blank and the
        // caption column follow.
        p_.out << std::string(9 + (o_.raw ? 0 : 1 + captionWidth), ' ');
        // Each mode set name is right-aligned in 7 columns to sit over its cells: "MODE0" gets two
        // leading blanks.
        for (std::string_view m : ModeSetNames)
            p_.out << " " << padded(std::string(7 - m.size(), ' ') + std::string(m), 7);
        p_.out << "\n";
        for (int a = 0; a < AxisCount; ++a)
            for (AxisField f : ShownAxisFields) {
                p_.out << padded(std::string(AxisNames[static_cast<std::size_t>(a)]), 5)
                       << padded(std::string(AxisFields[static_cast<std::size_t>(f)].name), 4)
                       << (o_.raw ? std::string() : " " + padded(gainCaption(textOf(), a, f), captionWidth));
                for (int k = 0; k < ModeSetCount; ++k)
                    p_.out << " " << cell(gainValue(*set, a, k, f));
                p_.out << "\n";
            }
        p_.out << "\n";
        // Options: name, caption (not with --raw), value.
        captionWidth = 0;
        if (!o_.raw)
            for (CommonField f : listedOptions())
                captionWidth =
                    std::max(captionWidth, displayWidth(optionCaption(textOf(), optionInfo(f))) + 2);
        char line[64];
        for (CommonField f : listedOptions()) {
            if (o_.raw) {
                // A raw row is formatted into a 64-byte buffer: 13 columns of name, a blank, 7 of
                // value.
                std::snprintf(line, sizeof line, "%-13s %7s\n", std::string(optionName(f, true)).c_str(),
                              shownOption(*set, f).c_str());
                p_.out << line;
            } else
                p_.out << padded(std::string(optionName(f, false)), 14)
                       << padded(optionCaption(textOf(), optionInfo(f)), captionWidth) << shownOption(*set, f)
                       << "\n";
        }
        return ExitOk;
    }

    // 0 nothing differs, 1 something does, 2 a file could not be read or the unit not.
    int diff()
    {
        // Either source may be "unit" or a file; one that cannot be loaded ends the run as a usage
        // error.
        const auto a = loadSource(o_.args[0]);
        if (!a)
            return ExitUsage;
        const auto b = loadSource(o_.args[1]);
        if (!b)
            return ExitUsage;
        struct Change {
            std::string field;
            std::optional<std::int16_t> from, to;
            std::string fromShown, toShown;
        };
        const auto shownGain = [](std::optional<std::int16_t> v) { return v ? std::to_string(*v) : "-"; };
        std::vector<Change> changes;
        for (int axis = 0; axis < AxisCount; ++axis)
            for (int k = 0; k < ModeSetCount; ++k)
                for (AxisField f : ShownAxisFields) {
                    const auto va = gainValue(*a, axis, k, f), vb = gainValue(*b, axis, k, f);
                    // Optional values compare as a whole: known against unknown is a difference,
                    // unknown on both sides is not.
                    if (va != vb)
                        changes.push_back({gainName(axis, k, f), va, vb, shownGain(va), shownGain(vb)});
                }
        for (CommonField f : listedOptions()) {
            const auto va = optionValue(*a, f), vb = optionValue(*b, f);
            // Options are compared by stored number but printed as shown.
            if (va != vb)
                changes.push_back(
                    {std::string(optionName(f, o_.raw)), va, vb, shownOption(*a, f), shownOption(*b, f)});
        }
        if (o_.json) {
            p_.out << "{\"changes\":[";
            for (std::size_t i = 0; i < changes.size(); ++i)
                p_.out << (i ? "," : "") << "{\"field\":" << jsonString(changes[i].field)
                       << ",\"a\":" << jsonNumber(changes[i].from) << ",\"b\":" << jsonNumber(changes[i].to)
                       << ",\"aShown\":" << jsonString(changes[i].fromShown)
                       << ",\"bShown\":" << jsonString(changes[i].toShown) << "}";
            p_.out << "]}\n";
        } else {
            for (const Change &c : changes)
                p_.out << c.field << ": " << c.fromShown << " -> " << c.toShown << "\n";
            if (changes.empty())
                say(text("CliNoDifferences"));
        }
        // ExitFailed here means a difference was found, not that something failed.
        return changes.empty() ? ExitOk : ExitFailed;
    }

    // The preset selector's items as the window lists them: 0 the factory settings.
    static constexpr std::array<std::string_view, 4> PresetKeys = {
        "RESHeliNonComboBox", "RESHeliTarvoComboBox", "RESHeliTarvo700ComboBox", "RESHeliKALM07ComboBox"};

    // The same names typed in ASCII, whatever the language (the list of the Japanese file
    // writes "500～600").
    static constexpr std::array<std::string_view, 4> AsciiPresetNames = {"None", "TARVO450", "TARVO700",
                                                                         "500-600"};

    std::optional<int> presetIndex(const std::string &name) const
    {
        // Matched exactly against the chosen language's text or the ASCII name; "factory" is
        // another word for index 0.
        for (std::size_t i = 0; i < PresetKeys.size(); ++i)
            if (text(PresetKeys[i]) == name || AsciiPresetNames[i] == name)
                return static_cast<int>(i);
        if (name == "factory")
            return 0;
        return std::nullopt;
    }

    int reset()
    {
        const std::optional<int> heli = presetIndex(o_.args[0]);
        // An unknown name is refused before connecting, listing "factory" and the preset texts.
        if (!heli) {
            std::string names = "factory";
            for (std::string_view key : PresetKeys)
                names += ", " + text(key);
            say(fillIn(text("CliUnknownPresetMessage"), {o_.args[0], names}));
            return ExitUsage;
        }
        if (!connectAndRead())
            return failed();
        // The preset's index and its shown name are handed to the reset flow.
        const ResetFlowEnd end = runResetFlow(s(), *heli, text(PresetKeys[static_cast<std::size_t>(*heli)]));
        if (o_.json)
            p_.out << "{\"reset\":" << jsonString(o_.args[0])
                   << ",\"completed\":" << (end == ResetFlowEnd::Completed ? "true" : "false") << "}\n";
        return end == ResetFlowEnd::Completed ? ExitOk : ExitFailed;
    }

    int update()
    {
        const std::string &image = o_.args[0];
        auto file = std::make_unique<FirmwareFile>();
        // The image is read before connecting, so an unreadable file ends the run before the port
        // is opened.
        if (!readFirmwareFile(image, *file)) {
            say(text("UPDFileErrorMessage"));
            return ExitUsage;
        }
        if (!connect())
            return failed();
        // A unit that runs only its loader is what an update is for: its box is no failure.
        s().cliDialogs.errorShown = errorsBesidesFirmware();
        // errorShown now leaves out the firmware message, so a unit running only its loader goes
        // on, while any other error box stops the update.
        if (s().cliDialogs.errorShown)
            return ExitFailed;
        // A file that does not suit the unit's kind is refused with the same message as an
        // unreadable one.
        if (!firmwareSuitsUnit(*file, s().kind)) {
            say(text("UPDFileErrorMessage"));
            return ExitUsage;
        }
        const UpdateFlowEnd end = runUpdateFlow(s(), image);
        if (o_.json)
            p_.out << "{\"updated\":" << jsonString(image)
                   << ",\"completed\":" << (end == UpdateFlowEnd::Completed ? "true" : "false")
                   << ",\"firmware\":" << jsonString(trimmed(s().firmware)) << "}\n";
        // An error box during the update fails it even when the flow completed.
        return end == UpdateFlowEnd::Completed && !s().cliDialogs.errorShown ? ExitOk : ExitFailed;
    }

    // ---- Live status ----------------------------------------------------------------------

    std::string statusLine(const StatusView &view) const
    {
        std::ostringstream line;
        for (int a = 0; a < AxisCount; ++a) {
            const AxisStatusView &v = view.axes[static_cast<std::size_t>(a)];
            // One line per tick, axes separated by " | ", as "AIL MODE0 vol V tx T total G [L-H]";
            // "-" stands for no lit lamp or no tx gain.
            line << (a ? " | " : "") << AxisNames[static_cast<std::size_t>(a)] << " "
                 << (v.modeLamp ? ModeSetNames[static_cast<std::size_t>(*v.modeLamp)] : std::string_view("-"))
                 << " vol " << v.volumeGain << " tx " << (v.txGain ? std::to_string(*v.txGain) : "-")
                 << " total " << v.totalGain << " [" << v.limitLow << "-" << v.limitHigh << "]";
        }
        return line.str();
    }

    // One JSON object a tick: when it began, since the first tick, then per axis the lit mode lamp,
    // the gains and the volume limits, as numbers (null where the page shows none).
    std::string statusJson(const StatusView &view, std::int64_t ms) const
    {
        std::ostringstream line;
        line << "{\"ms\":" << ms << ",\"known\":" << (view.known ? "true" : "false");
        for (int a = 0; a < AxisCount; ++a) {
            const AxisStatusView &v = view.axes[static_cast<std::size_t>(a)];
            line << "," << jsonString(AxisNames[static_cast<std::size_t>(a)]) << ":{\"mode\":"
                 << (v.modeLamp ? jsonString(ModeSetNames[static_cast<std::size_t>(*v.modeLamp)]) : "null")
                 << ",\"volume\":" << v.volumeGain
                 << ",\"tx\":" << (v.txGain ? std::to_string(*v.txGain) : "null")
                 << ",\"total\":" << v.totalGain << ",\"low\":" << v.limitLow << ",\"high\":" << v.limitHigh
                 << "}";
        }
        line << "}";
        return line.str();
    }

    int monitor()
    {
        if (!connect() || s().cliDialogs.errorShown)
            return failed();
        if (!hasApplicationFirmware(s().firmware)) {
            say(text("FirmwareErrorMessage"));
            return ExitFailed;
        }
        // Without a known common block the axis mode is taken as 0.
        const int axisMode = s().work.origins.known(Selector::C) ? s().work.common.AxisMode() : 0;
        GarbledStatusReport garbled;
        StatusFaultNotes faultNotes;
        LiveStatus status;
        const std::int64_t start = p_.clock.nowMs();
        // Without --count the loop runs until the platform reports an interrupt or the link is
        // lost.
        for (int n = 0; !o_.count || n < *o_.count; ++n) {
            if (p_.interrupted())
                break;
            const std::int64_t tickStart = p_.clock.nowMs();
            const StatusTick tick =
                runStatusTick(s().serialLink, status, garbled, s().kind, s().firmware, axisMode);
            // A lost link ends monitor: a late answer disconnects the unit with its own message,
            // and any other loss is reported by the session.
            if (tick.lost) {
                if (tick.answeredLate) {
                    s().disconnectUnit();
                    say(text("LinkLateMessage"));
                } else {
                    s().reportLinkLost();
                }
                return ExitFailed;
            }
            // Said on stderr, so only status lines reach stdout.
            if (const std::optional<PollFault> fault = faultNotes.afterTick(tick))
                say(fillIn(text(statusFaultKey(fault->fault)), {fault->command}));
            if (tick.reportGarbled)
                say(text("LinkStatusGarbledMessage"));
            // A tick may give no view, and then prints nothing.
            if (tick.view) {
                p_.out << (o_.json ? statusJson(*tick.view, tickStart - start) : statusLine(*tick.view))
                       << "\n";
                p_.out.flush();
            }
            // Ticks every half second from the first, as the window's timer fires; one that ran
            // past its successor's time gives way to the next one after.
            if (!o_.count || n + 1 < *o_.count) {
                // No wait follows the last counted tick.
                const std::int64_t now = p_.clock.nowMs();
                // Rounds up to the next multiple of 500 ms after start: start 0 and now 1230 give
                // 1500, a wait of 270 ms; a tick that ends at 1600 waits until 2000, so 1500 is
                // skipped.
                const std::int64_t next = start + ((now - start) / 500 + 1) * 500;
                p_.clock.waitWithEvents(static_cast<int>(next - now));
            }
        }
        return ExitOk;
    }

    // Looks for the unit as CONNECT does and writes what it saw, found or not.
    int report()
    {
        // report needs -o; the file is written whatever connect finds.
        if (!o_.output)
            return usage("report");
        // The attempt is logged whether or not a unit answers, so the report shows what the link
        // saw of each port.
        const bool found = connect();
        SerialLink &link = s().serialLink;
        SupportFacts f;
        f.frontEnd = "vireo-cli";
        f.system = p_.system;
        f.qtVersion = p_.qtVersion;
        // runCli has set lang to the chosen language, so this names it even when --lang was not
        // given.
        f.language = o_.lang.value_or("");
        f.nowMs = link.log().now();
        f.ports = p_.ports.presentPorts();
        f.portTrials = link.log().portTrials();
        f.connected = found;
        f.unitPort = link.portName;
        f.baud = link.baudRate;
        // The latency timer is asked only of a port that is still open.
        f.openPortLatencyMs = link.isOpen() ? link.port().latencyTimerMs() : std::nullopt;
        f.kind = s().kind;
        f.firmware = s().firmware;
        f.loader = s().loaderVersion;
        f.work = s().work;
        f.unitCopy = s().cur;
        f.unitCopyKnown = s().curKnown;
        f.standard = s().def;
        f.standardKnown = s().defKnown_;
        const auto &shown = s().cliDialogs.history.messages();
        f.messages.assign(shown.begin(), shown.end());
        f.exchanges = link.log().entries();
        f.exchangesDropped = link.log().dropped();
        f.backupFolder = p_.folders.backups;
        f.home = p_.home;
        const std::string content = buildSupportReport(f, [this](std::string_view key) { return text(key); });
        // The report's bytes are written as they are, replacing any file of that name.
        if (!writeFileReplacing(pathFromUtf8(*o_.output),
                                {reinterpret_cast<const std::uint8_t *>(content.data()), content.size()})) {
            say(fillIn(text("ReportFailedMessage"), {*o_.output}));
            return ExitFailed;
        }
        if (o_.json)
            p_.out << "{\"report\":" << jsonString(*o_.output)
                   << ",\"unitFound\":" << (found ? "true" : "false") << "}\n";
        else
            say(fillIn(text("ReportSavedMessage"), {*o_.output}));
        return ExitOk;
    }

    CliPlatform &p_;
    Options o_;
    const CliTexts &texts_;
    const CliTexts &english_; // the English items, which set takes in any language
    std::unique_ptr<ChosenPortLister> chosen_;
    std::unique_ptr<CliSession> session_;
    bool portNotSerial_ = false;
    std::ostringstream json_; // the document of write and set, completed at the end
};

// The texts of a shipped language file; nothing when none of its places holds a readable one.
std::optional<CliTexts> loadTexts(const CliPlatform &platform, const std::string &lang)
{
    // Candidates are tried in order and the first that reads wins; without readLanguageFile
    // nothing is read.
    for (const auto &path : languageFileCandidates(platform.programDir, lang))
        if (const auto decoded = platform.readLanguageFile ? platform.readLanguageFile(path) : std::nullopt) {
            CliTexts texts;
            texts.load(*decoded);
            return texts;
        }
    return std::nullopt;
}

bool shipped(const std::string &lang)
{
    // Only these two ship with the program; any other id has to be a folder the user added.
    return lang == "ja" || lang == "en";
}

// The languages the user added: the folders of folders.languages that hold a language.dat.
std::vector<std::string> userLanguages(const CliPlatform &platform)
{
    std::vector<std::string> ids;
    if (!platform.folders.languages)
        return ids;
    std::error_code ec;
    // A folder that cannot be read gives no languages; each subfolder holding a regular
    // language.dat counts, named by the folder, with the shipped names left out.
    for (const auto &entry : std::filesystem::directory_iterator(*platform.folders.languages, ec)) {
        std::error_code fileError;
        const std::string id = entry.path().filename().string();
        if (!shipped(id) && std::filesystem::is_regular_file(entry.path() / "language.dat", fileError))
            ids.push_back(id);
    }
    // Sorted in byte order, so listings and messages name them in a fixed order.
    std::sort(ids.begin(), ids.end());
    return ids;
}

// The texts of lang: a language the user added over the Japanese ones (a partial translation
// keeps their other texts; an unreadable one leaves them), as the window loads it.
std::optional<CliTexts> loadLanguage(const CliPlatform &platform, const std::string &lang)
{
    // A shipped language is loaded directly; an added one needs the Japanese file first and gives
    // nothing without it.
    std::optional<CliTexts> texts = loadTexts(platform, shipped(lang) ? lang : "ja");
    if (texts && !shipped(lang) && platform.folders.languages && platform.readLanguageFile)
        if (const auto decoded =
                platform.readLanguageFile(*platform.folders.languages / lang / "language.dat"))
            texts->load(*decoded);
    return texts;
}

// --lang, else the system's language among the shipped and the user's.
std::optional<std::string> chosenLanguage(const CliPlatform &platform, const Options &o)
{
    const std::vector<std::string> added = userLanguages(platform);
    if (o.lang) {
        // --lang must name a shipped or added language exactly; anything else gives nothing, which
        // runCli reports.
        if (shipped(*o.lang) || std::find(added.begin(), added.end(), *o.lang) != added.end())
            return o.lang;
        return std::nullopt;
    }
    std::vector<std::string> ids = added;
    // English is offered besides the added languages; Japanese needs no id, since startLanguage's
    // empty answer stands for it.
    ids.push_back("en");
    const std::string id = startLanguage(platform.wantedLanguages, ids);
    // An empty id from startLanguage means the default, Japanese.
    return id.empty() ? "ja" : id;
}

} // namespace

std::vector<std::filesystem::path> languageFileCandidates(const std::filesystem::path &programDir,
                                                          const std::string &lang)
{
    // Only "ja" has a path of its own; any other id looks up the English file. For a program in
    // /opt/vireo/bin, English is looked for in /opt/vireo/bin/lang/en/language.dat, then in
    // /opt/vireo/bin/../share/vireo/lang/en/language.dat.
    const std::filesystem::path relative =
        lang == "ja" ? std::filesystem::path("language.dat") : std::filesystem::path("lang/en/language.dat");
    return {programDir / relative, programDir / ".." / "share" / "vireo" / relative};
}

int runCli(const std::vector<std::string> &args, CliPlatform &platform)
{
    Options o;
    const std::optional<std::string> badOption = parseArguments(args, o);
    // --version alone answers before any language file is needed; given with a command it becomes
    // a usage error below.
    if (o.version && !badOption && o.command.empty()) {
        platform.out << "vireo-cli " << platform.version << "\n";
        return ExitOk;
    }
    // The language is chosen before the usage checks, so their messages are worded in it.
    const std::optional<std::string> lang = chosenLanguage(platform, o);
    if (!lang) {
        platform.err << "vireo-cli: --lang takes ja or en";
        std::string added;
        for (const std::string &id : userLanguages(platform))
            added += (added.empty() ? "" : ", ") + id;
        if (!added.empty())
            platform.err << ", or a language you added: " << added;
        platform.err << "\n";
        return ExitUsage;
    }
    o.lang = *lang; // the one chosen, as the report names it
    const std::optional<CliTexts> texts = loadLanguage(platform, *lang);
    if (!texts) {
        platform.err << "vireo-cli: the language file (language.dat) was not found beside the program\n";
        return ExitUsage;
    }
    // The English texts let set take items typed in English; with English chosen they are the same
    // texts, and an English file that cannot be read leaves empty ones.
    const CliTexts english = *lang == "en" ? *texts : loadTexts(platform, "en").value_or(CliTexts());

    // A bad option is reported only now, in the chosen language, naming the command when one was
    // given.
    if (badOption) {
        platform.err << fillIn(texts->text("CliUsageError"), {*badOption, o.command.empty() ? "" : o.command})
                     << "\n";
        return ExitUsage;
    }
    const CommandInfo *command = findCommand(o.command);
    // Without a command the general help goes to stderr as a usage error; --help or "help" prints
    // it on stdout, and "help write" prints that command's help instead.
    if (o.command.empty() || o.command == "help") {
        const CommandInfo *about = o.args.empty() ? nullptr : findCommand(o.args[0]);
        (o.help || o.command == "help" ? platform.out : platform.err)
            << withLineBreaks(texts->text(about ? about->helpKey : "CliHelp")) << "\n";
        return o.help || o.command == "help" ? ExitOk : ExitUsage;
    }
    if (!command) {
        platform.err << fillIn(texts->text("CliUnknownCommand"), {o.command}) << "\n";
        return ExitUsage;
    }
    // --help after a known command prints its help and runs nothing.
    if (o.help) {
        platform.out << withLineBreaks(texts->text(command->helpKey)) << "\n";
        return ExitOk;
    }
    const std::optional<std::string> misplaced = misplacedOption(o);
    // A wrong argument count, an option the command does not take, or --version with a command is
    // a usage error; the message names the misplaced option, else --version, else the command.
    if (o.args.size() < command->minArgs || o.args.size() > command->maxArgs || misplaced || o.version) {
        platform.err << fillIn(texts->text("CliUsageError"), {misplaced   ? *misplaced
                                                              : o.version ? "--version"
                                                                          : std::string(command->name),
                                                              o.command})
                     << "\n";
        return ExitUsage;
    }
    // Only a known command with checked arguments and options reaches Program.
    Program program(platform, o, *texts, english);
    return program.run();
}

} // namespace vireo
