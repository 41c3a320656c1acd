/*
 * Looks up how many common fields a unit kind and firmware carry.
 */
#include "params/ParameterSet.h"

namespace vireo
{

int commonValueCount(UnitKind kind, std::string_view firmware)
{
    return unitFeatures(kind, firmware).commonFieldCount;
}

} // namespace vireo
