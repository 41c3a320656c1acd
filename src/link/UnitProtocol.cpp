#include "link/UnitProtocol.h"

#include "seams/ConversionError.h"

#include <algorithm>

namespace vireo
{

std::string recordCommandHead(std::string_view verb, char group, int k)
{
    std::string line(verb);
    line += ' ';
    line += group;
    line += ' ';
    line += static_cast<char>('0' + k);
    return line;
}

std::string wireHex(std::int16_t value)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    const auto u = static_cast<std::uint16_t>(value);
    return {digits[(u >> 12) & 0xF], digits[(u >> 8) & 0xF], digits[(u >> 4) & 0xF], digits[u & 0xF]};
}

std::string recordCommandLine(std::string_view verb, char group, int k, const std::int16_t *words, int n)
{
    std::string line = recordCommandHead(verb, group, k);
    for (int i = 0; i < n; ++i) {
        line += ' ';
        line += wireHex(words[i]);
    }
    return line + "\r\n";
}

bool send(SerialLink &link, const UnitCommand &command)
{
    return link.exchange(command.text, command.replyLength, command.timeoutMs, command.lossCheck);
}

bool sendAcknowledged(SerialLink &link, const UnitCommand &command)
{
    // Only the unit's "OK" says it carried the command out; "NG", noise or a short answer do not.
    return send(link, command) && link.replyText() == Acknowledgement;
}

bool parseValueField(std::string_view field, std::int16_t &value)
{
    const std::size_t end = field.find_first_of(" \r");
    if (end == std::string_view::npos)
        return false;
    const std::string_view text = field.substr(0, end);
    if (text.empty())
        throw ConversionError("'' is not a valid integer value");
    unsigned long v = 0;
    for (char c : text) {
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else
            throw ConversionError("'$" + std::string(text) + "' is not a valid integer value");
        v = (v << 4) | static_cast<unsigned>(d);
    }
    value = static_cast<std::int16_t>(static_cast<std::uint16_t>(v & 0xFFFFu));
    return true;
}

void parseValueList(const SerialLink &link, int count, std::int16_t *dest)
{
    const auto &buffer = link.ReplyBuffer();
    for (int i = 0; i < count; ++i) {
        const std::size_t offset = static_cast<std::size_t>(i) * 5;
        if (offset + 5 > buffer.size())
            throw ConversionError("the reply holds no field " + std::to_string(i + 1));
        // The field ends at the NUL terminator like any C text would.
        std::string_view field(reinterpret_cast<const char *>(buffer.data() + offset), 5);
        field = field.substr(0, std::min<std::size_t>(5, field.find('\0')));
        // A field without its separator is as garbled as one with a stray character; letting it
        // through would commit a value that never came from the unit.
        if (!parseValueField(field, dest[i]))
            throw ConversionError("'" + std::string(field) + "' is not a valid value field");
    }
}

void setUpLink(SerialLink &link, std::function<bool()> checkLoss)
{
    link.baudRate = SerialLink::DefaultBaud;
    link.lossCheck = std::move(checkLoss);
}

} // namespace vireo
