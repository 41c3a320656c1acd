#pragma once
// Identification of the attached unit: its kind from the UPVER answer, its firmware version
// from the VER answer, and what a unit of that kind and version can do. The decision is pure;
// each front end shows the unit its own way (the window: gui/link/WindowShape.h).
#include "link/SerialLink.h"
#include "link/UnitFeatures.h"
#include "link/Version.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vireo
{

struct Identification {
    UnitKind kind = UnitKind::Kind1;
    std::string firmwareVersion;
    bool loaderOnly = false;   // only the unit's loader runs: no application firmware
    std::string loaderVersion; // the loader's UPVER answer without CR LF ("0.3.0")
    UnitFeatures features;     // of the application firmware; none when only the loader runs
};

inline constexpr std::string_view Kind1LoaderAnswer = "0.3.0\r\n";
inline constexpr std::string_view LoaderVersionAnswer = "0000\r\n";

// The answers a unit identifies itself with: UPVER "d.d.d\r\n"; VER " d.d.d\r\n", or
// "0000\r\n" when only the loader runs.
bool isLoaderVersionAnswer(std::string_view upverReply);
bool isFirmwareVersionAnswer(std::string_view verReply);

// Decides kind, version and features from the two answers as they stand in ReplyBuffer
// (NUL-terminated text, possibly shorter than awaited) and the baud rate of the link.
// Nothing when either answer is missing, cut short or garbled: the kind is never guessed.
std::optional<Identification> decideIdentification(std::string_view upverReply, std::string_view verReply,
                                                   std::uint32_t baud);

// Runs "UPVER" and "VER" on the freshly pinged link and decides. A failed exchange is not
// followed by the link's loss check: the loader's six-byte VER answer ends by time-out.
std::optional<Identification> identifyUnit(SerialLink &link);

} // namespace vireo
