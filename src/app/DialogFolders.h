#pragma once
// Where a file dialog may start and what it may remember: never a system folder, whose listing
// can block the window (a device, a pipe, a file that never ends) and where nothing the program
// reads or writes belongs.
#include <string_view>

namespace vireo
{

// POSIX: /proc, /sys, /dev and every folder below them (the path as the file system resolves
// it, without a trailing separator). Nothing on Windows paths.
bool isSystemFolder(std::string_view path);

} // namespace vireo
