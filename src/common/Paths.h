#pragma once
// Paths as the dialogs and the language texts carry them: UTF-8 on every platform.
#include <filesystem>
#include <string>

namespace vireo
{

// A UTF-8 path text (as the dialogs give it) as a path of this platform, and back.
std::filesystem::path pathFromUtf8(const std::string &utf8);
std::string utf8FromPath(const std::filesystem::path &path);

} // namespace vireo
