/*
 * Opens a new INI-format QSettings on the run's settings file at each call.
 */
#include "gui/window/Settings.h"

#include "gui/window/RunFolders.h"

namespace vireo
{

std::unique_ptr<QSettings> openSettings()
{
    return std::make_unique<QSettings>(qtPath(runFolders().settingsFile), QSettings::IniFormat);
}

} // namespace vireo
