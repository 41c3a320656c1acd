#pragma once
// The user's own folders: where the settings are kept, where backups go and where the user's
// language files are looked for. Worked out from a few environment variables by the rules of
// each platform; the front ends read the environment once and hand the result to the core,
// which reads no environment itself.
#include <filesystem>
#include <optional>
#include <string>

namespace vireo
{

enum class FolderPlatform { Posix, Windows };

// The platform this program was built for.
FolderPlatform thisFolderPlatform();

// The variables the folders come from, as UTF-8; empty when unset. Each platform reads its own.
struct FolderEnvironment {
    std::string home = {};          // POSIX: HOME
    std::string xdgConfigHome = {}; // POSIX: XDG_CONFIG_HOME
    std::string xdgDataHome = {};   // POSIX: XDG_DATA_HOME
    std::string appData = {};       // Windows: APPDATA (roaming)
    std::string localAppData = {};  // Windows: LOCALAPPDATA
};

// Each folder is nothing when the environment names none.
struct UserFolders {
    std::optional<std::filesystem::path> settingsFile; // an INI file
    std::optional<std::filesystem::path> data;         // the program's own data folder
    std::optional<std::filesystem::path> backups;      // data/backups
    std::optional<std::filesystem::path> languages;    // data/lang: "<id>/language.dat"
    // What names the data folder, for a message when there is none.
    std::string dataSource;
};

// POSIX: settings $XDG_CONFIG_HOME/vireo/vireo.conf, data $XDG_DATA_HOME/vireo; an XDG folder
// counts only when it is absolute, else $HOME/.config and $HOME/.local/share (HOME absolute
// too).
// Windows: settings %APPDATA%\vireo\vireo.ini, data %LOCALAPPDATA%\vireo; each only when it is
// absolute (a drive and its root, or a network path).
UserFolders userFolders(FolderPlatform platform, const FolderEnvironment &environment);

// The variables of this platform from this process's environment (on Windows read as UTF-16,
// so that a user name outside the ANSI code page comes through).
FolderEnvironment environmentOfThisProcess();

// userFolders for this platform and this process's environment.
UserFolders userFoldersOfThisSystem();

} // namespace vireo
