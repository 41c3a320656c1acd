#pragma once
// vireo-cli's command core: the arguments, the commands and their output, on the same flows
// as the window (connect, READ, WRITE, reset, firmware update). Qt-free; main.cpp supplies
// the serial port, the port list, the clock, the terminal and the user's folders.
//
// Exit status: 0 success; 1 the unit or the link failed, or the user declined; 2 bad usage, a
// bad or refused file, or a value the unit cannot take. diff: 0 no differences, 1 differences,
// 2 any trouble. Messages go to err in the chosen language, data to out (one JSON document with
// --json; monitor one JSON line a tick).
#include "common/UserFolders.h"
#include "seams/Clock.h"
#include "seams/PortLister.h"
#include "seams/SerialPort.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace vireo
{

inline constexpr int ExitOk = 0;
inline constexpr int ExitFailed = 1;
inline constexpr int ExitUsage = 2;

// What a path given with --port is.
enum class PortPath {
    Serial,    // a serial port, or something that may be one (the open says more)
    Missing,   // nothing is there
    NotSerial, // a file, a folder, or a device that is no serial port
};

struct CliPlatform {
    SerialPort &port;
    PortLister &ports;
    Clock &clock;
    // Why a port cannot be opened; empty when it can.
    std::function<std::string(const std::string &portName)> probePort;
    // The decoded text of a language file; nothing when it cannot be read.
    std::function<std::optional<std::u16string>(const std::filesystem::path &)> readLanguageFile;
    // The folder of the executable (language files, presets).
    std::filesystem::path programDir;
    std::ostream &out;
    std::ostream &err;
    // A line typed on the terminal; nothing when there is no terminal to ask on.
    std::function<std::optional<std::string>()> readAnswer;
    // Ctrl-C was pressed.
    std::function<bool()> interrupted = [] { return false; };
    // The user's folders (backups go into folders.backups); none named: no backup can be kept.
    UserFolders folders = {};
    // The program's version, as --version prints it.
    std::string version = {};
    // Messages go to a terminal: progress may rewrite its line.
    bool errIsTerminal = false;
    // What --port names; unset: taken to be a serial port.
    std::function<PortPath(const std::string &path)> portPath = {};
    // For the report: the operating system, the Qt version, and the home folder it writes "~".
    std::string system = {};
    std::string qtVersion = {};
    std::string home = {};
    // The languages the system asks for (app/StartLanguage.h wantedLanguages): without --lang,
    // the messages are in the first of them there is a file for; none: English.
    std::vector<std::string> wantedLanguages = {};
};

// args without the program name.
int runCli(const std::vector<std::string> &args, CliPlatform &platform);

// The language file for --lang: "ja" assets/language.dat, "en" assets/lang/en/language.dat,
// looked for beside the program and then in ../share/vireo. (A language the user added is
// read from folders.languages over the Japanese texts, as the window reads it.)
std::vector<std::filesystem::path> languageFileCandidates(const std::filesystem::path &programDir,
                                                          const std::string &lang);

} // namespace vireo
