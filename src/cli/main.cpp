// vireo-cli: the KALM07 unit from a terminal. Qt Core gives the event loop and the system's
// serial adapters (platform/SystemPorts.h) the port; everything else is the command core (cli/Cli.h) on the
// window's flows.
#include "app/StartLanguage.h"
#include "cli/Cli.h"
#include "platform/LanguageDecoding.h"
#include "platform/QtClock.h"
#include "platform/SystemPorts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSysInfo>

#include <csignal>
#include <iostream>
#include <unistd.h>

#ifndef _WIN32
#include <cerrno>
#include <filesystem>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#endif

namespace
{

volatile std::sig_atomic_t interruptedBySignal = 0;

void onInterrupt(int)
{
    interruptedBySignal = 1;
}

std::optional<std::u16string> readLanguageFile(const std::filesystem::path &path)
{
    QFile file(QString::fromStdString(path.string()));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const std::optional<QString> text = vireo::decodeLanguageText(file.readAll());
    if (!text)
        return std::nullopt;
    return text->toStdU16String();
}

// Linux: what a path given with --port is, without opening it (an open may toggle the
// adapter's modem lines). A character device is taken for a serial port unless the system files
// it under another class than tty (pseudo-terminals it files under none).
vireo::PortPath portPathKind(const std::string &path)
{
#ifdef _WIN32
    (void)path;
    return vireo::PortPath::Serial; // COM names are no paths; the open says what is wrong
#else
    struct stat st {
    };
    if (::stat(path.c_str(), &st) != 0)
        return errno == ENOENT || errno == ENOTDIR ? vireo::PortPath::Missing : vireo::PortPath::Serial;
    if (!S_ISCHR(st.st_mode))
        return vireo::PortPath::NotSerial;
    std::error_code ec;
    const std::filesystem::path subsystem =
        std::filesystem::read_symlink("/sys/dev/char/" + std::to_string(major(st.st_rdev)) + ":" +
                                          std::to_string(minor(st.st_rdev)) + "/subsystem",
                                      ec);
    return ec || subsystem.filename() == "tty" ? vireo::PortPath::Serial : vireo::PortPath::NotSerial;
#endif
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    std::signal(SIGINT, onInterrupt);

    const std::unique_ptr<vireo::SerialPort> port = vireo::makeSystemSerialPort();
    const std::unique_ptr<vireo::PortLister> ports = vireo::makeSystemPortLister();
    vireo::QtClock clock;
    const bool terminal = isatty(STDIN_FILENO) != 0;
    vireo::CliPlatform platform{
        *port,
        *ports,
        clock,
        vireo::describePortProblem,
        readLanguageFile,
        std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()),
        std::cout,
        std::cerr,
        terminal ? std::function<std::optional<std::string>()>([]() -> std::optional<std::string> {
            std::string line;
            if (!std::getline(std::cin, line))
                return std::nullopt;
            return line;
        })
                 : std::function<std::optional<std::string>()>(),
        [] { return interruptedBySignal != 0; }};
    platform.folders = vireo::userFoldersOfThisSystem();
    platform.version = VIREO_VERSION;
    platform.errIsTerminal = isatty(STDERR_FILENO) != 0;
    platform.portPath = portPathKind;
    platform.system = (QSysInfo::prettyProductName() + QStringLiteral(" (") + QSysInfo::kernelType() +
                       QLatin1Char(' ') + QSysInfo::kernelVersion() + QLatin1Char(')'))
                          .toStdString();
    platform.qtVersion = qVersion();
    platform.home = QDir::toNativeSeparators(QDir::homePath()).toStdString();
    platform.wantedLanguages =
        vireo::wantedLanguages(vireo::thisFolderPlatform(), vireo::localeEnvironmentOfThisProcess());
    std::vector<std::string> args(argv + 1, argv + argc);
    return vireo::runCli(args, platform);
}
