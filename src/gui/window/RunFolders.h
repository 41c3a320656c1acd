#pragma once
// The user's folders as the window's side uses them (settings file, language files, backups):
// worked out from the environment once, the first time they are asked for
// (common/UserFolders.h userFoldersOfThisSystem), and kept for the run.
#include "common/UserFolders.h"

#include <QString>

namespace vireo
{

const UserFolders &runFolders();

// A folder or file as Qt takes it ('/' separators); empty for nothing.
QString qtPath(const std::optional<std::filesystem::path> &path);

} // namespace vireo
