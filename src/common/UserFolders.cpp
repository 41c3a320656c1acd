/*
 * Works out the settings file and the data, backup and language folders from environment
 * variables. The environment is either read from this process by the platform's own call or handed
 * in as a FolderEnvironment. userFolders judges every variable as text by the chosen platform's
 * rules. A variable that is not absolute counts as unset, and nothing propagates: each folder
 * below a missing one is missing too.
 */
#include "common/UserFolders.h"

#include "common/Paths.h"

#include <cstdlib>

#ifdef _WIN32
#include <windows.h>
#endif

namespace vireo
{

namespace
{

// Both platforms' rules are judged on the text, so that either can be worked out (and tested)
// on the other: std::filesystem::path knows only the rules of the platform it runs on.
bool posixAbsolute(const std::string &text)
{
    return !text.empty() && text.front() == '/';
}

bool windowsSeparator(char c)
{
    return c == '\\' || c == '/';
}

bool windowsAbsolute(const std::string &text)
{
    // A drive letter, a colon and a separator, as in "C:\" or "d:/"; "C:" or "C:foo" is relative
    // to a drive's current folder and does not count.
    const bool drive = text.size() >= 3 &&
                       ((text[0] >= 'A' && text[0] <= 'Z') || (text[0] >= 'a' && text[0] <= 'z')) &&
                       text[1] == ':' && windowsSeparator(text[2]);
    // Two leading separators, as in a network path "\\server\share".
    const bool network = text.size() >= 2 && windowsSeparator(text[0]) && windowsSeparator(text[1]);
    return drive || network;
}

// Turns a usable variable into a path; an unusable one into nothing, which every later below()
// passes on.
std::optional<std::filesystem::path> folderIf(bool usable, const std::string &text)
{
    if (!usable)
        return std::nullopt;
    return pathFromUtf8(text);
}

// Nothing stays nothing, so a missing base never yields a path relative to the working folder.
std::optional<std::filesystem::path> below(const std::optional<std::filesystem::path> &base,
                                           const std::filesystem::path &relative)
{
    if (!base)
        return std::nullopt;
    return *base / relative;
}

#ifdef _WIN32
// The variable as UTF-8; empty when unset. GetEnvironmentVariableW reads the process's own
// environment block, never a copy converted through the ANSI code page.
std::string windowsVariable(const wchar_t *name)
{
    std::wstring value;
    for (;;) {
        // With no buffer the call gives the size needed, the terminating null included; zero means
        // the variable is unset or cannot be read.
        const DWORD size = GetEnvironmentVariableW(name, nullptr, 0);
        if (size == 0)
            return {};
        value.assign(size, L'\0');
        const DWORD length = GetEnvironmentVariableW(name, value.data(), size);
        if (length == 0)
            return {};
        // On success the length excludes the null and so is below size; a length not below size is
        // the size the value needs now, so the loop asks again with the new size.
        if (length < size) { // else it grew in between: ask again
            value.resize(length);
            break;
        }
    }
    const int wideLength = static_cast<int>(value.size());
    // First call sizes the UTF-8 result, second fills it; the explicit length keeps any null out
    // of the result.
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, value.data(), wideLength, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0)
        return {};
    std::string utf8(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, value.data(), wideLength, utf8.data(), bytes, nullptr, nullptr);
    return utf8;
}
#else
std::string posixVariable(const char *name)
{
    const char *value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}
#endif

} // namespace

FolderPlatform thisFolderPlatform()
{
#ifdef _WIN32
    return FolderPlatform::Windows;
#else
    return FolderPlatform::Posix;
#endif
}

UserFolders userFolders(FolderPlatform platform, const FolderEnvironment &environment)
{
    UserFolders folders;
    if (platform == FolderPlatform::Windows) {
        const auto roaming = folderIf(windowsAbsolute(environment.appData), environment.appData);
        const auto local = folderIf(windowsAbsolute(environment.localAppData), environment.localAppData);
        folders.settingsFile = below(roaming, std::filesystem::path("vireo") / "vireo.ini");
        folders.data = below(local, "vireo");
        // Names the variable in a message when there is no data folder, even when the variable is
        // set but not absolute.
        folders.dataSource = "%LOCALAPPDATA%";
    } else {
        const auto home = folderIf(posixAbsolute(environment.home), environment.home);
        // XDG_CONFIG_HOME overrides; only when it is unset or relative does the HOME fallback
        // apply, and without an absolute HOME there is no settings file.
        auto config = folderIf(posixAbsolute(environment.xdgConfigHome), environment.xdgConfigHome);
        if (!config)
            config = below(home, ".config");
        auto data = folderIf(posixAbsolute(environment.xdgDataHome), environment.xdgDataHome);
        if (!data)
            data = below(home, std::filesystem::path(".local") / "share");
        folders.settingsFile = below(config, std::filesystem::path("vireo") / "vireo.conf");
        folders.data = below(data, "vireo");
        folders.dataSource = "XDG_DATA_HOME";
    }
    // Both hang below the data folder, so they are nothing whenever the data folder is.
    folders.backups = below(folders.data, "backups");
    folders.languages = below(folders.data, "lang");
    return folders;
}

FolderEnvironment environmentOfThisProcess()
{
    FolderEnvironment environment;
#ifdef _WIN32
    environment.appData = windowsVariable(L"APPDATA");
    environment.localAppData = windowsVariable(L"LOCALAPPDATA");
#else
    environment.home = posixVariable("HOME");
    environment.xdgConfigHome = posixVariable("XDG_CONFIG_HOME");
    environment.xdgDataHome = posixVariable("XDG_DATA_HOME");
#endif
    return environment;
}

UserFolders userFoldersOfThisSystem()
{
    return userFolders(thisFolderPlatform(), environmentOfThisProcess());
}

} // namespace vireo
