// The Help menu: the user guide and the report for support.
#include "app/GuideSections.h"
#include "common/Paths.h"
#include "common/Text.h"
#include "files/FileNames.h"
#include "files/ParameterFile.h"
#include "gui/window/GuideWindow.h"
#include "gui/window/RunFolders.h"
#include "gui/window/TForm1.h"
#include "gui/window/WindowText.h"
#include "widgets/PageControl.h"

#include <QDir>
#include <QFileInfo>
#include <QSysInfo>

namespace vireo
{

// The guide of the language that guideLanguage chooses from the window's LanguageId and from
// whether that language has its own guide file under ProgramDir/guide. An empty LanguageId is
// passed as having no file of its own.
QString TForm1::guideFile() const
{
    auto fileOf = [this](const QString &language) {
        return ProgramDir + QStringLiteral("guide/") + language + QStringLiteral("/index.html");
    };
    return fileOf(QString::fromStdString(guideLanguage(
        LanguageId.toStdString(), !LanguageId.isEmpty() && QFileInfo(fileOf(LanguageId)).isFile())));
}

void TForm1::MenuHelpGuideClick()
{
    // The section is chosen by the object names of the pages shown in both page controls. The
    // string_view is converted with its explicit size, so it needs no terminating null.
    const std::string_view anchor = guideSection(PageControl1->currentWidget()->objectName().toStdString(),
                                                 PageControl2->currentWidget()->objectName().toStdString());
    const QString file = guideFile();
    // When the guide file is missing, no window opens. Instead, a warning shows the expected path
    // in the system's separators, and it is shown only while no flow is running.
    if (!QFileInfo(file).isFile()) {
        if (!flows.busy()) // a box would hold a running flow between its exchanges
            dialogs().message({MsgIcon::Warning, "GuideMissingMessage",
                               fillIn(windowText(*this, "GuideMissingMessage"),
                                      {QDir::toNativeSeparators(file).toStdString()}),
                               Ok, Ok});
        return;
    }
    // Created once, owned by this form and reused on later clicks. showAt reloads the browser only
    // when the file differs, and otherwise just scrolls to the new anchor.
    if (!guide_)
        guide_ = new GuideWindow(this);
    guide_->showAt(file, QString::fromLatin1(anchor.data(), static_cast<qsizetype>(anchor.size())),
                   text(QStringLiteral("GuideWindowTitle")));
}

// A snapshot of the program, system, connection and value tables, which buildSupportReport turns
// into text. It is taken when the report is written, so it reflects the state at that moment.
SupportFacts TForm1::supportFacts()
{
    SupportFacts f;
    f.frontEnd = "vireo";
    f.system = (QSysInfo::prettyProductName() + QStringLiteral(" (") + QSysInfo::kernelType() +
                QLatin1Char(' ') + QSysInfo::kernelVersion() + QLatin1Char(')'))
                   .toStdString();
    f.qtVersion = qVersion();
    // An empty LanguageId is the default language file, reported as "ja".
    f.language = LanguageId.isEmpty() ? std::string("ja") : LanguageId.toStdString();
    f.nowMs = link.log().now();
    f.ports = services_.ports.presentPorts();
    f.portTrials = link.log().portTrials();
    f.connected = connected();
    f.unitPort = link.portName;
    f.baud = link.baudRate;
    // The port's latency is asked only while the link is open; otherwise it is reported as absent.
    f.openPortLatencyMs = link.isOpen() ? link.port().latencyTimerMs() : std::nullopt;
    f.kind = unitKind;
    f.firmware = FirmwareVersion;
    f.loader = linkController_.LoaderVersion;
    f.work = WorkValues;
    f.unitCopy = CurValues;
    f.unitCopyKnown = CurKnown;
    f.standard = DefValues;
    f.standardKnown = DefKnown;
    f.messages.assign(messageHistory.messages().begin(), messageHistory.messages().end());
    f.exchanges = link.log().entries();
    f.exchangesDropped = link.log().dropped();
    f.backupFolder = runFolders().backups;
    f.home = QDir::toNativeSeparators(QDir::homePath()).toStdString();
    return f;
}

void TForm1::MenuHelpReportClick()
{
    // vireo-report-20261213-0922.txt
    const std::string time = formatLocalTime(link.log().now());
    // The stamp is cut from fixed offsets of the local time text. A text laid out as "YYYY-MM-DD
    // hh:mm" gives "YYYYMMDD-hhmm", which becomes the proposed file name.
    const std::string stamp = time.substr(0, 4) + time.substr(5, 2) + time.substr(8, 2) + "-" +
                              time.substr(11, 2) + time.substr(14, 2);
    const std::optional<std::string> name = dialogs().saveFileName(
        {windowText(*this, "ReportFileFilter"), "vireo-report-" + stamp + ".txt", FileKind::Report});
    // If the save dialog is cancelled, no report is built and nothing is written.
    if (!name)
        return;
    const std::string report =
        buildSupportReport(supportFacts(), [this](std::string_view key) { return windowText(*this, key); });
    // The report's bytes are written as they are, replacing any existing file. Success or failure
    // is then told with the path in the system's own separators.
    const bool saved = writeFileReplacing(
        pathFromUtf8(*name), {reinterpret_cast<const std::uint8_t *>(report.data()), report.size()});
    const char *key = saved ? "ReportSavedMessage" : "ReportFailedMessage";
    dialogs().message({saved ? MsgIcon::Information : MsgIcon::Error, key,
                       fillIn(windowText(*this, key), {utf8FromPath(pathFromUtf8(*name).make_preferred())}),
                       Ok, Ok});
}

} // namespace vireo
