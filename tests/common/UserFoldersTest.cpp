// The user's folders by each platform's rules, both worked out here whatever the test runs on.
#include "common/UserFolders.h"
#include "common/Paths.h"
#include "files/ParameterFile.h"

#include <gtest/gtest.h>

#include <optional>

namespace vireo
{
namespace
{

namespace fs = std::filesystem;

// A folder the environment names, taken as the program takes it (UTF-8), with the parts the
// program adds below it. On Linux "C:\Users\x" is one element, so an expected Windows path is
// built from its base the same way rather than written out whole.
std::optional<fs::path> below(const char *base, const fs::path &relative)
{
    if (base == nullptr)
        return std::nullopt;
    return pathFromUtf8(base) / relative;
}

TEST(UserFolders, PerPlatform)
{
    using enum FolderPlatform;
    struct Case {
        const char *what;
        FolderPlatform platform;
        FolderEnvironment environment;
        const char *configBase; // the folder vireo/ of the settings is in; nullptr: no settings file
        const char *dataBase;   // the folder vireo/ of the data is in; nullptr: no data folder
    };
    const Case cases[] = {
        {"XDG folders",
         Posix,
         {.home = "/home/pilot", .xdgConfigHome = "/cfg", .xdgDataHome = "/data"},
         "/cfg",
         "/data"},
        {"no XDG folders: under HOME",
         Posix,
         {.home = "/home/pilot"},
         "/home/pilot/.config",
         "/home/pilot/.local/share"},
        {"relative XDG folders are ignored",
         Posix,
         {.home = "/home/pilot", .xdgConfigHome = "cfg", .xdgDataHome = "data/"},
         "/home/pilot/.config",
         "/home/pilot/.local/share"},
        {"each XDG folder on its own",
         Posix,
         {.home = "/home/pilot", .xdgDataHome = "/data"},
         "/home/pilot/.config",
         "/data"},
        {"XDG folders without HOME",
         Posix,
         {.xdgConfigHome = "/cfg", .xdgDataHome = "/data"},
         "/cfg",
         "/data"},
        {"no HOME: none", Posix, {}, nullptr, nullptr},
        {"relative HOME: none", Posix, {.home = "pilot"}, nullptr, nullptr},
        {"Windows variables mean nothing on POSIX",
         Posix,
         {.appData = "/roaming", .localAppData = "/local"},
         nullptr,
         nullptr},
        {"a user name beyond ASCII",
         Posix,
         {.home = "/home/パイロット"},
         "/home/パイロット/.config",
         "/home/パイロット/.local/share"},

        {"APPDATA and LOCALAPPDATA",
         Windows,
         {.appData = "C:\\Users\\pilot\\AppData\\Roaming",
          .localAppData = "C:\\Users\\pilot\\AppData\\Local"},
         "C:\\Users\\pilot\\AppData\\Roaming",
         "C:\\Users\\pilot\\AppData\\Local"},
        {"no LOCALAPPDATA: no data folder",
         Windows,
         {.appData = "C:\\Users\\pilot\\AppData\\Roaming"},
         "C:\\Users\\pilot\\AppData\\Roaming",
         nullptr},
        {"no APPDATA: no settings file",
         Windows,
         {.localAppData = "C:\\Users\\pilot\\AppData\\Local"},
         nullptr,
         "C:\\Users\\pilot\\AppData\\Local"},
        {"POSIX variables mean nothing on Windows",
         Windows,
         {.home = "/home/pilot", .xdgConfigHome = "/cfg", .xdgDataHome = "/data"},
         nullptr,
         nullptr},
        {"relative or without a root: none",
         Windows,
         {.appData = "AppData\\Roaming", .localAppData = "C:AppData\\Local"},
         nullptr,
         nullptr},
        {"forward slashes and network folders",
         Windows,
         {.appData = "\\\\server\\profiles\\pilot", .localAppData = "d:/Users/pilot/AppData/Local"},
         "\\\\server\\profiles\\pilot",
         "d:/Users/pilot/AppData/Local"},
        {"a user name beyond ASCII",
         Windows,
         {.appData = "C:\\Users\\パイロット\\AppData\\Roaming",
          .localAppData = "C:\\Users\\Ελένη\\AppData\\Local"},
         "C:\\Users\\パイロット\\AppData\\Roaming",
         "C:\\Users\\Ελένη\\AppData\\Local"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.what) + (c.platform == Windows ? " (Windows)" : " (POSIX)"));
        const UserFolders folders = userFolders(c.platform, c.environment);
        const fs::path settingsName = c.platform == Windows ? "vireo.ini" : "vireo.conf";
        EXPECT_EQ(folders.settingsFile, below(c.configBase, fs::path("vireo") / settingsName));
        EXPECT_EQ(folders.data, below(c.dataBase, "vireo"));
        EXPECT_EQ(folders.backups, below(c.dataBase, fs::path("vireo") / "backups"));
        EXPECT_EQ(folders.languages, below(c.dataBase, fs::path("vireo") / "lang"));
    }
}

} // namespace
} // namespace vireo
