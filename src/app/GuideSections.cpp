/*
 * Finds the guide anchor for the page that is showing, and the guide's language, with a fallback
 * for each.
 */
#include "app/GuideSections.h"

namespace vireo
{

std::string_view guideSection(std::string_view page, std::string_view innerPage)
{
    // TabSheet4 is looked through to its inner page, so page TabSheet4 with innerPage TabSheet8
    // yields options-2.
    const std::string_view shown = page == "TabSheet4" ? innerPage : page;
    for (const GuidePageSection &s : GuidePageSections)
        if (s.page == shown)
            return s.anchor;
    return "contents";
}

std::string guideLanguage(std::string_view languageId, bool guideExists)
{
    if (languageId.empty())
        return "ja";
    return guideExists ? std::string(languageId) : "en";
}

} // namespace vireo
