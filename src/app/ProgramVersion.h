#pragma once
// This program's version (the project's version in CMakeLists.txt), for both front ends.
#include <cstdint>
#include <string>
#include <string_view>

namespace vireo
{

inline constexpr std::string_view ProgramVersion = VIREO_VERSION;

// The first line of a file of the exchange log (--log): program, front end, version, start time.
std::string exchangeLogHeader(std::string_view frontEnd, std::int64_t nowMs);

} // namespace vireo
