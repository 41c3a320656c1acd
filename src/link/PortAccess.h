#pragma once
// Why a serial port's device node could not be opened, who may open it, and which driver
// serves it, read from the file system.
#include "seams/SerialPort.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vireo
{

// After a failed open: a node that is not there is gone, one the user may not read and write
// is refused by permission, and one that exists and may be opened is held by another program.
OpenFailure probeOpenFailure(const std::string &path);

struct NodeGroup {
    std::string name;       // "dialout" on Debian, "uucp" elsewhere; the number when it has no name
    bool readWrite = false; // members of the group may read and write the node
};

// Why a port did not open, in the words vireo-cli ports uses, for the reasons that need no more
// than their kind (in use, gone, no driver); otherwise for the rest.
std::string openFailureWords(OpenFailure failure, const std::string &otherwise);

// The group that owns the device node; nothing when the node cannot be looked at.
std::optional<NodeGroup> nodeGroup(const std::string &path);

// VIREO's udev rule for the FTDI adapters (60-vireo.rules, TAG+="uaccess": the user at the
// seat may open them) as this system has it.
struct UdevRule {
    // The file udev reads: in /etc/udev/rules.d, /run/udev/rules.d, /usr/local/lib/udev/rules.d,
    // /usr/lib/udev/rules.d or /lib/udev/rules.d (where the package puts it); empty when none.
    std::string inPlace;
    // This installation's own copy: linux/ in the data folder of a build folder, or
    // P/lib/udev/rules.d for one installed under P (whose data folder is P/share/vireo); empty
    // when there is none.
    std::string copy;
    bool operator==(const UdevRule &) const = default;
};

inline constexpr const char *UdevRuleName = "60-vireo.rules";

// systemRoot: "/" on a real system; dataFolder: where the program found its data
// (app/DataFolder.h).
UdevRule findUdevRule(const std::filesystem::path &systemRoot, const std::filesystem::path &dataFolder);

// The command that puts the rule in place: a copy of this installation's file into
// /etc/udev/rules.d, or, without one, the rule's line written there.
std::string udevRuleCommand(const UdevRule &rule);

// Linux: whether the ftdi_sio driver serves the tty of that name (/dev/ttyUSB0 or ttyUSB0),
// by the driver link of the tty's device under sysRoot ("/sys" on a real system).
bool servedByFtdiDriver(std::string_view sysRoot, std::string_view ttyName);

} // namespace vireo
