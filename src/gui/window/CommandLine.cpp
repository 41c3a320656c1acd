/*
 * Handles the program's own command-line options. readCommandLine turns the arguments into a
 * CommandLineAnswer that either ends the program with text to print, or carries a log file and a
 * file to open. asksForTextOnly scans the raw argv before any window system exists.
 * commandLineTexts takes the option texts from the language files, falling back to built-in
 * English. printAnswer writes the answer to the console.
 */
#include "gui/window/CommandLine.h"

#include "gui/window/LanguageTable.h"
#include "gui/window/Languages.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QObject>

#include <cstdio>
#include <exception>
#include <string_view>

#ifdef _WIN32
#include <windows.h>
#endif

namespace vireo
{

CommandLineAnswer readCommandLine(const QStringList &arguments, const CommandLineTexts &texts)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(texts.description);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, texts.helpOption);
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")}, texts.versionOption);
    // --log takes a value, shown as FILE in the help.
    const QCommandLineOption log(QStringLiteral("log"), texts.logOption, QStringLiteral("FILE"));
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(log);
    // The third argument is the syntax shown in the usage line; the brackets mark the file as
    // optional.
    parser.addPositionalArgument(QStringLiteral("FILE"), texts.fileArgument, QStringLiteral("[FILE]"));
    // An unknown option or a --log without a value fails here. The result is exit code 1, with
    // Qt's message on standard error.
    if (!parser.parse(arguments))
        return {true, 1, QString(), parser.errorText() + QLatin1Char('\n'), QString(), QString()};
    // Help is checked before version, so "-h -v" prints only the help.
    if (parser.isSet(help))
        return {true, 0, parser.helpText(), QString(), QString(), QString()};
    if (parser.isSet(version))
        return {true,
                0,
                QCoreApplication::applicationName() + QLatin1Char(' ') +
                    QCoreApplication::applicationVersion() + QLatin1Char('\n'),
                QString(),
                QString(),
                QString()};
    CommandLineAnswer answer;
    answer.logFile = parser.value(log);
    const QStringList files = parser.positionalArguments();
    // Only the first file is used. A relative path is resolved against the current working
    // directory.
    if (!files.isEmpty())
        answer.file = QFileInfo(files.front()).absoluteFilePath();
    return answer;
}

bool asksForTextOnly(int argc, char **argv)
{
    // Starts at 1 to skip the program name. Stops at "--", after which arguments are files even
    // when they look like options.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--")
            break;
        if (arg == "-h" || arg == "--help" || arg == "-v" || arg == "--version")
            return true;
    }
    return false;
}

CommandLineTexts commandLineTexts(const QString &dataFolder)
{
    LanguageTable table;
    // No window exists yet, so the table is loaded against an empty object with no controls under
    // it.
    QObject noControls;
    try {
        // Loaded first, so a key the chosen language lacks still gets the default file's text
        // before the built-in English.
        table.load(dataFolder + QStringLiteral("language.dat"), noControls);
    } catch (const std::exception &) {
        // No language file: the built-in texts below.
    }
    // The window's language (chosen in its menu, else the system's), over the default as the
    // window loads it.
    const QString chosen = startLanguageId(dataFolder);
    if (!chosen.isEmpty()) {
        const LanguageFile file = findLanguageFile(dataFolder, chosen);
        try {
            if (!file.path.isEmpty())
                table.load(file.path, noControls);
        } catch (const std::exception &) {
            // Gone or unreadable since it was chosen: the default's texts stay.
        }
    }
    // An empty text counts as missing, whether the key is absent or set to nothing.
    auto text = [&](const char *key, const char *builtIn) {
        const QString t = table.text(QString::fromLatin1(key));
        return t.isEmpty() ? QString::fromLatin1(builtIn) : t;
    };
    return {text("CommandLineDescription", "Configuration tool for the KALM07 flybarless gyro unit."),
            text("CommandLineHelpOption", "Show this help and exit."),
            text("CommandLineVersionOption", "Show the version and exit."),
            text("CommandLineLogOption", "Write every exchange with the unit to FILE as it happens."),
            text("CommandLineFileArgument",
                 "A parameter file (.gdt) to open into the working values; nothing is sent to the unit.")};
}

int printAnswer(const CommandLineAnswer &answer)
{
#ifdef _WIN32
    // A window program has no console of its own: the answer goes to the console of the command
    // prompt it was started from, unless its output was redirected.
    if (GetStdHandle(STD_OUTPUT_HANDLE) == nullptr && AttachConsole(ATTACH_PARENT_PROCESS)) {
        // Rebinds the C streams to the attached console so the fputs calls below reach it.
        std::freopen("CONOUT$", "w", stdout);
        std::freopen("CONOUT$", "w", stderr);
    }
#endif
    // Converted to the local 8-bit encoding used by the console's C streams.
    std::fputs(answer.output.toLocal8Bit().constData(), stdout);
    std::fputs(answer.error.toLocal8Bit().constData(), stderr);
    return answer.exitCode;
}

} // namespace vireo
