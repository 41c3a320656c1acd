#pragma once
// The program's own options, --help and --version. Qt's options (-platform, -style, ...) are
// taken out by QApplication before these are read.
#include <QString>
#include <QStringList>

namespace vireo
{

struct CommandLineTexts {
    QString description, helpOption, versionOption, logOption, fileArgument;
};

struct CommandLineAnswer {
    bool exit = false; // the program prints output and error and ends with exitCode
    int exitCode = 0;
    QString output;  // for standard output
    QString error;   // for standard error
    QString logFile; // --log: where the exchanges with the unit are written as they happen
    QString file;    // a parameter file to open at start (absolute); empty: none
};

// Reads the arguments, the program's name first: the options and at most the files a desktop
// opens the program with (the first is opened; a file manager may pass several). Needs a QCoreApplication
// (the help names the program; --version prints the application's name and version).
CommandLineAnswer readCommandLine(const QStringList &arguments, const CommandLineTexts &texts);

// True when the arguments ask for help or the version: answered without a window system.
bool asksForTextOnly(int argc, char **argv);

// The option texts of the language file in dataFolder (which ends in a separator); built-in
// English ones for those it lacks, or when it cannot be read.
CommandLineTexts commandLineTexts(const QString &dataFolder);

// Prints the answer's texts; returns its exit code.
int printAnswer(const CommandLineAnswer &answer);

} // namespace vireo
