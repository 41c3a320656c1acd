#include "link/Identification.h"
#include "link/UnitProtocol.h"

namespace vireo
{
namespace
{

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// "d.d.d" followed by CR LF.
bool isVersionLine(std::string_view text)
{
    return text.size() == 7 && isDigit(text[0]) && text[1] == '.' && isDigit(text[2]) && text[3] == '.' &&
           isDigit(text[4]) && text.substr(5) == "\r\n";
}

} // namespace

bool isLoaderVersionAnswer(std::string_view upverReply)
{
    return isVersionLine(upverReply);
}

bool isFirmwareVersionAnswer(std::string_view verReply)
{
    return verReply == LoaderVersionAnswer ||
           (verReply.size() == 8 && verReply[0] == ' ' && isVersionLine(verReply.substr(1)));
}

std::optional<Identification> decideIdentification(std::string_view upverReply, std::string_view verReply,
                                                   std::uint32_t baud)
{
    if (!isLoaderVersionAnswer(upverReply) || !isFirmwareVersionAnswer(verReply))
        return std::nullopt;
    Identification id;
    id.kind = upverReply == Kind1LoaderAnswer ? UnitKind::Kind1 : UnitKind::Kind2;
    id.loaderVersion = std::string(upverReply.substr(0, upverReply.find('\r')));
    // A Kind1 unit answering at 250000 baud is its loader: the application runs at 230400.
    if (verReply == LoaderVersionAnswer || (baud == 250000 && id.kind == UnitKind::Kind1)) {
        id.loaderOnly = true;
        id.firmwareVersion = std::string(LoaderVersion);
    } else {
        id.firmwareVersion = std::string(verReply.substr(0, 6));
        id.features = unitFeatures(id.kind, id.firmwareVersion);
    }
    return id;
}

std::optional<Identification> identifyUnit(SerialLink &link)
{
    // Both answers are judged by their text whatever their exchange reported: a loader's
    // six-byte "0000\r\n" ends the eight-byte wait by time-out.
    (void)send(link, unit_command::AppVersion);
    const std::string upver(link.replyText());
    (void)send(link, unit_command::Version);
    return decideIdentification(upver, link.replyText(), link.baudRate);
}

} // namespace vireo
