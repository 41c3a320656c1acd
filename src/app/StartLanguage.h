#pragma once
// The language a run starts in until the user chooses one in the window's menu: the system's.
// Japanese for a Japanese system (the default language file, id ""), the language of a file
// the user added when the system asks for it, otherwise English. The window and vireo-cli
// follow the same rule; the front ends read the system once and hand it over.
#include "common/UserFolders.h"

#include <string>
#include <string_view>
#include <vector>

namespace vireo
{

// What the system says about the user's language, as the platform keeps it; empty when unset.
struct LocaleEnvironment {
    std::string language = {};   // POSIX: LANGUAGE, a list by preference ("de:en")
    std::string lcAll = {};      // POSIX: LC_ALL
    std::string lcMessages = {}; // POSIX: LC_MESSAGES
    std::string lang = {};       // POSIX: LANG
    std::string uiLanguage = {}; // Windows: the user's display language ("ja-JP")
};

// The languages the system asks for, the first choice first, as the platform's rules give
// them. POSIX: the locale of messages is LC_ALL, else LC_MESSAGES, else LANG (the first that is
// set); LANGUAGE's list comes before it, except under the "C" or "POSIX" locale, which asks for
// nothing (as gettext reads them). Windows: the display language.
std::vector<std::string> wantedLanguages(FolderPlatform platform, const LocaleEnvironment &environment);

// The language file to start with among the ids of the files there are besides the default
// ("en", and those the user added): for each wanted language in turn (a locale name such as
// "ja_JP.UTF-8", "de_AT@euro" or "pt-BR"), Japanese is the default (""), else the file whose id
// is the locale ("pt_BR") or its language ("pt"), letter case and '-' or '_' alike. None wanted,
// or none there: "en" when it is there, else the default.
std::string startLanguage(const std::vector<std::string> &wanted, const std::vector<std::string> &ids);

// The system's language settings of this process (on Windows, GetUserDefaultUILanguage).
LocaleEnvironment localeEnvironmentOfThisProcess();

} // namespace vireo
