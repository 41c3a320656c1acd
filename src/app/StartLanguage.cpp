/*
 * Turns the platform's language settings into a ranked list of wanted locales, then picks the
 * language file to start with from that list. Every locale text is compared only after localeName
 * normalises it, so letter case, '-' against '_', and any codeset or modifier suffix make no
 * difference. localeEnvironmentOfThisProcess reads the raw settings, wantedLanguages ranks them,
 * and startLanguage matches them against the ids on offer.
 */
#include "app/StartLanguage.h"

#include <algorithm>
#include <cstdlib>

#ifdef _WIN32
#include <windows.h>
#endif

namespace vireo
{

namespace
{

// "de_AT.UTF-8@euro" → "de_at"; "pt-BR" → "pt_br".
std::string localeName(std::string_view text)
{
    // find_first_of gives npos when there is no '.' or '@', and substr then keeps the whole text.
    text = text.substr(0, text.find_first_of(".@"));
    // Only ASCII capitals are lowered; any other byte, UTF-8 included, is copied unchanged.
    std::string name;
    for (const char c : text)
        name += c == '-' ? '_' : static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return name;
}

bool asksForNothing(std::string_view locale)
{
    const std::string name = localeName(locale);
    // After normalising, "C.UTF-8" becomes "c" and so asks for nothing, just as an unset variable
    // does.
    return name.empty() || name == "c" || name == "posix";
}

std::vector<std::string> split(std::string_view list, char separator)
{
    std::vector<std::string> items;
    while (!list.empty()) {
        // Without a further separator end is the remaining length, so the last item is taken
        // whole; empty items, such as the one in "de::en", are skipped.
        const std::size_t end = std::min(list.find(separator), list.size());
        if (end > 0)
            items.emplace_back(list.substr(0, end));
        list.remove_prefix(std::min(end + 1, list.size()));
    }
    return items;
}

#ifndef _WIN32
std::string posixVariable(const char *name)
{
    const char *value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}
#endif

} // namespace

std::vector<std::string> wantedLanguages(FolderPlatform platform, const LocaleEnvironment &environment)
{
    if (platform == FolderPlatform::Windows)
        return asksForNothing(environment.uiLanguage) ? std::vector<std::string>{}
                                                      : std::vector<std::string>{environment.uiLanguage};
    // The first non-empty of LC_ALL, LC_MESSAGES and LANG wins, even when a later one names
    // another language.
    const std::string &messages = !environment.lcAll.empty()        ? environment.lcAll
                                  : !environment.lcMessages.empty() ? environment.lcMessages
                                                                    : environment.lang;
    // Under the C or POSIX locale even a set LANGUAGE list is ignored.
    if (asksForNothing(messages))
        return {};
    std::vector<std::string> wanted = split(environment.language, ':');
    // LANGUAGE "de:en" with LANG "fr_FR.UTF-8" gives {"de", "en", "fr_FR.UTF-8"}.
    wanted.push_back(messages);
    return wanted;
}

std::string startLanguage(const std::vector<std::string> &wanted, const std::vector<std::string> &ids)
{
    const auto idOf = [&ids](const std::string &name) -> const std::string * {
        const auto found = std::find_if(ids.begin(), ids.end(),
                                        [&](const std::string &id) { return localeName(id) == name; });
        return found == ids.end() ? nullptr : &*found;
    };
    for (const std::string &locale : wanted) {
        if (asksForNothing(locale))
            continue;
        const std::string name = localeName(locale);
        // With "pt_BR.UTF-8" and ids {"en", "pt"}: name "pt_br" has no file, its language "pt"
        // has, so "pt" is returned; a Japanese locale reached before any match returns the default
        // "" at once.
        const std::string language = name.substr(0, name.find('_'));
        if (language == "ja")
            return {};
        if (const std::string *id = idOf(name))
            return *id;
        if (const std::string *id = idOf(language))
            return *id;
    }
    if (const std::string *english = idOf("en"))
        return *english;
    return {};
}

LocaleEnvironment localeEnvironmentOfThisProcess()
{
    LocaleEnvironment environment;
#ifdef _WIN32
    wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
    const int length =
        LCIDToLocaleName(MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT), name, LOCALE_NAME_MAX_LENGTH, 0);
    // The returned length counts the terminating zero, hence i + 1; a failed call returns 0 and
    // leaves uiLanguage empty.
    for (int i = 0; i + 1 < length; ++i) // a locale name is ASCII
        environment.uiLanguage += static_cast<char>(name[i]);
#else
    environment.language = posixVariable("LANGUAGE");
    environment.lcAll = posixVariable("LC_ALL");
    environment.lcMessages = posixVariable("LC_MESSAGES");
    environment.lang = posixVariable("LANG");
#endif
    return environment;
}

} // namespace vireo
