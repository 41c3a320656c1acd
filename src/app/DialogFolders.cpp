/*
 * Trims trailing slashes but keeps a lone root, then matches /proc, /sys or /dev whole or followed
 * by a slash, so "/dev/" counts and "/devices" does not.
 */
#include "app/DialogFolders.h"

namespace vireo
{

bool isSystemFolder(std::string_view path)
{
    while (path.size() > 1 && path.back() == '/')
        path.remove_suffix(1);
    for (const std::string_view system : {"/proc", "/sys", "/dev"})
        if (path.substr(0, system.size()) == system &&
            (path.size() == system.size() || path[system.size()] == '/'))
            return true;
    return false;
}

} // namespace vireo
