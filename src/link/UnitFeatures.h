#pragma once
// What a unit can do, by its kind and firmware version: every firmware threshold of the program
// in one place. Identification, the status poll, the transfers, the parameter set and the presets
// ask here; the version rule itself is in link/Version.h. (The simulator under sim/ keeps its own
// copy on purpose: it models the unit and checks this one.)
#include "link/Version.h"

#include <string_view>

namespace vireo
{

struct UnitFeatures {
    // Kind1 firmware before " 1.0.5": the dead band is the only option; the unit has no pirouette
    // compensation and no E-ring (their common fields read as fixed values).
    bool earlyKind1 = false;
    // The unit sets the pirouette gain itself, so the gain entry is hidden (Kind1 from " 2.0.5",
    // Kind2 from " 0.3.4").
    bool automaticPirouetteGain = false;
    // The standard values of every axis record are read on connecting (Kind1 from " 2.0.0", every
    // Kind2).
    bool standardValuesOnConnect = false;
    // Kind2 after " 0.2.5": the receiver kind and the second option page; before, the receiver
    // kind reads as 0.
    bool receiverKind = false;
    // Kind2 after " 0.3.8": the selector between three-axis and one-axis control.
    bool axisModeSelector = false;
    // From " 0.5.0": mode set 2 (EXTRA), the condition channel and swash narrowing.
    bool extraModeSet = false;
    // Kind2 from " 0.5.0": the second channel-detect poll (CHDET2).
    bool channelDetect2 = false;
    // Values a GINFO answer carries per axis: 5 on Kind2 from " 0.2.7", else 3.
    int gyroInfoFields = 3;
    // Kind1 reports the volume limits of each axis (VOLA).
    bool volumeLimits = false;
    // The common fields the unit carries, always the first n: Kind1 1, or 6 from " 1.0.5";
    // Kind2 11, 12 after " 0.2.5", 13 after " 0.3.8", 15 from " 0.5.0".
    int commonFieldCount = 0;
};

UnitFeatures unitFeatures(UnitKind kind, std::string_view firmware);

// Mode set 2 exists in units of every kind from firmware " 0.5.0" on.
bool hasExtraModeSet(std::string_view firmware);

} // namespace vireo
