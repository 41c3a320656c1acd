#pragma once
// The unit's application protocol, every command once: the text sent, the reply awaited, the
// longest silence allowed and whether a failure is followed by the check that the unit is still
// there. The loader's protocol (after "UPDATE") is firmware/FirmwareTransfer.h.
//
// Replies are text: "OK\r\n" for a command the unit carried out, a value list (four hexadecimal
// digits and a blank per field) for the reads, a version text for UPVER and VER.
#include "link/SerialLink.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vireo
{

struct UnitCommand {
    std::string_view text;   // CR LF included
    std::size_t replyLength; // bytes awaited
    std::uint32_t timeoutMs; // before and within the reply
    LossCheck lossCheck = LossCheck::On;
};

// The unit's answer to a command it carried out.
inline constexpr std::string_view Acknowledgement = "OK\r\n";

namespace unit_command
{
// Two bare line ends flush whatever half-typed line the unit may hold; nothing is awaited.
inline constexpr UnitCommand FlushLine{"\r\n", 0, 1000};
inline constexpr UnitCommand FlushLineAgain{"\r\n", 0, 100};
// Never followed by the loss check: it is the check.
inline constexpr UnitCommand Ping{"PING\r\n", Acknowledgement.size(), 200, LossCheck::Off};
// Version texts, judged by their text whatever the exchange reported: a loader's six-byte
// "0000\r\n" ends VER's eight-byte wait by time-out, so neither is followed by the loss check.
inline constexpr UnitCommand AppVersion{"UPVER\r\n", 7, 500, LossCheck::Off};
inline constexpr UnitCommand Version{"VER\r\n", 8, 500, LossCheck::Off};
// The unit returns to its factory settings.
inline constexpr UnitCommand Reset{"RESET\r\n", Acknowledgement.size(), 5000};
// The unit starts its pirouette-compensation direction check.
inline constexpr UnitCommand PirouetteCheck{"PIROU\r\n", Acknowledgement.size(), 1000};
// The application hands over to its loader; the four-byte answer is not examined.
inline constexpr UnitCommand StartLoader{"UPDATE\r\n", 4, 500};
} // namespace unit_command

// Records: "RROM A 0\r\n" reads an axis record (mode set k) or the common block, "RDEF R 2\r\n"
// an axis record's standard values, "WROM A 0 0064 ...\r\n" writes a record. The unit answers a
// read with n fields and four more bytes, a write with "OK\r\n".
inline constexpr std::string_view ReadRecordVerb = "RROM";
inline constexpr std::string_view ReadDefaultsVerb = "RDEF";
inline constexpr std::string_view WriteRecordVerb = "WROM";
inline constexpr std::uint32_t RecordTimeoutMs = 5000;
constexpr std::size_t recordReplyLength(int fields)
{
    return 5 * static_cast<std::size_t>(fields) + 5;
}
inline constexpr std::size_t WriteReplyLength = Acknowledgement.size();
// "RROM A 0": the verb, the group letter and the mode set in decimal, without the line end.
std::string recordCommandHead(std::string_view verb, char group, int k);
// A record command's line: the head, then each word as a blank and four upper-case hex digits.
std::string recordCommandLine(std::string_view verb, char group, int k, const std::int16_t *words = nullptr,
                              int n = 0);
// Four upper-case hexadecimal digits of the 16-bit two's complement (-1 -> "FFFF").
std::string wireHex(std::int16_t value);

// Status polls ("GINFO A", "CHDET", "CHDET2", "VOLA A"): n fields and a line end.
inline constexpr std::string_view GyroInfoCommandA = "GINFO A\r\n";
inline constexpr std::string_view GyroInfoCommandE = "GINFO E\r\n";
inline constexpr std::string_view GyroInfoCommandR = "GINFO R\r\n";
inline constexpr std::string_view ChannelDetectCommand = "CHDET\r\n";
inline constexpr int ChannelDetectFields = 3;
inline constexpr std::string_view ChannelDetect2Command = "CHDET2\r\n";
inline constexpr std::string_view VolumeLimitsCommandA = "VOLA A\r\n";
inline constexpr std::string_view VolumeLimitsCommandE = "VOLA E\r\n";
inline constexpr std::string_view VolumeLimitsCommandR = "VOLA R\r\n";
inline constexpr int VolumeLimitsFields = 3;
inline constexpr std::uint32_t StatusTimeoutMs = 5000;
constexpr std::size_t statusReplyLength(int fields)
{
    return 5 * static_cast<std::size_t>(fields) + 1;
}

// Sends a command of the table and awaits its reply (SerialLink::exchange).
[[nodiscard]] bool send(SerialLink &link, const UnitCommand &command);
// Sends it and tells whether the unit answered exactly "OK\r\n".
[[nodiscard]] bool sendAcknowledged(SerialLink &link, const UnitCommand &command);

// The value list of the latest reply: count fields of five bytes, each hexadecimal text ended by
// a blank or CR. A field that is not hexadecimal, has no separator or lies beyond the reply
// buffer throws ConversionError; dest is then partly written, so callers parse into a scratch
// copy and commit it only when the whole list parsed.
void parseValueList(const SerialLink &link, int count, std::int16_t *dest);

// One value-list field of up to five bytes: the text before the first blank or CR. Returns false
// when the field has no blank or CR (value unchanged); throws ConversionError when the text is
// not a hexadecimal number.
bool parseValueField(std::string_view field, std::int16_t &value);

// Sets a link up the way both front ends use it: the first baud rate of discovery, and after
// a failed exchange the ping that tells a unit gone from a garbled reply whenever checkLoss
// says yes (never inside a firmware transfer: the loader must not see a ping).
void setUpLink(SerialLink &link, std::function<bool()> checkLoss);

} // namespace vireo
