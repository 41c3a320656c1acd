#pragma once
// Where the user guide opens: the section of the page that is showing, and the guide's language.
// The guide is one HTML file per language, guide/<language>/index.html in the program's data
// folder; its sections are named anchors.
#include <array>
#include <string>
#include <string_view>

namespace vireo
{

struct GuidePageSection {
    std::string_view page; // TabSheet2 .. TabSheet9
    std::string_view anchor;
};

// The pages of the window and their sections; the option page by its inner page.
inline constexpr std::array<GuidePageSection, 7> GuidePageSections = {{
    {"TabSheet2", "page-control"},
    {"TabSheet3", "page-status"},
    {"TabSheet7", "options-1"},
    {"TabSheet8", "options-2"},
    {"TabSheet9", "options-3"},
    {"TabSheet5", "page-update"},
    {"TabSheet6", "page-reset"},
}};

// The section of the page showing: page is the outer page, innerPage the option page's inner
// page. The guide's start for a page it does not know.
std::string_view guideSection(std::string_view page, std::string_view innerPage);

// The guide's language for the window's language file: the default file is Japanese; a shipped
// or user language without a guide of its own gets the English one.
std::string guideLanguage(std::string_view languageId, bool guideExists);

} // namespace vireo
