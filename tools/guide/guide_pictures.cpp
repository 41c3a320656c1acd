// The pictures of the user guide, made by the build from the window itself: the real main
// window, in each language, connected to a simulated unit in virtual time, each page saved as
// the guide shows it. Run offscreen; writes nothing outside its output folders.
//
// Usage: guide_pictures DATA_FOLDER OUTPUT_FOLDER [REVIEW_FOLDER]
//   DATA_FOLDER    the program's data (language files, images, presets), e.g. build/bin
//   OUTPUT_FOLDER  gets <language>/images/*.png (the guide's pictures)
//   REVIEW_FOLDER  also gets the guide window as F1 opens it on the status page, its start and its
//                  messages (guide-<language>[-contents|-messages].png), for a look at the guide
#include "gui/window/GuideWindow.h"
#include "gui/window/LanguageTable.h"
#include "gui/window/Screenshots.h"
#include "gui/window/TForm1.h"
#include "seams/VirtualClock.h"

#include "SimulatedPort.h"
#include "UnitSimulator.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>

#include <cstdio>

namespace
{

// Every box is answered as the user who wants to go on would; no file is chosen.
class AnsweringDialogs : public vireo::Dialogs
{
public:
    vireo::MsgButton message(const vireo::MessageRequest &request) override
    {
        std::printf("box %s\n", request.key.c_str());
        for (vireo::MsgButton b : {vireo::Yes, vireo::Ok, vireo::No, vireo::Cancel})
            if (request.buttons & b)
                return b;
        return vireo::Ok;
    }
    std::optional<std::string> openFileName(const vireo::FileRequest &) override { return std::nullopt; }
    std::optional<std::string> saveFileName(const vireo::FileRequest &) override { return std::nullopt; }
};

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: guide_pictures DATA_FOLDER OUTPUT_FOLDER [REVIEW_FOLDER]\n");
        return 2;
    }
    // Settings and backups of this run stay in a folder of its own.
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    vireo::installFontSubstitutions();
    const QString data = QDir(QString::fromLocal8Bit(argv[1])).absolutePath() + QLatin1Char('/');
    const QString output = QString::fromLocal8Bit(argv[2]);
    const QString review = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();

    bool ok = true;
    for (const QString &language : {QStringLiteral("ja"), QStringLiteral("en")}) {
        vireo::VirtualClock clock;
        vireo::SimulatedBus bus(clock);
        vireo::UnitConfig config;
        config.kind = vireo::UnitKind::Kind2;
        config.firmware = " 0.5.0";
        vireo::UnitSimulator unit(config);
        // Something on the status page: a gain channel per axis, MODE1 on the rudder.
        unit.live().channelDetect = {1, 1, 1};
        unit.live().gyroInfo[2][0] = 1;
        bus.addPort("/dev/ttyUSB0", vireo::SimulatedBus::ftdiBusId("A50285BI"), &unit);
        AnsweringDialogs dialogs;
        vireo::TForm1 form(vireo::Services{clock, dialogs, bus.port(), bus, data});
        form.MenuLanguageClick(language == QLatin1String("ja") ? QString() : language);
        form.show();
        QApplication::setActiveWindow(&form);
        const QString folder = output + QLatin1Char('/') + language + QStringLiteral("/images");

        ok &= vireo::saveWindowPicture(form, folder, QStringLiteral("start"));
        form.ConnectSpeedButtonClick();
        form.Timer2->stop(); // the ticks come from here, in virtual time
        form.Timer2Timer();
        form.Timer2Timer();
        if (!form.connected()) {
            std::fprintf(stderr, "guide_pictures: the simulated unit did not connect\n");
            return 1;
        }
        ok &= vireo::saveGuidePictures(form, folder);
        if (!review.isEmpty()) {
            ok &= vireo::saveGuideWindowPicture(form, QStringLiteral("TabSheet3"), review,
                                                QStringLiteral("guide-") + language);
            // Its start and its table of messages.
            form.MenuHelpGuideClick();
            auto *guide = form.findChild<vireo::GuideWindow *>(QStringLiteral("GuideWindow"));
            for (const QString &anchor : {QStringLiteral("contents"), QStringLiteral("messages")}) {
                guide->browser()->scrollToAnchor(anchor);
                ok &= vireo::saveWindowPicture(
                    *guide, review, QStringLiteral("guide-") + language + QLatin1Char('-') + anchor);
            }
            guide->close();
        }
    }
    return ok ? 0 : 1;
}
