/*
 * Keeps the user folders in a function-local static, computed on first call, and turns optional
 * paths into Qt strings with '/' separators.
 */
#include "gui/window/RunFolders.h"

#include "common/Paths.h"
#include "files/ParameterFile.h"

#include <QDir>

namespace vireo
{

const UserFolders &runFolders()
{
    static const UserFolders folders = userFoldersOfThisSystem();
    return folders;
}

QString qtPath(const std::optional<std::filesystem::path> &path)
{
    if (!path)
        return {};
    return QDir::fromNativeSeparators(QString::fromStdString(utf8FromPath(*path)));
}

} // namespace vireo
