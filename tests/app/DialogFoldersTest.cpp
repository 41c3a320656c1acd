// The folders a file dialog never starts in nor remembers.
#include "app/DialogFolders.h"

#include <gtest/gtest.h>

namespace vireo
{
namespace
{

// Only the system roots and paths below them count. A name that merely shares the first letters
// ("/devices", "/process"), the same name deeper down, the root itself, an empty path and
// Windows-style paths all do not.
TEST(DialogFoldersTest, SystemFoldersAndBelow)
{
    const struct {
        const char *path;
        bool system;
    } cases[] = {
        {"/proc", true},
        {"/proc/", true},
        {"/proc/self/fd", true},
        {"/sys/class/tty", true},
        {"/dev", true},
        {"/dev/shm", true},
        {"/", false},
        {"/home/kim", false},
        {"/devices", false},
        {"/process", false},
        {"/home/kim/proc", false},
        {"/system", false},
        {"", false},
        {"C:\\Users\\kim", false},
        {"C:/dev", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(isSystemFolder(c.path), c.system) << c.path;
}

} // namespace
} // namespace vireo
