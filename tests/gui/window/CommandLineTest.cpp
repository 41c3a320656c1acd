// vireo --help and --version, and the option texts from the language file.
#include "gui/window/CommandLine.h"
#include "gui/window/Settings.h"
#include "support/TestProgramDir.h"

#include <QCoreApplication>
#include <QDir>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace vireo
{
namespace
{

// Fixed option texts, so the help output can be checked for each one without reading a language
// file.
const CommandLineTexts Texts{QStringLiteral("Configures the unit."), QStringLiteral("Help, then exit."),
                             QStringLiteral("Version, then exit."), QStringLiteral("Log to FILE."),
                             QStringLiteral("A file to open.")};

TEST(CommandLineTest, HelpVersionAndUnknownOptions)
{
    // Application name and version are process-wide: they are saved here and restored at the end,
    // and the expected version line "VIREO 9.8.7\n" is built from the pair set below.
    const QString name = QCoreApplication::applicationName(),
                  version = QCoreApplication::applicationVersion();
    QCoreApplication::setApplicationName(QStringLiteral("VIREO"));
    QCoreApplication::setApplicationVersion(QStringLiteral("9.8.7"));
    // One case holds the arguments, whether the program should exit before any window opens, its
    // exit code, substrings required in standard output and in standard error, and the file to
    // open at start, empty by default.
    struct Case {
        QStringList arguments;
        bool exit;
        int exitCode;
        std::vector<QString> inOutput, inError;
        QString file = {}; // to open at start
    };
    // A relative file argument comes back made absolute against the current folder, so "today.gdt"
    // is expected as this prefix plus "today.gdt".
    const QString here = QDir::currentPath() + QLatin1Char('/');
    const QString help = QStringLiteral("--help"), versionText = QStringLiteral("VIREO 9.8.7\n");
    // Among these cases, "--" ends option parsing, so a later "--help" is taken as a relative file
    // name; of two files only the first is kept; an unknown option exits with code 1 and is named
    // on standard error.
    const std::vector<Case> cases = {
        {{}, false, 0, {}, {}},
        {{QStringLiteral("vireo"), QStringLiteral("--version")}, true, 0, {versionText}, {}},
        {{QStringLiteral("vireo"), QStringLiteral("-v")}, true, 0, {versionText}, {}},
        {{QStringLiteral("vireo"), help},
         true,
         0,
         {QStringLiteral("Configures the unit."), QStringLiteral("--version"),
          QStringLiteral("Version, then exit."), QStringLiteral("Help, then exit."),
          QStringLiteral("--log <FILE>"), QStringLiteral("Log to FILE."), QStringLiteral("[FILE]"),
          QStringLiteral("A file to open.")},
         {}},
        // The files a desktop opens the program with: the first, as an absolute path.
        {{QStringLiteral("vireo"), QStringLiteral("today.gdt")}, false, 0, {}, {}, here + "today.gdt"},
        {{QStringLiteral("vireo"), QStringLiteral("/data/a b.gdt"), QStringLiteral("/data/c.gdt")},
         false,
         0,
         {},
         {},
         QStringLiteral("/data/a b.gdt")},
        {{QStringLiteral("vireo"), QStringLiteral("--"), QStringLiteral("--help")},
         false,
         0,
         {},
         {},
         here + "--help"},
        {{QStringLiteral("vireo"), QStringLiteral("-h")}, true, 0, {QStringLiteral("--help")}, {}},
        {{QStringLiteral("vireo"), QStringLiteral("--frobnicate")},
         true,
         1,
         {},
         {QStringLiteral("frobnicate")}},
    };
    for (const Case &c : cases) {
        QStringList arguments = c.arguments;
        // The empty first case stands for a bare start: the program name is put in as argument
        // zero.
        if (arguments.isEmpty())
            arguments << QStringLiteral("vireo");
        const CommandLineAnswer answer = readCommandLine(arguments, Texts);
        const QString what = arguments.join(QLatin1Char(' '));
        EXPECT_EQ(answer.exit, c.exit) << what.toStdString();
        EXPECT_EQ(answer.exitCode, c.exitCode) << what.toStdString();
        for (const QString &part : c.inOutput)
            EXPECT_TRUE(answer.output.contains(part))
                << what.toStdString() << ": " << answer.output.toStdString();
        for (const QString &part : c.inError)
            EXPECT_TRUE(answer.error.contains(part))
                << what.toStdString() << ": " << answer.error.toStdString();
        // A case that expects no output text also requires the output to be empty; for example, a
        // file argument prints nothing.
        if (c.inOutput.empty()) {
            EXPECT_TRUE(answer.output.isEmpty()) << what.toStdString();
        }
        EXPECT_EQ(answer.file, c.file) << what.toStdString();
    }
    // "--log" takes the next argument as its value and does not end the run.
    const CommandLineAnswer logged =
        readCommandLine({QStringLiteral("vireo"), QStringLiteral("--log"), QStringLiteral("run.log")}, Texts);
    EXPECT_FALSE(logged.exit);
    EXPECT_EQ(logged.logFile, QStringLiteral("run.log"));
    QCoreApplication::setApplicationName(name);
    QCoreApplication::setApplicationVersion(version);
}

// asksForTextOnly works on the raw argc and argv form; it is true only where help or version is
// asked for, also after Qt's "-platform offscreen" pair, and false once "--" has made "--help" a
// file name.
TEST(CommandLineTest, OnlyHelpAndVersionAreAnsweredWithoutAWindowSystem)
{
    struct Case {
        std::vector<const char *> arguments;
        bool textOnly;
    };
    const std::vector<Case> cases = {
        {{"vireo"}, false},
        {{"vireo", "--version"}, true},
        {{"vireo", "-platform", "offscreen", "-h"}, true},
        {{"vireo", "--", "--help"}, false}, // after "--" nothing is an option
        {{"vireo", "-platform", "offscreen"}, false},
    };
    for (const Case &c : cases) {
        std::vector<char *> argv;
        for (const char *a : c.arguments)
            argv.push_back(const_cast<char *>(a));
        EXPECT_EQ(asksForTextOnly(static_cast<int>(argv.size()), argv.data()), c.textOnly)
            << c.arguments.back();
    }
}

TEST(CommandLineTest, TextsComeFromTheLanguageFile)
{
    test::TestProgramDir japanese;
    // The default test folder holds the shipped language file, whose texts are Japanese.
    const CommandLineTexts shipped = commandLineTexts(japanese.path());
    EXPECT_TRUE(shipped.description.contains(QStringLiteral("フライバーレスジャイロ")))
        << shipped.description.toStdString();
    EXPECT_TRUE(shipped.helpOption.contains(QStringLiteral("ヘルプ")));

    // A folder without a language file, or a file that lacks the keys: the built-in English.
    for (const bool withFile : {false, true}) {
        test::TestProgramDir dir;
        // A file holding only an unrelated key gives the same built-in English texts as no file at
        // all.
        if (withFile)
            dir.writeLanguageFile("MenuFile,File\r\n");
        else
            dir.remove(QStringLiteral("language.dat"));
        const CommandLineTexts texts = commandLineTexts(dir.path());
        EXPECT_TRUE(texts.description.contains(QStringLiteral("KALM07"))) << withFile;
        EXPECT_EQ(texts.versionOption, QStringLiteral("Show the version and exit.")) << withFile;
    }
}

// The help follows the language chosen in the window's menu; a chosen file that is gone
// leaves the default's texts.
TEST(CommandLineTest, TextsFollowTheChosenLanguage)
{
    test::TestProgramDir dir;
    // A chosen language is looked up as lang/<id>/language.dat in the program folder; "gone" has
    // no such folder, so the default file's Japanese description is expected.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("lang/xx")));
    dir.write(QStringLiteral("lang/xx/language.dat"), "CommandLineDescription,Chosen description\r\n");
    const auto settings = openSettings();
    for (const auto &[chosen, expected] :
         {std::pair{"xx", "Chosen description"}, std::pair{"gone", "フライバーレスジャイロ"}}) {
        settings->setValue(QLatin1String(setting::Language), QString::fromLatin1(chosen));
        // sync writes the chosen value out to permanent storage before the texts are read.
        settings->sync();
        EXPECT_TRUE(commandLineTexts(dir.path()).description.contains(QString::fromUtf8(expected))) << chosen;
    }
    // The language key is removed so later tests start with no language chosen.
    settings->remove(QLatin1String(setting::Language));
    settings->sync();
}

} // namespace
} // namespace vireo
