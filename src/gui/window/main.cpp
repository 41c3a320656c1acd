/*
 * Starts the program. A request for help or the version is answered on the console before a window
 * system opens. Otherwise the Qt application is built, the command line is read, and the main form
 * is made with the clock, dialogs, serial port and port lister. Once the form shows, a log file
 * and a file to open may come from the command line; then screenshots are saved when
 * VIREO_SCREENSHOTS is set, or else the event loop runs. Any exception thrown inside the try block
 * is shown as an error, and the program returns 1.
 */
#include "app/ProgramVersion.h"
#include "common/Paths.h"
#include "common/Text.h"
#include "files/FileNames.h"
#include "files/ParameterFile.h"
#include "gui/window/Application.h"
#include "gui/window/CommandLine.h"
#include "gui/window/LanguageTable.h"
#include "gui/window/ProgramData.h"
#include "gui/window/QtDialogs.h"
#include "gui/window/Screenshots.h"
#include "gui/window/TAboutBox.h"
#include "gui/window/TForm1.h"
#include "platform/QtClock.h"
#include "platform/SystemPorts.h"

#include <QElapsedTimer>
#include <QIcon>

int main(int argc, char **argv)
{
    // Started first, so saveScreenshots gets the time since launch.
    QElapsedTimer started;
    started.start();
    QCoreApplication::setApplicationName(QStringLiteral("VIREO"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VIREO_VERSION));
    if (vireo::asksForTextOnly(argc, argv)) {
        // Help and version need no display: answered before a window system is opened.
        QCoreApplication core(argc, argv);
        return vireo::printAnswer(
            vireo::readCommandLine(core.arguments(), vireo::commandLineTexts(vireo::programDataFolder())));
    }
    vireo::Application app(argc, argv);
    const vireo::CommandLineAnswer answer =
        vireo::readCommandLine(app.arguments(), vireo::commandLineTexts(vireo::programDataFolder()));
    if (answer.exit)
        return vireo::printAnswer(answer);
    vireo::installFontSubstitutions();
    try {
        vireo::QtClock clock;
        vireo::QtDialogs dialogs;
        // clock, dialogs, port and ports are declared before form, so as locals they are destroyed
        // after it and outlive the form they were handed to.
        const std::unique_ptr<vireo::SerialPort> port = vireo::makeSystemSerialPort();
        const std::unique_ptr<vireo::PortLister> ports = vireo::makeSystemPortLister();
        vireo::TForm1 form(vireo::Services{clock, dialogs, *port, *ports, QString()});
        // The dialogs exist before the form, so they can be given their window only now.
        dialogs.setWindow(&form);
        QApplication::setWindowIcon(QIcon(form.ProgramDir + QStringLiteral("Vireo_icon_64_64.ico")));
        vireo::TAboutBox about(form.ProgramDir, form.SoftwareVersion);
        form.AboutBox = &about;
        form.show();
        if (!answer.logFile.isEmpty()) {
            // --log: every exchange with the unit is written to the file as it happens.
            vireo::ExchangeLog &log = form.link.log();
            const std::string file = answer.logFile.toStdString();
            // A log file that cannot be opened is reported with its name filled into the text, and
            // the program goes on without a log.
            if (!log.writeTo(vireo::pathFromUtf8(file), vireo::exchangeLogHeader("vireo", log.now())))
                form.dialogs().message(
                    {vireo::MsgIcon::Warning, "LogFileErrorMessage",
                     vireo::fillIn(form.text(QStringLiteral("LogFileErrorMessage")).toStdString(), {file})});
        }
        if (!answer.file.isEmpty())
            form.openFileAtStart(answer.file); // as File > Open loads it; nothing is sent

        const QString shots = qEnvironmentVariable("VIREO_SCREENSHOTS");
        if (!shots.isEmpty())
            return vireo::saveScreenshots(form, about, shots, started.elapsed());
        return app.exec();
    } catch (...) {
        vireo::showStandardError(vireo::currentExceptionMessage());
        return 1;
    }
}
