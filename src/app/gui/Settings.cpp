/*
 * Opens the settings as an INI file at the path the run folders name.
 */
#include "app/gui/Settings.h"

#include "app/gui/RunFolders.h"

namespace vireo
{

std::unique_ptr<QSettings> openSettings()
{
    return std::make_unique<QSettings>(qtPath(runFolders().settingsFile), QSettings::IniFormat);
}

} // namespace vireo
