/*
 * Drives the main window through its pages and staged states and saves a PNG of each, for layout
 * review and the user guide. Each picture goes through saveWindowPicture, which first processes
 * pending events so the page just switched to is laid out and painted. saveScreenshots walks the
 * visible pages, then fills the header and status page with made-up unit values, a scripted gain
 * history and a stale reply, reshapes the option page for an automatic-gain unit, and finally
 * captures the splash, version, progress and guide windows. Failures are accumulated instead of
 * stopping the run, so every picture is attempted.
 */
#include "gui/window/Screenshots.h"

#include "app/GuideSections.h"
#include "gui/link/StatusChart.h"
#include "gui/window/Captions.h"
#include "gui/window/GuideWindow.h"
#include "gui/window/TAboutBox.h"
#include "gui/window/TForm1.h"
#include "gui/window/TForm4.h"
#include "link/Identification.h"
#include "link/StatusHistory.h"
#include "link/UnitFeatures.h"
#include "widgets/PageControl.h"
#include "widgets/StaticText.h"
#include "widgets/StripChart.h"
#include "widgets/TProgressForm.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPixmap>

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <vector>

namespace vireo
{

namespace
{

// Handles the pending events, so that layout changes and repaints queued by a page switch or a
// text change happen before a grab.
void settle()
{
    QCoreApplication::processEvents();
}

bool save(QWidget &w, const QString &folder, const QString &name)
{
    return saveWindowPicture(w, folder, name);
}

// The controls the picture of a connected unit fills in.
struct ConnectedLook {
    // Field names match the controls' object names, so find can look each up by the same name.
    QLabel *Label35, *Label83, *Label62;
    QWidget *LEDGreenImage, *TabSheet3, *TabSheet4;
    QAbstractButton *ConnectSpeedButton;
    std::vector<StaticText *> lamps, readOuts;

    static ConnectedLook find(const TForm1 &form)
    {
        // A templated lambda, so one helper fills pointers of any control type with the form's
        // control<T> lookup.
        auto named = [&form]<class T>(const char *name, T *&into) { into = form.control<T>(name); };
        auto texts = [&form](std::initializer_list<const char *> names) {
            std::vector<StaticText *> found;
            for (const char *name : names)
                found.push_back(form.control<StaticText>(name));
            return found;
        };
        // Value-initialized, so every pointer starts null before the lookups.
        ConnectedLook c{};
        named("Label35", c.Label35);
        named("Label83", c.Label83);
        named("Label62", c.Label62);
        named("LEDGreenImage", c.LEDGreenImage);
        named("TabSheet3", c.TabSheet3);
        named("TabSheet4", c.TabSheet4);
        named("ConnectSpeedButton", c.ConnectSpeedButton);
        c.lamps = texts({"StaticText15", "StaticText24", "StaticText86", "StaticText33", "StaticText34"});
        c.readOuts = texts({"StaticText35", "StaticText38", "StaticText41", "StaticText81", "StaticText82",
                            "StaticText83", "StaticText8", "StaticText16", "StaticText25"});
        return c;
    }
};

// A minute of moving gains with a switch to MODE1 and three seconds without an answer.
StatusHistory scriptedHistory()
{
    // Samples every 500 ms for i = 0 to 120, which is 121 samples over 0 to 60000 ms.
    StatusHistory history;
    for (int i = 0; i <= 120; ++i) {
        const std::int64_t atMs = i * 500;
        // i = 80 to 85 are six gaps at 40000 to 42500 ms, the three seconds without an answer.
        if (i >= 80 && i < 86) {
            history.addGap(atMs);
            continue;
        }
        StatusView view;
        for (int axis = 0; axis < 3; ++axis) {
            AxisStatusView &a = view.axes[static_cast<std::size_t>(axis)];
            const double t = i / 2.0;
            // A sine around a base that rises by 10 per axis, with phases 2.1 apart so the lines
            // do not overlap; at i = 0 axis 0 gives 55 and axis 1 gives 65 + 15 sin(2.1), about
            // 78.
            a.totalGain = static_cast<int>(std::lround(55 + 10 * axis + 15 * std::sin(t / 6 + axis * 2.1)));
            a.txGain = static_cast<int>(std::lround(80 + 12 * std::sin(t / 8 + axis * 2.1)));
            // Mode 0 up to i = 39 and 1 from i = 40, so the switch to MODE1 falls at 20 seconds.
            a.modeLamp = i < 40 ? 0 : 1;
        }
        history.add(atMs, view, {true, true, true});
    }
    return history;
}

} // namespace

bool saveWindowPicture(QWidget &window, const QString &folder, const QString &name)
{
    // Runs before the grab, so the picture shows the state just set and not the one before.
    settle();
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".png");
    // grab renders the widget itself into a pixmap, so no other window on the screen can cover the
    // picture.
    const bool ok = window.grab().save(path);
    std::printf("%s %s\n", ok ? "saved" : "FAILED", qPrintable(path));
    return ok;
}

namespace
{

// Shows a page of either page control; the option page's inner pages show the option page.
void showPage(TForm1 &form, const QString &page)
{
    QWidget *sheet = form.control<QWidget>(page);
    // A sheet found in the inner page control is one of the option pages, so the outer control
    // must show the option page first.
    if (form.PageControl2->indexOf(sheet) >= 0) {
        form.PageControl1->setCurrentWidget(form.control<QWidget>("TabSheet4"));
        form.PageControl2->setCurrentWidget(sheet);
    } else {
        form.PageControl1->setCurrentWidget(sheet);
    }
    // Runs the form's page-change handler, which setCurrentWidget alone is not shown to call here.
    form.PageControl1Change();
}

} // namespace

bool saveGuidePictures(TForm1 &form, const QString &folder)
{
    // Accumulated with &=, so one failed picture does not stop the remaining sections.
    bool ok = true;
    for (const GuidePageSection &section : GuidePageSections) {
        const QString page =
            QString::fromLatin1(section.page.data(), static_cast<qsizetype>(section.page.size()));
        showPage(form, page);
        const std::string_view anchor = section.anchor;
        // page-control -> control; options-1 stays
        const std::string_view name = anchor.substr(0, 5) == "page-" ? anchor.substr(5) : anchor;
        ok &= saveWindowPicture(form, folder,
                                QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
    }
    // Leaves the window on TabSheet2 after the last section.
    showPage(form, QStringLiteral("TabSheet2"));
    return ok;
}

bool saveGuideWindowPicture(TForm1 &form, const QString &page, const QString &folder, const QString &name)
{
    if (!QFileInfo(form.guideFile()).isFile())
        return true; // no guide in this tree: nothing to show
    showPage(form, page);
    // Opens the guide the way the Help menu does; settle then lets the new window appear before it
    // is searched for.
    form.MenuHelpGuideClick();
    settle();
    auto *guide = form.findChild<GuideWindow *>(QStringLiteral("GuideWindow"));
    // A guide window that could not be found counts as a failed picture.
    const bool ok = guide && saveWindowPicture(*guide, folder, name);
    if (guide)
        guide->close();
    return ok;
}

int saveScreenshots(TForm1 &form, TAboutBox &about, const QString &folder, qint64 startupMs)
{
    // The fixed pauses of the splash: 2000 + 200 ms and 256 steps of at least 1 ms.
    constexpr qint64 SplashPauses = 2456;
    // For example, 3000 ms since start prints 544 ms beyond the splash pauses.
    std::printf("main window shown %lld ms after start (%lld ms beyond the splash pauses)\n",
                static_cast<long long>(startupMs), static_cast<long long>(startupMs - SplashPauses));
    // Where the data came from and a caption the language file set, for the package check.
    std::printf("data folder %s\n", form.ProgramDir.toUtf8().constData());
    std::printf("version %s\n", form.SoftwareVersion.toUtf8().constData());
    if (auto *menu = form.findChild<QMenu *>(QStringLiteral("MenuFile")))
        std::printf("menu %s\n", menu->title().toUtf8().constData());
    QDir().mkpath(folder);
    bool ok = true;
    settle();
    // Hidden tabs are skipped. The option page is saved once per inner page, named
    // main-TabSheet4-<inner page>, and the rest as main-<page>.
    for (int i = 0; i < form.PageControl1->count(); ++i) {
        if (!form.PageControl1->isTabVisible(i))
            continue;
        QWidget *page = form.PageControl1->widget(i);
        form.PageControl1->setCurrentIndex(i);
        if (page->objectName() == QLatin1String("TabSheet4")) {
            for (int j = 0; j < form.PageControl2->count(); ++j) {
                form.PageControl2->setCurrentIndex(j);
                ok &= save(form, folder,
                           QStringLiteral("main-TabSheet4-") + form.PageControl2->widget(j)->objectName());
            }
            // Puts the inner page control back on its first page for the pictures that follow.
            form.PageControl2->setCurrentIndex(0);
        } else {
            ok &= save(form, folder, QStringLiteral("main-") + page->objectName());
        }
    }
    form.PageControl1->setCurrentIndex(1);
    // Simulates the pointer over the gain label to capture the help text, then leaves it so later
    // pictures are clean.
    form.GyroGainLabelMouseEnter(nullptr);
    ok &= save(form, folder, QStringLiteral("main-TabSheet2-help"));
    form.HelpMouseLeave(nullptr);

    // How the header and the status page look with a unit: lamps and read-outs filled in.
    const ConnectedLook look = ConnectedLook::find(form);
    // Fills the header and status page with values a connected unit would show; nothing here talks
    // to a unit.
    look.Label35->setText(QStringLiteral(" 1.0.5"));
    look.Label83->setText(form.text(QStringLiteral("KALMKind1")));
    look.LEDGreenImage->show();
    look.ConnectSpeedButton->setText(form.text(QStringLiteral("DisconnectButton")));
    for (StaticText *lamp : look.lamps)
        lamp->setLit(true);
    for (StaticText *readout : look.readOuts)
        readout->setText(QStringLiteral("50"));
    setCaption(look.Label62, form.text(QStringLiteral("GCSChanelInfo3"))); // the longest
    auto *chart = form.control<StripChart>(QStringLiteral("GainChart"));
    // Draws the scripted minute of gains into the status chart as the total-gain line.
    showStatusChart(*chart, scriptedHistory(), GainLine::Total, form);
    chart->setFrozen(false);
    form.PageControl1->setCurrentWidget(look.TabSheet3);
    ok &= save(form, folder, QStringLiteral("main-TabSheet3-connected"));
    ok &= save(*chart, folder, QStringLiteral("chart")); // alone: whole also where the window scrolls

    // A poll whose elevator reply failed: the page keeps its values, dimmed.
    form.liveStatus.known = true;
    for (auto &axis : form.liveStatus.GyroInfo)
        axis = {1, 600, 0, 900, -900};
    form.liveStatus.ChannelDetect = {1, 1, 0};
    form.liveStatus.GyroInfoStale = {false, true, false};
    // Redraws the status page from liveStatus, so the stale flags take effect before the grab.
    form.showStatusPage();
    ok &= save(form, folder, QStringLiteral("main-TabSheet3-stale"));

    // The option page as a unit that sets its pirouette gain itself shapes it (the simulator's).
    Identification automaticGain;
    automaticGain.kind = UnitKind::Kind2;
    automaticGain.firmwareVersion = " 0.5.0";
    // Features are derived from kind and firmware version, as for a real unit, before the window
    // is reshaped to them.
    automaticGain.features = unitFeatures(automaticGain.kind, automaticGain.firmwareVersion);
    form.linkController_.shapeWindow(automaticGain);
    form.PageControl1->setCurrentWidget(look.TabSheet4);
    form.PageControl2->setCurrentIndex(0);
    ok &= save(form, folder, QStringLiteral("main-TabSheet4-TabSheet7-connected"));

    // A new splash is built for its picture and closed right after, so the one shown at start-up
    // is not needed here.
    TForm4 splash(form.ProgramDir, form.SoftwareVersion);
    splash.show();
    ok &= save(splash, folder, QStringLiteral("splash"));
    splash.close();

    about.show();
    ok &= save(about, folder, QStringLiteral("version"));
    about.hide();

    form.WriteProgressForm->show();
    // Sets the bar part way through so the picture shows progress and not an empty bar.
    form.WriteProgressForm->step(40);
    ok &= save(*form.WriteProgressForm, folder, QStringLiteral("progress"));
    form.WriteProgressForm->hide();

    // The user guide as F1 on the status page opens it, when the guide is there.
    ok &= saveGuideWindowPicture(form, QStringLiteral("TabSheet3"), folder, QStringLiteral("guide"));
    // Any failed picture makes the exit status 1.
    return ok ? 0 : 1;
}

} // namespace vireo
