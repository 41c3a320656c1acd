/*
 * Reads the local clock and builds or completes parameter file names. localNow supplies the
 * LocalDateTime that proposedParameterFileName formats.
 */
#include "files/FileNames.h"

#include <cstdio>
#include <ctime>
#include <vector>

namespace vireo
{

LocalDateTime localNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#if defined(_WIN32)
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    // tm counts months from 0 and years from 1900.
    return {local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_year + 1900};
}

std::string proposedParameterFileName(const LocalDateTime &when)
{
    char digits[16];
    // The remainders keep each field to two digits, so eight digits and the terminator fit.
    std::snprintf(digits, sizeof digits, "%02d%02d%02d%02d", when.month % 100, when.day % 100,
                  when.hour % 100, when.minute % 100);
    return "gyro_" + std::string(digits) + std::string(ParameterFileExtension);
}

std::string withParameterExtension(std::string name)
{
    const std::size_t n = ParameterFileExtension.size();
    bool has = name.size() >= n;
    // Uppercase letters of the tail are lowered before comparing, so "A.GDT" stays as it is and
    // "a.gd" becomes "a.gd.gdt".
    for (std::size_t i = 0; has && i < n; ++i) {
        char c = name[name.size() - n + i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        has = c == ParameterFileExtension[i];
    }
    if (!has)
        name += ParameterFileExtension;
    return name;
}

} // namespace vireo
