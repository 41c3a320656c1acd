/*
 * Works out why a serial port would not open and how access to it can be granted. On POSIX systems
 * the device node is inspected with stat, access and its group; on Windows the probes report Other
 * and nothing. Other helpers look for an installed udev rule under a system root and a shipped
 * copy beside the data folder and turn them into a shell command, read a tty's driver link under
 * sysfs, and give wording for a failure.
 */
#include "link/PortAccess.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#ifndef _WIN32
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace vireo
{

#ifndef _WIN32

OpenFailure probeOpenFailure(const std::string &path)
{
    struct stat st {
    };
    // EACCES from stat means a directory on the path cannot be searched; any other error counts as
    // the node being gone.
    if (::stat(path.c_str(), &st) != 0)
        return errno == EACCES ? OpenFailure::Permission : OpenFailure::Gone;
    if (::access(path.c_str(), R_OK | W_OK) != 0)
        return errno == EACCES || errno == EPERM ? OpenFailure::Permission : OpenFailure::Other;
    // The node exists and this process may read and write it, so a failed open is put down to
    // another holder.
    return OpenFailure::Busy;
}

std::optional<NodeGroup> nodeGroup(const std::string &path)
{
    struct stat st {
    };
    if (::stat(path.c_str(), &st) != 0)
        return std::nullopt;
    NodeGroup g;
    if (const group *gr = ::getgrgid(st.st_gid))
        g.name = gr->gr_name;
    else
        g.name = std::to_string(st.st_gid);
    // Both group read and write bits must be set.
    g.readWrite = (st.st_mode & (S_IRGRP | S_IWGRP)) == (S_IRGRP | S_IWGRP);
    return g;
}

#else

OpenFailure probeOpenFailure(const std::string &)
{
    return OpenFailure::Other;
}

std::optional<NodeGroup> nodeGroup(const std::string &)
{
    return std::nullopt;
}

#endif

namespace
{

bool isFile(const std::filesystem::path &path)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

// A path as the shell takes it: in single quotes when it holds anything but plain characters.
std::string shellWord(const std::string &text)
{
    // Empty text is never plain, so it comes back as ''.
    const bool plain =
        !text.empty() && text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                                "0123456789/._-+@%") == std::string::npos;
    if (plain)
        return text;
    std::string quoted = "'";
    for (const char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

} // namespace

UdevRule findUdevRule(const std::filesystem::path &systemRoot, const std::filesystem::path &dataFolder)
{
    UdevRule rule;
    // Folders are tried in this order and the first hit wins.
    for (const char *folder : {"etc/udev/rules.d", "run/udev/rules.d", "usr/local/lib/udev/rules.d",
                               "usr/lib/udev/rules.d", "lib/udev/rules.d"}) {
        const std::filesystem::path path = systemRoot / folder / UdevRuleName;
        if (isFile(path)) {
            rule.inPlace = path.lexically_normal().string();
            break;
        }
    }
    for (const std::filesystem::path &path :
         {dataFolder / "linux" / UdevRuleName,
          dataFolder / ".." / ".." / "lib" / "udev" / "rules.d" / UdevRuleName}) {
        std::error_code ec;
        if (isFile(path)) {
            // A failed canonicalisation falls back to the lexically normalised path, so a found
            // copy still gets a path.
            const std::filesystem::path absolute = std::filesystem::weakly_canonical(path, ec);
            rule.copy = (ec ? path.lexically_normal() : absolute).string();
            break;
        }
    }
    return rule;
}

std::string udevRuleCommand(const UdevRule &rule)
{
    if (!rule.copy.empty())
        return "sudo cp " + shellWord(rule.copy) + " /etc/udev/rules.d/";
    return std::string("echo 'SUBSYSTEM==\"tty\", ATTRS{idVendor}==\"0403\", TAG+=\"uaccess\"' | sudo tee "
                       "/etc/udev/rules.d/") +
           UdevRuleName;
}

bool servedByFtdiDriver(std::string_view sysRoot, std::string_view ttyName)
{
    // Only the last path component is used, so "/dev/ttyUSB0" and "ttyUSB0" look up the same
    // entry; "." and ".." are refused so the lookup stays inside class/tty.
    const std::size_t slash = ttyName.rfind('/');
    if (slash != std::string_view::npos)
        ttyName.remove_prefix(slash + 1);
    if (ttyName.empty() || ttyName == "." || ttyName == "..")
        return false;
    std::error_code ec;
    const std::filesystem::path driver = std::filesystem::read_symlink(
        std::filesystem::path(sysRoot) / "class" / "tty" / ttyName / "device" / "driver", ec);
    if (ec)
        return false;
    // A link ending in a slash has an empty filename, so its parent's name is compared instead.
    const std::filesystem::path name =
        driver.has_filename() ? driver.filename() : driver.parent_path().filename();
    return name == "ftdi_sio";
}

std::string openFailureWords(OpenFailure failure, const std::string &otherwise)
{
    switch (failure) {
    case OpenFailure::Busy:
        return "in use by another program";
    case OpenFailure::Gone:
        return "gone";
    case OpenFailure::NoDriver:
        return "no driver installed";
    default:
        // Every other failure, Permission included, takes the caller's wording.
        return otherwise;
    }
}

} // namespace vireo
