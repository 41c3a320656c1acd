#pragma once
// Language texts as the program fills them in.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace vireo
{

// A language text with "%1", "%2", ... replaced by the values in order; a value whose mark the
// text lacks (a language file of an older release) is appended after a blank.
std::string fillIn(std::string_view text, std::initializer_list<std::string_view> values);
std::string fillIn(std::string_view text, const std::vector<std::string> &values);

// The language file breaks a message into lines with '#'.
std::string withLineBreaks(std::string text);

} // namespace vireo
