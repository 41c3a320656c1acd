/*
 * Builds an exchange log's first line from the program version, the front end's name and the
 * formatted start time.
 */
#include "app/ProgramVersion.h"

#include "link/ExchangeLog.h"

namespace vireo
{

std::string exchangeLogHeader(std::string_view frontEnd, std::int64_t nowMs)
{
    return "VIREO " + std::string(ProgramVersion) + " (" + std::string(frontEnd) +
           ") exchange log, started " + formatLocalTime(nowMs);
}

} // namespace vireo
