// The language a run starts in before one is chosen: the system's, by each platform's rules.
#include "app/StartLanguage.h"

#include <gtest/gtest.h>

namespace vireo
{
namespace
{

TEST(StartLanguageTest, SystemLocaleToLanguageFile)
{
    constexpr auto Posix = FolderPlatform::Posix;
    constexpr auto Windows = FolderPlatform::Windows;
    struct Case {
        FolderPlatform platform;
        LocaleEnvironment environment; // LANGUAGE, LC_ALL, LC_MESSAGES, LANG, Windows' display language
        std::vector<std::string> ids;  // the files besides the default
        const char *expected;          // "" the default, Japanese
    };
    const std::vector<std::string> shipped = {"en"};
    const std::vector<std::string> withUsers = {"de", "en", "pt_BR"};
    const Case cases[] = {
        {Posix, {"", "", "", "ja_JP.UTF-8"}, shipped, ""},
        {Posix, {"", "", "", "ja"}, shipped, ""},
        {Posix, {"", "", "", "JA_jp.eucJP"}, shipped, ""},
        {Posix, {"", "", "", "en_US.UTF-8"}, shipped, "en"},
        {Posix, {"", "", "", "fr_FR.UTF-8"}, shipped, "en"},
        // No locale, or the C locale, asks for nothing: English.
        {Posix, {}, shipped, "en"},
        {Posix, {"", "", "", "C.UTF-8"}, shipped, "en"},
        {Posix, {"", "", "", "POSIX"}, shipped, "en"},
        // Which variable speaks for messages.
        {Posix, {"", "C", "", "ja_JP.UTF-8"}, shipped, "en"},
        {Posix, {"", "ja_JP.UTF-8", "", "en_US.UTF-8"}, shipped, ""},
        {Posix, {"", "", "ja_JP.UTF-8", "en_US.UTF-8"}, shipped, ""},
        {Posix, {"", "", "en_GB.UTF-8", "ja_JP.UTF-8"}, shipped, "en"},
        // LANGUAGE's list first, in its order, but not under the C locale.
        {Posix, {"en:ja", "", "", "ja_JP.UTF-8"}, shipped, "en"},
        {Posix, {"fr:ja", "", "", "en_US.UTF-8"}, shipped, ""},
        {Posix, {"ja", "", "", "C"}, shipped, "en"},
        {Posix, {"::", "", "", "ja_JP.UTF-8"}, shipped, ""},
        // A language file the user added: by locale, then by language.
        {Posix, {"", "", "", "de_AT.UTF-8@euro"}, withUsers, "de"},
        {Posix, {"", "", "", "pt_BR.UTF-8"}, withUsers, "pt_BR"},
        {Posix, {"", "", "", "pt_PT.UTF-8"}, withUsers, "en"},
        {Posix, {"", "", "", "ja_JP.UTF-8"}, withUsers, ""},
        // No English file either: the default.
        {Posix, {"", "", "", "fr_FR.UTF-8"}, {}, ""},
        // Windows: the display language, the POSIX variables left alone.
        {Windows, {"", "", "", "", "ja-JP"}, shipped, ""},
        {Windows, {"", "", "", "", "en-US"}, shipped, "en"},
        {Windows, {"", "", "", "", "pt-BR"}, withUsers, "pt_BR"},
        {Windows, {"", "ja_JP.UTF-8", "", "", "de-DE"}, withUsers, "de"},
        {Windows, {}, shipped, "en"},
    };
    for (const Case &c : cases) {
        const LocaleEnvironment &e = c.environment;
        EXPECT_EQ(startLanguage(wantedLanguages(c.platform, e), c.ids), c.expected)
            << (c.platform == Windows ? "Windows " + e.uiLanguage
                                      : "LANGUAGE=" + e.language + " LC_ALL=" + e.lcAll +
                                            " LC_MESSAGES=" + e.lcMessages + " LANG=" + e.lang)
            << " with " << c.ids.size() << " files";
    }
}

} // namespace
} // namespace vireo
