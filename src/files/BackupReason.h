#pragma once
// What a backup of the unit's values was taken before; its name says it (files/Backup.h).

namespace vireo
{

enum class BackupReason { Unstated, Write, Reset, Update };

} // namespace vireo
