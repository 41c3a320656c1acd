/*
 * Asks findDataFolder for the data folder of the executable's directory, converting the path
 * through UTF-8 and appending '/'.
 */
#include "gui/window/ProgramData.h"

#include "app/DataFolder.h"
#include "common/Paths.h"
#include "files/ParameterFile.h"

#include <QCoreApplication>

namespace vireo
{

QString programDataFolder()
{
    const auto dir = findDataFolder(pathFromUtf8(QCoreApplication::applicationDirPath().toStdString()));
    return QString::fromStdString(utf8FromPath(dir)) + QLatin1Char('/');
}

} // namespace vireo
