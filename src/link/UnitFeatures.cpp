/*
 * Derives a unit's feature set from its kind and firmware version string through version
 * comparisons. Kind1 takes its own branch and returns early; every other kind shares the rest.
 */
#include "link/UnitFeatures.h"

namespace vireo
{

bool hasExtraModeSet(std::string_view firmware)
{
    return versionAtLeast(firmware, " 0.5.0");
}

UnitFeatures unitFeatures(UnitKind kind, std::string_view fw)
{
    UnitFeatures f;
    f.extraModeSet = hasExtraModeSet(fw);
    if (kind == UnitKind::Kind1) {
        f.earlyKind1 = versionLess(fw, " 1.0.5");
        f.automaticPirouetteGain = versionAtLeast(fw, " 2.0.5");
        f.standardValuesOnConnect = versionAtLeast(fw, " 2.0.0");
        f.volumeLimits = true;
        // An early Kind1 has one common field, a later one six.
        f.commonFieldCount = f.earlyKind1 ? 1 : 6;
        return f;
    }
    f.automaticPirouetteGain = versionAtLeast(fw, " 0.3.4");
    f.standardValuesOnConnect = true;
    f.receiverKind = versionGreater(fw, " 0.2.5");
    f.axisModeSelector = versionGreater(fw, " 0.3.8");
    f.channelDetect2 = f.extraModeSet;
    f.gyroInfoFields = versionAtLeast(fw, " 0.2.7") ? 5 : 3;
    // The count follows the newest feature present: 15 with extraModeSet, else 13 with
    // axisModeSelector, else 12 with receiverKind, else 11.
    f.commonFieldCount = f.extraModeSet ? 15 : f.axisModeSelector ? 13 : f.receiverKind ? 12 : 11;
    return f;
}

} // namespace vireo
