/*
 * Tests the port-access helpers against throwaway filesystem trees. A fake sysfs folder of tty
 * device folders with relative driver symlinks checks servedByFtdiDriver. A temporary file whose
 * mode is changed checks nodeGroup, and a missing node checks probeOpenFailure. A scratch tree of
 * rule files checks findUdevRule. Each tree is named by the process id under the temp folder and
 * removed when its test ends.
 */
#include "link/PortAccess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace vireo
{
namespace
{

namespace fs = std::filesystem;

// A folder standing in for /sys with the driver links of a few ttys, as Linux lays them out.
class FakeSysfs
{
public:
    // The process id in the folder name keeps test processes running at the same time from sharing
    // one tree.
    FakeSysfs() : root_(fs::temp_directory_path() / ("vireo-sysfs-" + std::to_string(::getpid())))
    {
        // Clearing first removes anything an earlier run with the same pid left behind; otherwise
        // create_directory_symlink would fail on a link that already exists.
        fs::remove_all(root_);
        for (const char *driver : {"ftdi_sio", "cp210x", "serial8250"})
            fs::create_directories(root_ / "bus" / "drivers" / driver);
        // Each link resolves from root/class/tty/<name>/device, so the four ".." climb back to
        // root and the driver lands in this fake tree's bus/drivers.
        tty("ttyUSB0", "../../../../bus/drivers/ftdi_sio");
        tty("ttyUSB1", "../../../../bus/drivers/cp210x");
        tty("ttyS0", "../../../../bus/drivers/serial8250");
        // The test expects this trailing-slash link to count as FTDI, like ttyUSB0.
        tty("ttyUSB2", "../../../../bus/drivers/ftdi_sio/");                    // a link written with a slash
        // ttyACM0 and pts are both expected to be false: one has a device with no driver link, the
        // other has no device folder.
        fs::create_directories(root_ / "class" / "tty" / "ttyACM0" / "device"); // no driver bound
        fs::create_directories(root_ / "class" / "tty" / "pts");                // no device at all
    }
    ~FakeSysfs() { fs::remove_all(root_); }
    std::string root() const { return root_.string(); }

private:
    // Makes the tty's device folder and a driver symlink inside it; driverLink is stored as given
    // and resolves relative to that device folder.
    void tty(const char *name, const char *driverLink)
    {
        const fs::path device = root_ / "class" / "tty" / name / "device";
        fs::create_directories(device);
        fs::create_directory_symlink(driverLink, device / "driver");
    }
    fs::path root_;
};

TEST(PortAccess, FtdiDriverBehindTheTty)
{
    const FakeSysfs sys;
    // The helper accepts a bare name or a /dev/ path, including "/dev/../ttyUSB0". An unknown tty,
    // an empty name and ".." must all give false rather than fail.
    const struct {
        const char *tty;
        bool ftdi;
    } cases[] = {
        {"ttyUSB0", true},  {"/dev/ttyUSB0", true}, {"ttyUSB2", true},
        {"ttyUSB1", false}, {"ttyS0", false},       {"ttyACM0", false},
        {"pts", false},     {"ttyUSB9", false},     {"/dev/../ttyUSB0", true},
        {"", false},        {"..", false},
    };
    // Streaming c.tty names the failing case in the report.
    for (const auto &c : cases)
        EXPECT_EQ(servedByFtdiDriver(sys.root(), c.tty), c.ftdi) << c.tty;
}

// A node that does not exist is reported as Gone, and nodeGroup gives an empty optional rather
// than a group.
TEST(PortAccess, FailureOfANodeThatIsNotThereIsGone)
{
    EXPECT_EQ(probeOpenFailure("/dev/vireo-no-such-port"), OpenFailure::Gone);
    EXPECT_FALSE(nodeGroup("/dev/vireo-no-such-port"));
}

TEST(PortAccess, GroupOfTheNodeAndWhetherItMayReadAndWrite)
{
    const fs::path node = fs::temp_directory_path() / ("vireo-node-" + std::to_string(::getpid()));
    // Writing one byte is what creates the file that the modes are then applied to.
    std::ofstream(node).put('x');
    // readWrite is expected true only when the group has both read and write: 0660 does, 0640
    // gives the group read only, and 0600 gives it nothing.
    for (const auto &[mode, readWrite] :
         {std::pair{fs::perms(0660), true}, {fs::perms(0600), false}, {fs::perms(0640), false}}) {
        fs::permissions(node, mode);
        const std::optional<NodeGroup> g = nodeGroup(node.string());
        ASSERT_TRUE(g);
        // The group of a file this process just made must have a non-empty name.
        EXPECT_FALSE(g->name.empty());
        EXPECT_EQ(g->readWrite, readWrite) << static_cast<int>(mode);
    }
    fs::remove(node);
}

// VIREO's udev rule: where udev reads it (the package's place, or one the user copied it to),
// and this installation's own copy: in the data folder of a build folder, or under the prefix.
TEST(PortAccess, UdevRuleInPlaceAndTheInstallationsCopy)
{
    const fs::path scratch = fs::temp_directory_path() / ("vireo-udev-" + std::to_string(::getpid()));
    // Writes a one-line rule to any path under the scratch folder, creating its parent folders
    // first.
    const auto put = [&](const std::string &relative) {
        fs::create_directories((scratch / relative).parent_path());
        std::ofstream(scratch / relative)
            << "SUBSYSTEM==\"tty\", ATTRS{idVendor}==\"0403\", TAG+=\"uaccess\"\n";
    };
    struct Case {
        const char *what;
        std::vector<std::string> files; // under the scratch folder: root/ is the system's root
        const char *dataFolder;
        UdevRule expected; // paths under the scratch folder
    };
    // inPlace is where udev would read the rule (under root's etc, usr/lib or lib udev folders);
    // copy is the installation's own. A build's data folder yields bin/linux, and a prefix's
    // share/vireo yields the prefix's lib/udev/rules.d. For the package, both fields are the same
    // file.
    const Case cases[] = {
        {"built: the data folder's copy",
         {"build/bin/linux/60-vireo.rules"},
         "build/bin",
         {"", "build/bin/linux/60-vireo.rules"}},
        {"installed under a prefix",
         {"opt/lib/udev/rules.d/60-vireo.rules", "opt/share/vireo/language.dat"},
         "opt/share/vireo",
         {"", "opt/lib/udev/rules.d/60-vireo.rules"}},
        {"from the package",
         {"root/usr/lib/udev/rules.d/60-vireo.rules", "root/usr/share/vireo/language.dat"},
         "root/usr/share/vireo",
         {"root/usr/lib/udev/rules.d/60-vireo.rules", "root/usr/lib/udev/rules.d/60-vireo.rules"}},
        {"copied by the user",
         {"root/etc/udev/rules.d/60-vireo.rules", "build/bin/linux/60-vireo.rules"},
         "build/bin",
         {"root/etc/udev/rules.d/60-vireo.rules", "build/bin/linux/60-vireo.rules"}},
        {"split /lib",
         {"root/lib/udev/rules.d/60-vireo.rules"},
         "build/bin",
         {"root/lib/udev/rules.d/60-vireo.rules", ""}},
        {"another rule of the same folder is not ours",
         {"root/etc/udev/rules.d/99-other.rules"},
         "build/bin",
         {"", ""}},
        {"a folder of the rule's name is no rule",
         {"build/bin/linux/60-vireo.rules/x"},
         "build/bin",
         {"", ""}},
    };
    for (const Case &c : cases) {
        // Each case starts from an empty tree, so files from an earlier case cannot be found by a
        // later one.
        fs::remove_all(scratch);
        // root always exists, even in cases that put no file under it.
        fs::create_directories(scratch / "root");
        for (const std::string &file : c.files)
            put(file);
        // An empty expectation stays empty, meaning "no rule". Others become absolute normalized
        // paths, so the returned paths must match in that form.
        const auto under = [&](const std::string &relative) {
            return relative.empty() ? std::string() : (scratch / relative).lexically_normal().string();
        };
        EXPECT_EQ(findUdevRule(scratch / "root", scratch / c.dataFolder),
                  (UdevRule{under(c.expected.inPlace), under(c.expected.copy)}))
            << c.what;
    }
    fs::remove_all(scratch);
}

} // namespace
} // namespace vireo
