#pragma once
// Paths and files for tests, the same on Linux and on Windows: the folder of the test
// executable (the program directory with the assets), scratch folders, and the Shift-JIS
// language files decoded without Qt.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#include <unistd.h>
#endif

namespace vireo::test
{

inline std::filesystem::path executableFolder()
{
#ifdef _WIN32
    wchar_t path[MAX_PATH * 4] = {};
    const DWORD n = GetModuleFileNameW(nullptr, path, static_cast<DWORD>(std::size(path)));
    return std::filesystem::path(std::wstring(path, n)).parent_path();
#else
    return std::filesystem::canonical("/proc/self/exe").parent_path();
#endif
}

inline std::string executableDir()
{
    return executableFolder().string();
}

// The name of the n-th USB adapter's port as this system gives it.
inline std::string adapterPortName(int n)
{
#ifdef _WIN32
    return "COM" + std::to_string(3 + n);
#else
    return "/dev/ttyUSB" + std::to_string(n);
#endif
}

// A new empty folder under the system's temporary folder ("<prefix>-<random>").
inline std::filesystem::path makeScratchFolder(const std::string &prefix)
{
    std::random_device random;
    for (;;) {
        const auto dir = std::filesystem::temp_directory_path() / (prefix + "-" + std::to_string(random()));
        if (std::filesystem::create_directory(dir))
            return dir;
    }
}

// A language file (Shift-JIS, Windows code page 932) as UTF-16; nothing when it cannot be read.
inline std::optional<std::u16string> decodeShiftJisFile(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.empty())
        return std::u16string();
#ifdef _WIN32
    const int n = MultiByteToWideChar(932, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    if (n <= 0)
        return std::nullopt;
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(932, 0, bytes.data(), static_cast<int>(bytes.size()), wide.data(), n);
    return std::u16string(wide.begin(), wide.end());
#else
    iconv_t cd = iconv_open("UTF-16LE", "CP932");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    std::string out(bytes.size() * 2 + 16, '\0');
    char *src = bytes.data();
    char *dst = out.data();
    std::size_t srcLeft = bytes.size(), dstLeft = out.size();
    const std::size_t done = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    iconv_close(cd);
    if (done == static_cast<std::size_t>(-1))
        return std::nullopt;
    std::u16string text((out.size() - dstLeft) / 2, u'\0');
    for (std::size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char16_t>(static_cast<unsigned char>(out[2 * i]) |
                                        static_cast<unsigned char>(out[2 * i + 1]) << 8);
    return text;
#endif
}

} // namespace vireo::test
