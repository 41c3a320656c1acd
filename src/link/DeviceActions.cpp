#include "link/DeviceActions.h"

#include "link/UnitProtocol.h"

namespace vireo
{

bool resetUnit(SerialLink &link)
{
    // Only the unit's "OK" says it has reset; anything else may mean it has not.
    return sendAcknowledged(link, unit_command::Reset);
}

bool checkPirouette(SerialLink &link)
{
    return sendAcknowledged(link, unit_command::PirouetteCheck);
}

} // namespace vireo
