// kalm07-sim: simulated KALM07 units on pseudo-terminals.
//
// Prints the VIREO_EXTRA_PORTS value for its ports as the first line on stdout, then serves
// until it is killed (SIGTERM, SIGINT or SIGHUP end it cleanly).
#include "UnitSimulator.h"
#include "pty/PtyHost.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using namespace vireo;

// Written only by the signal handler and handed to host.run, which serves until it turns nonzero;
// volatile sig_atomic_t lets the handler's write reach the loop.
volatile std::sig_atomic_t stopRequested = 0;

// Does nothing but raise the flag: the shutdown itself is host.run returning and main returning 0,
// so the usual destructors run.
void onSignal(int)
{
    stopRequested = 1;
}

constexpr const char *Usage = R"(usage: kalm07-sim [options]
Serves simulated KALM07 units on pseudo-terminals. The first line on stdout is the
value for VIREO_EXTRA_PORTS (path=busid;path=busid); then it runs until killed.

  --kind 1|2            unit kind (default 2)
  --firmware TEXT       application firmware version, six characters with the leading
                        blank, e.g. " 0.5.0" (default " 0.5.0")
  --loader              only the loader is present (VER answers 0000)
  --loader-version TEXT UPVER answer without CR LF (default 0.3.0 for kind 1, 0.4.1 for 2)
  --bauds LIST          rates the unit answers at, e.g. 230400,250000 (default: kind 1
                        application 230400, loader 250000, transfer 230400; kind 2 both)
  --latency-ms N        adapter latency added to every reply (default 0)
  --wire-timing         delay replies by the line time of command and reply (10 bits a byte)
  --animate             let the live gains follow a slow sine
  --mode-step S         the flight mode of every axis steps MODE0, MODE1, EXTRA every S
                        seconds, as a flight-mode switch would
  --fault RULE          [PREFIX][#N]:ACTION[=ARG], repeatable; ACTION is silence, ignore,
                        short[=K], garbage[=K], wrongack, late=MS, disconnect, unplug or misstore[=K]
  --state FILE          keep stored values and firmware in FILE between runs (unit i > 0
                        uses FILE.i); an existing file overrides --firmware
  --units N             serve N identical units (default 1)
  --empty-ports N       first list N more FTDI ports with nothing behind them
  --transcript FILE     append every command and reply to FILE ("-" for stderr)
  --help                this text
)";

// The unit config is copied into every unit, while fault rules stay as text and are added to each
// unit separately.
struct Options {
    UnitConfig config;
    std::vector<std::string> faults;
    std::string statePath;
    std::string transcriptPath;
    int units = 1;
    int emptyPorts = 0;
};

// Prints with the program prefix and returns false, so a bool parser can end with return
// fail(...).
bool fail(const std::string &message)
{
    std::cerr << "kalm07-sim: " << message << "\n";
    return false;
}

// Accepts only a whole-text number of at least min: "12x" stops with used 2 of 3 and fails, and an
// empty or out-of-range text makes std::stoi throw, which counts as failure.
bool parseInt(const std::string &text, int &value, int min)
{
    try {
        std::size_t used = 0;
        value = std::stoi(text, &used);
        return used == text.size() && value >= min;
    } catch (...) {
        return false;
    }
}

// Later options overwrite earlier ones, except --bauds and --fault, which append; the first bad
// option ends parsing with false, which main turns into exit code 2.
bool parseOptions(int argc, char **argv, Options &o)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next argument as the value and moves i past it, so the loop does not read it
        // as an option.
        auto value = [&](std::string &out) {
            if (i + 1 >= argc)
                return fail(arg + " needs a value");
            out = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--help" || arg == "-h") {
            std::cout << Usage;
            std::exit(0);
        } else if (arg == "--kind") {
            if (!value(v) || (v != "1" && v != "2"))
                return fail("--kind takes 1 or 2");
            o.config.kind = v == "1" ? UnitKind::Kind1 : UnitKind::Kind2;
        } else if (arg == "--firmware") {
            if (!value(v))
                return false;
            if (v.size() != 6)
                return fail("--firmware takes six characters with the leading blank, e.g. \" 0.5.0\"");
            o.config.firmware = v;
        } else if (arg == "--loader") {
            // Only clears the firmware; a --firmware after it sets one again, so their order on
            // the command line decides.
            o.config.firmware.reset();
        } else if (arg == "--loader-version") {
            if (!value(o.config.loaderVersion))
                return false;
        } else if (arg == "--bauds") {
            if (!value(v))
                return false;
            // Splits on commas; an empty item, as in "230400,,250000", is rejected by parseInt.
            std::stringstream list(v);
            std::string item;
            while (std::getline(list, item, ',')) {
                int baud = 0;
                if (!parseInt(item, baud, 1))
                    return fail("--bauds takes rates separated by commas");
                o.config.bauds.push_back(static_cast<std::uint32_t>(baud));
            }
        } else if (arg == "--latency-ms") {
            if (!value(v) || !parseInt(v, o.config.latencyMs, 0))
                return fail("--latency-ms takes a whole number of milliseconds");
        } else if (arg == "--wire-timing") {
            o.config.wireTiming = true;
        } else if (arg == "--animate") {
            o.config.animate = true;
        } else if (arg == "--mode-step") {
            int seconds = 0;
            if (!value(v) || !parseInt(v, seconds, 1))
                return fail("--mode-step takes a whole number of seconds");
            // Seconds become milliseconds: 5 gives 5000.
            o.config.modeStepMs = seconds * 1000;
        } else if (arg == "--fault") {
            if (!value(v))
                return false;
            std::string error;
            // Parsed here only to check it, so a bad rule stops the program before any port opens;
            // each unit parses the kept text again through addFault.
            if (!FaultRule::parse(v, &error))
                return fail(error);
            o.faults.push_back(v);
        } else if (arg == "--state") {
            if (!value(o.statePath))
                return false;
        } else if (arg == "--units") {
            if (!value(v) || !parseInt(v, o.units, 1))
                return fail("--units takes a count from 1 on");
        } else if (arg == "--empty-ports") {
            if (!value(v) || !parseInt(v, o.emptyPorts, 0))
                return fail("--empty-ports takes a count");
        } else if (arg == "--transcript") {
            if (!value(o.transcriptPath))
                return false;
        } else {
            return fail("unknown option " + arg + " (see --help)");
        }
    }
    return true;
}

// Unit 0 uses the path as given; unit 2 of "state.txt" uses "state.txt.2".
std::string statePathFor(const std::string &base, int index)
{
    return index == 0 ? base : base + "." + std::to_string(index);
}

} // namespace

int main(int argc, char **argv)
{
    Options options;
    if (!parseOptions(argc, argv, options))
        return 2;

    // Declared at main's scope because the transcript callbacks keep a pointer to it for the whole
    // run; opened for appending, so earlier runs stay.
    std::ofstream transcriptFile;
    std::ostream *transcript = nullptr;
    if (options.transcriptPath == "-") {
        transcript = &std::cerr;
    } else if (!options.transcriptPath.empty()) {
        transcriptFile.open(options.transcriptPath, std::ios::app);
        if (!transcriptFile) {
            fail("cannot open " + options.transcriptPath);
            return 2;
        }
        transcript = &transcriptFile;
    }

    std::vector<std::unique_ptr<UnitSimulator>> units;
    PtyHost host;
    std::string extraPorts;
    // Names the port last added, so it must follow each successful addUnit; entries are joined by
    // ';', the first empty port giving path=FTDIBUS\VID_0403+PID_6001+EMPTY1\0000.
    auto listPort = [&](const std::string &serial) {
        if (!extraPorts.empty())
            extraPorts += ';';
        extraPorts +=
            host.slavePath(host.unitCount() - 1) + "=FTDIBUS\\VID_0403+PID_6001+" + serial + "\\0000";
    };
    // Empty ports come first, so they precede the simulated units in the printed list.
    for (int i = 0; i < options.emptyPorts; ++i) {
        std::string error;
        if (!host.addUnit(nullptr, &error)) {
            fail(error);
            return 1;
        }
        listPort("EMPTY" + std::to_string(i + 1));
    }
    for (int i = 0; i < options.units; ++i) {
        auto unit = std::make_unique<UnitSimulator>(options.config);
        for (const auto &rule : options.faults)
            unit->addFault(rule);
        if (!options.statePath.empty()) {
            const std::string path = statePathFor(options.statePath, i);
            std::string error;
            // A missing file fails with an empty error and passes silently, leaving the configured
            // firmware; any other failure is reported and the unit still starts.
            if (!unit->loadStateFile(path, &error) && !error.empty())
                std::cerr << "kalm07-sim: ignoring " << path << ": " << error << "\n";
            // A raw pointer is enough: moving the unique_ptr into units later does not move the
            // simulator, which lives until main returns.
            UnitSimulator *u = unit.get();
            unit->onMemoryChanged = [u, path] {
                std::string saveError;
                if (!u->saveStateFile(path, &saveError))
                    std::cerr << "kalm07-sim: " << saveError << "\n";
            };
        }
        if (transcript) {
            // Captures the index by value; the "[i] " prefix appears only with several units, and
            // std::endl flushes each entry so a killed process leaves a complete file.
            unit->onTranscript = [transcript, i, multi = options.units > 1](const TranscriptEntry &e) {
                if (multi)
                    *transcript << "[" << i << "] ";
                *transcript << UnitSimulator::formatEntry(e) << std::endl;
            };
        }
        std::string error;
        if (!host.addUnit(unit.get(), &error)) {
            fail(error);
            return 1;
        }
        // Unit 0 gets "SIM0001".
        char serial[32];
        std::snprintf(serial, sizeof serial, "SIM%04d", i + 1);
        listPort(serial);
        units.push_back(std::move(unit));
    }

    // Value-initialised, so sa_flags is zero and SA_RESTART is unset: a blocking call interrupted
    // by one of these signals can return early with EINTR instead of resuming.
    struct sigaction action {
    };
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
    // A write to a peer that closed then fails with an error instead of ending the process.
    std::signal(SIGPIPE, SIG_IGN);

    // Flushed at once, since a reader waits for this first line before using the ports.
    std::cout << extraPorts << std::endl;
    // Returns once stopRequested is set; host, declared after units, is destroyed before the
    // simulators it points to.
    host.run(stopRequested);
    return 0;
}
