/*
 * Fills numbered marks into language texts and turns the file's '#' marks into line breaks; the
 * list overload only copies its values into a vector for the one that does the work.
 */
#include "common/Text.h"

#include <algorithm>
#include <vector>

namespace vireo
{

std::string fillIn(std::string_view text, std::initializer_list<std::string_view> values)
{
    return fillIn(text, std::vector<std::string>(values.begin(), values.end()));
}

std::string fillIn(std::string_view text, const std::vector<std::string> &v)
{
    // One pass over the text, so a value that itself holds "%2" stays as it is.
    std::vector<bool> used(v.size(), false);
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The digit after a '%' picked as an index: "%1" gives 0, and a character below '1' wraps
        // to a huge value, so "%0", a lone '%' or a '%' at the very end is kept as text; "%2 of
        // %1" with {"a","b"} gives "b of a".
        const std::size_t n = i + 1 < text.size() ? static_cast<std::size_t>(text[i + 1] - '1') : v.size();
        if (text[i] == '%' && n < v.size()) {
            result += v[n];
            used[n] = true;
            ++i;
        } else {
            result += text[i];
        }
    }
    for (std::size_t n = 0; n < v.size(); ++n)
        if (!used[n]) {
            // No blank in front when the text filled in nothing, so an empty text with {"x"} gives
            // just "x".
            if (!result.empty())
                result += ' ';
            result += v[n];
        }
    return result;
}

std::string withLineBreaks(std::string text)
{
    std::replace(text.begin(), text.end(), '#', '\n');
    return text;
}

} // namespace vireo
