// Connecting and disconnecting through the window: what the window shows afterwards, what
// went over the wire, and which boxes appear.
#include "common/Paths.h"
#include "gui/link/LinkWindowFixture.h"
#include "gui/window/Captions.h"
#include "gui/window/Settings.h"
#include "link/PortAccess.h"
#include "link/UnitProtocol.h"
#include "widgets/PageControl.h"

#include <QComboBox>
#include <QDir>
#include <QRadioButton>

namespace vireo::test
{
namespace
{

using Strings = std::vector<std::string>;

// Adds nothing to LinkWindowFixture; the tests below use its start, connect, control, shown,
// textOf, caption, language and openSettings helpers and its script, unit, bus, form and dir
// members.
class ConnectWindowTest : public LinkWindowFixture
{
};

// Each case connects to one unit kind and firmware and then checks the version and kind labels,
// which pages are visible, the button states and the exact commands that follow the handshake.
TEST_F(ConnectWindowTest, ConnectShapesTheWindowByKindAndVersion)
{
    // visibleTabs lists the pages that must be visible, and every other page in allTabs must be
    // hidden; loaderBox marks a unit that runs only its loader, so a FirmwareErrorMessage box is
    // expected and nothing is sent after VER.
    struct Case {
        const char *name;
        UnitConfig config;
        const char *version;
        const char *kindKey;
        std::vector<const char *> visibleTabs;
        bool loaderBox;
        Strings firstCommands; // after the handshake, UPVER and VER
    };
    // These are the eight pages that every case checks, either visible or hidden.
    const std::vector<const char *> allTabs = {"TabSheet2", "TabSheet3", "TabSheet4", "TabSheet5",
                                               "TabSheet6", "TabSheet7", "TabSheet8", "TabSheet9"};
    // The page sets narrow with the unit: Kind2 0.5.0 shows all eight, Kind2 0.2.5 drops
    // TabSheet9, Kind1 1.0.4 also drops TabSheet8, and the loader shows TabSheet5 alone with
    // version "0.0.0", which has no leading space.
    const Case cases[] = {
        {"Kind2 0.5.0",
         unitConfig(UnitKind::Kind2, " 0.5.0"),
         " 0.5.0",
         "KALMKind2",
         allTabs,
         false,
         {"RDEF A 0", "RDEF A 1", "RDEF A 2", "RDEF E 0", "RDEF E 1", "RDEF E 2", "RDEF R 0", "RDEF R 1",
          "RDEF R 2", "RROM C 0", "RROM A 0", "RROM A 1", "RROM A 2", "RROM E 0"}},
        {"Kind2 0.2.5",
         unitConfig(UnitKind::Kind2, " 0.2.5"),
         " 0.2.5",
         "KALMKind2",
         {"TabSheet2", "TabSheet3", "TabSheet4", "TabSheet5", "TabSheet6", "TabSheet7", "TabSheet8"},
         false,
         {"RDEF A 0"}},
        // No standard values before 2.0.0: the parameter read follows the identification.
        {"Kind1 1.0.4",
         unitConfig(UnitKind::Kind1, " 1.0.4"),
         " 1.0.4",
         "KALMKind1",
         {"TabSheet2", "TabSheet3", "TabSheet4", "TabSheet5", "TabSheet6", "TabSheet7"},
         false,
         {"RROM A 0", "RROM A 1", "RROM A 2", "RROM E 0"}},
        {"Kind1 loader",
         unitConfig(UnitKind::Kind1, std::nullopt),
         "0.0.0",
         "KALMKind1",
         {"TabSheet5"},
         true,
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // start is called again for every case with that case's config, so each connection begins
        // from that unit.
        start(c.config);
        // The box is queued before connect(), because the connection itself shows it.
        if (c.loaderBox)
            script.expectMessage(MsgIcon::Error, "FirmwareErrorMessage");
        connect();
        script.verify();

        EXPECT_TRUE(form->connected());
        EXPECT_EQ(form->FirmwareVersion, c.version);
        EXPECT_EQ(textOf("Label35"), QString::fromStdString(c.version));
        EXPECT_EQ(textOf("Label83"), language(c.kindKey));
        // find compares through std::string_view, so tab names match by their text; comparing the
        // raw const char pointers would compare addresses instead.
        for (const char *tab : allTabs) {
            const bool expected = std::find(c.visibleTabs.begin(), c.visibleTabs.end(),
                                            std::string_view(tab)) != c.visibleTabs.end();
            EXPECT_EQ(form->isPageVisible(QString::fromLatin1(tab)), expected) << tab;
        }
        // With only TabSheet5 visible, the window must also make it the current page.
        if (c.loaderBox) {
            EXPECT_EQ(form->PageControl1->currentWidget(), control("TabSheet5"));
        }
        EXPECT_TRUE(shown("LEDGreenImage"));
        EXPECT_FALSE(shown("LEDRedImage"));
        EXPECT_EQ(control<QAbstractButton>("ConnectSpeedButton")->text(), language("DisconnectButton"));
        EXPECT_TRUE(control("ResetButton")->isEnabled());
        EXPECT_TRUE(control("FileFirmUpdateButton")->isEnabled());
        EXPECT_EQ(form->paramsLoaded(), !c.loaderBox);
        // Nothing to read from or write to a unit that runs only its loader.
        EXPECT_EQ(control("ReadButton")->isEnabled(), !c.loaderBox);
        EXPECT_EQ(control("WriteButton")->isEnabled(), !c.loaderBox);

        // The transcript starts with two empty entries, then PING, UPVER and VER; these first five
        // names must match exactly.
        const Strings handshake = {"", "", "PING", "UPVER", "VER"};
        const Strings names = unit->commandNames();
        // This guard keeps the iterator slicing below from running past the end of names.
        ASSERT_GE(names.size(), handshake.size() + c.firstCommands.size());
        EXPECT_EQ(Strings(names.begin(), names.begin() + 5), handshake);
        // For Kind2 0.5.0, names 5 to 18 must equal the 14 listed reads; for Kind2 0.2.5, only
        // RDEF A 0 has to follow the handshake.
        EXPECT_EQ(Strings(names.begin() + 5,
                          names.begin() + 5 + static_cast<std::ptrdiff_t>(c.firstCommands.size())),
                  c.firstCommands);
        // A loader-only unit gets nothing after the handshake.
        if (c.loaderBox) {
            EXPECT_EQ(names.size(), handshake.size());
        }
    }
}

// The page that is current when the connection is made decides Read and Write: TabSheet3 leaves
// both buttons disabled and TabSheet4 enables them.
TEST_F(ConnectWindowTest, ActivePageDecidesReadAndWrite)
{
    start(unitConfig(UnitKind::Kind2, " 0.5.0"));
    form->PageControl1->setCurrentWidget(control("TabSheet3"));
    connect();
    EXPECT_FALSE(control("ReadButton")->isEnabled());
    EXPECT_FALSE(control("WriteButton")->isEnabled());

    // A click while connected disconnects, so the page can be changed before the second
    // connection.
    control<QAbstractButton>("ConnectSpeedButton")->click();
    form->PageControl1->setCurrentWidget(control("TabSheet4"));
    connect();
    EXPECT_TRUE(control("ReadButton")->isEnabled());
    EXPECT_TRUE(control("WriteButton")->isEnabled());
}

// With Kind2 0.4.9, an Extra choice made before connecting is moved to Mode0, and both the Extra
// choice and CondSelChComboBox are disabled.
TEST_F(ConnectWindowTest, OlderKind2FirmwareMovesExtraToMode0)
{
    start(unitConfig(UnitKind::Kind2, " 0.4.9"));
    control<QRadioButton>("ExtraRadioButton")->setChecked(true);
    connect();
    EXPECT_TRUE(control<QRadioButton>("Mode0RadioButton")->isChecked());
    EXPECT_FALSE(control("ExtraRadioButton")->isEnabled());
    EXPECT_FALSE(control("CondSelChComboBox")->isEnabled());
}

// An FTDI port that cannot be opened is named in the box with the reason and the way out;
// the unit's own port answers nothing here. Refused by permission, the way out fits the
// installation: the rule udev reads, else the command that copies this installation's rule.
TEST_F(ConnectWindowTest, NoUnitFoundNamesThePortThatCouldNotBeOpened)
{
    // The rule is looked up from the filesystem root for this program directory; a non-empty
    // inPlace selects the message that names the installed rule.
    const UdevRule system = findUdevRule("/", pathFromUtf8(dir.path().toStdString()));
    const bool inPlace = !system.inPlace.empty(); // the package is installed on this machine
    // The shipped rule is copied into the test program directory, which is the file the sudo cp
    // way out names.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("linux")));
    dir.copyShipped(QStringLiteral("linux/60-vireo.rules"));
    // The canonical path resolves symlinks in the directory, so the expected command text uses the
    // resolved form.
    const QString copy = QDir(dir.path()).canonicalPath() + QStringLiteral("/linux/60-vireo.rules");
    struct Case {
        const char *name;
        std::function<void(SimulatedBus &)> refuse;
        const char *key;
        QString wayOut;
    };
    // The busy case has an empty wayOut, so the contains check below passes for any message in
    // that case.
    const Case cases[] = {
        {"permission", [](SimulatedBus &b) { b.setPermissionDenied("/dev/ttyUSB0", true); },
         inPlace ? "PortPermissionRuleInPlaceMessage" : "PortPermissionMessage",
         inPlace ? QString::fromStdString(system.inPlace) : "sudo cp " + copy + " /etc/udev/rules.d/"},
        {"busy", [](SimulatedBus &b) { b.setBusy("/dev/ttyUSB0", true); }, "PortBusyMessage", QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        start(unitConfig(UnitKind::Kind2, " 0.5.0"));
        // Silencing PING makes the refused FTDI port the only thing left to report.
        unit->addFault("PING:silence");
        c.refuse(*bus);
        script.expectMessage(MsgIcon::Error, c.key);
        control<QAbstractButton>("ConnectSpeedButton")->click();
        script.verify();
        EXPECT_FALSE(form->connected());
        ASSERT_FALSE(script.messages().empty());
        const QString message = QString::fromStdString(script.messages().back().text);
        // Only the first line of the translated text is compared, after its argument is filled
        // with /dev/ttyUSB0.
        const QString firstLine = multiLineText(language(c.key)).section(QLatin1Char('\n'), 0, 0);
        EXPECT_EQ(message.section(QLatin1Char('\n'), 0, 0), firstLine.arg(QStringLiteral("/dev/ttyUSB0")));
        EXPECT_TRUE(message.contains(c.wayOut)) << message.toStdString();
        // No unfilled % placeholder and no README pointer may remain anywhere in the box.
        EXPECT_FALSE(message.contains(QLatin1Char('%'))) << message.toStdString();
        EXPECT_FALSE(message.contains(QStringLiteral("README"))) << message.toStdString();
    }
}

// A unit that never answers PING produces ConnectErrorMessage, leaves the port closed and the
// button reading Connect, and has Timer2 running again.
TEST_F(ConnectWindowTest, NoUnitFoundReportsAndStaysDisconnected)
{
    start(unitConfig(UnitKind::Kind2, " 0.5.0"));
    unit->addFault("PING:silence");
    script.expectMessage(MsgIcon::Error, "ConnectErrorMessage");
    control<QAbstractButton>("ConnectSpeedButton")->click();
    script.verify();
    EXPECT_FALSE(form->connected());
    EXPECT_TRUE(form->Timer2->isActive());
    EXPECT_FALSE(bus->port().isOpen());
    EXPECT_EQ(control<QAbstractButton>("ConnectSpeedButton")->text(), language("ConnectButton"));
    EXPECT_FALSE(control("ResetButton")->isEnabled());
    // Both ports at both rates.
    EXPECT_EQ(bus->port().openLog().size(), 4u);
}

// A fault while connecting never leaves the window connected under a guessed kind, holds it
// for at most one time-out and the ping after it, and says what happened and what to do.
TEST_F(ConnectWindowTest, FaultsWhileConnecting)
{
    // fault is added to the unit before connecting; boxes are expected in order with the Error
    // icon; connected says whether the window ends up connected.
    struct Case {
        const char *name;
        UnitConfig config;
        const char *fault;
        std::vector<const char *> boxes;
        bool connected;
    };
    const UnitConfig kind1 = unitConfig(UnitKind::Kind1, " 2.0.5");
    const UnitConfig kind2 = unitConfig(UnitKind::Kind2, " 0.5.0");
    const std::vector<const char *> unidentified = {"LinkUnidentifiedMessage"};
    // One message: the connection says the unit was lost; the read it ended says nothing more.
    const std::vector<const char *> lostInRead = {"LinkConnectLostMessage"};
    // Faults in UPVER or VER end in LinkUnidentifiedMessage, and a unit lost after identification
    // gives LinkConnectLostMessage. A garbled or wrongack standard value reports
    // LinkConnectGarbledMessage yet stays connected.
    const Case cases[] = {
        {"lost UPVER does not make a Kind1 unit Kind2", kind1, "UPVER#1:silence", unidentified, false},
        {"UPVER cut short", kind1, "UPVER:short", unidentified, false},
        {"garbled UPVER", kind2, "UPVER:garbage", unidentified, false},
        {"lost VER", kind2, "VER:silence", unidentified, false},
        {"VER cut short", kind1, "VER:short", unidentified, false},
        {"garbled VER", kind2, "VER:garbage", unidentified, false},
        {"VER with a stray first byte", kind1, "VER:wrongack", unidentified, false},
        {"unit dies right after the ping", kind2, "UPVER:disconnect", unidentified, false},
        {"unit dies after identifying itself",
         kind1,
         "RDEF A 0:disconnect",
         {"LinkConnectLostMessage"},
         false},
        {"unit dies in the standard values", kind2, "RDEF E 1:disconnect", {"LinkConnectLostMessage"}, false},
        {"unit dies in the parameter read", kind2, "RROM A 1:disconnect", lostInRead, false},
        {"adapter pulled in the parameter read", kind1, "RROM E 0:unplug", lostInRead, false},
        {"garbled standard value", kind2, "RDEF A 1:garbage", {"LinkConnectGarbledMessage"}, true},
        {"standard value with a stray first byte",
         kind1,
         "RDEF R 2:wrongack",
         {"LinkConnectGarbledMessage"},
         true},
    };
    // The window repaints while it waits: through a time-out, the ping after it and
    // discovery's unanswered pings.
    const std::int64_t longestFreeze = faults::RepaintGoalMs;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        start(c.config);
        unit->addFault(c.fault);
        for (const char *key : c.boxes)
            script.expectMessage(MsgIcon::Error, key);
        std::int64_t frozen = 0;
        {
            // The meter lives only around connect(), so only the connection's longest gap is
            // measured, and it must stay at or under RepaintGoalMs.
            FreezeMeter meter(clock, dialogs);
            connect();
            frozen = meter.longestMs();
        }
        script.verify();
        EXPECT_LE(frozen, longestFreeze);
        // Every box must carry exactly the translated text of its key, with nothing appended.
        for (const MessageRequest &box : script.messages())
            EXPECT_EQ(QString::fromStdString(box.text), language(box.key.c_str())) << box.key;

        EXPECT_EQ(form->connected(), c.connected);
        EXPECT_EQ(bus->port().isOpen(), c.connected);
        EXPECT_EQ(shown("LEDGreenImage"), c.connected);
        EXPECT_EQ(control("ResetButton")->isEnabled(), c.connected);
        EXPECT_EQ(control<QAbstractButton>("ConnectSpeedButton")->text(),
                  language(c.connected ? "DisconnectButton" : "ConnectButton"));
        // Vectors of const char pointers compare by address; cases that copied unidentified hold
        // the same pointers, so they match here.
        if (c.boxes == unidentified) {
            // Nothing was taken from the answers.
            EXPECT_EQ(form->FirmwareVersion, "");
            EXPECT_EQ(textOf("Label35").toStdString().find("\xEF\xBF\xBD"), std::string::npos);
        }

        // The fault gone, CONNECT works as ever.
        if (!c.connected) {
            // Once the faults are cleared and the unit is reconnected, a second connection must
            // give the configured kind and firmware, for example Kind1 " 2.0.5", and must read the
            // parameters.
            unit->clearFaults();
            unit->reconnect();
            connect();
            EXPECT_TRUE(form->connected());
            EXPECT_EQ(form->unitKind, c.config.kind);
            EXPECT_EQ(form->FirmwareVersion, *c.config.firmware);
            EXPECT_TRUE(form->paramsLoaded());
        }
    }
}

TEST_F(ConnectWindowTest, DisconnectByButtonSendsNothing)
{
    start(unitConfig(UnitKind::Kind2, " 0.5.0"));
    connect();
    // The transcript length is taken before the click, so any command sent while disconnecting
    // would show up as growth.
    const std::size_t before = unit->transcript().size();
    control<QAbstractButton>("ConnectSpeedButton")->click();
    EXPECT_EQ(unit->transcript().size(), before);
    EXPECT_FALSE(form->connected());
    EXPECT_FALSE(bus->port().isOpen());
    EXPECT_FALSE(shown("LEDGreenImage"));
    EXPECT_EQ(control<QAbstractButton>("ConnectSpeedButton")->text(), language("ConnectButton"));
    // All four buttons that need a unit are disabled once it is gone.
    for (const char *b : {"ReadButton", "WriteButton", "FileFirmUpdateButton", "ResetButton"})
        EXPECT_FALSE(control(b)->isEnabled()) << b;
    // What identification set stays.
    EXPECT_EQ(form->FirmwareVersion, " 0.5.0");
    EXPECT_EQ(textOf("Label35"), QStringLiteral(" 0.5.0"));
}

TEST_F(ConnectWindowTest, PirouetteCheckSendsPirouAndSaysSoBesideTheButton)
{
    start(unitConfig(UnitKind::Kind2, " 0.5.0"));
    connect();
    EXPECT_EQ(textOf("PirouCheckResultLabel"), "");
    // The button is enabled directly, because Qt drops click() on a disabled button.
    control<QAbstractButton>("PirouCheckButton")->setEnabled(true);
    control<QAbstractButton>("PirouCheckButton")->click();
    EXPECT_EQ(unit->pirouetteChecks(), 1);
    // Exactly one pirouette check is counted, and PIROU is the last command the unit heard.
    EXPECT_EQ(unit->commandNames().back(), "PIROU");
    // No box: a line beside the button.
    EXPECT_EQ(textOf("PirouCheckResultLabel"), language("PRSCheckSentText"));
    // The label must also be non-empty, so the equality above cannot pass on an empty translation.
    EXPECT_FALSE(textOf("PirouCheckResultLabel").isEmpty());
}

// The pirouette group's hint speaks of the gain entry and SET only where the firmware shows
// them, in either language, also after the language changes while connected.
TEST_F(ConnectWindowTest, PirouetteHintNamesTheGainEntryOnlyWhereItIsShown)
{
    // The English language file is copied in so that MenuLanguageClick("en") has something to
    // load.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("lang/en")));
    dir.copyShipped(QStringLiteral("lang/en/language.dat"));
    struct Case {
        UnitConfig unit;
        bool gainEntry;
        const char *hintKey;
    };
    // Kind2 0.3.3 and Kind1 2.0.4 show the gain entry with hint PRSLabel3; Kind2 0.5.0 and Kind1
    // 2.0.5 hide it and use PRSLabel4.
    const Case cases[] = {
        {unitConfig(UnitKind::Kind2, " 0.3.3"), true, "PRSLabel3"},
        {unitConfig(UnitKind::Kind2, " 0.5.0"), false, "PRSLabel4"},
        {unitConfig(UnitKind::Kind1, " 2.0.4"), true, "PRSLabel3"},
        {unitConfig(UnitKind::Kind1, " 2.0.5"), false, "PRSLabel4"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.hintKey + std::string(" ") + c.unit.firmware.value_or(""));
        start(c.unit);
        connect();
        // The checks run before each switch: the first pass checks the starting language, the
        // second checks English, and the final switch to "" is not checked.
        for (const char *languageId : {"en", ""}) {
            EXPECT_EQ(shown("PirouGainSetButton"), c.gainEntry);
            EXPECT_EQ(shown("Edit25"), c.gainEntry);
            EXPECT_EQ(caption(control("Label70")), language(c.hintKey));
            // The hint text must be non-empty, so the caption comparison is not vacuous.
            EXPECT_FALSE(language(c.hintKey).isEmpty());
            form->MenuLanguageClick(QString::fromLatin1(languageId));
        }
    }
    // The two hints must differ, or the cases above could not tell the firmware versions apart.
    EXPECT_NE(language("PRSLabel3"), language("PRSLabel4"));
    openSettings()->remove(QLatin1String(setting::Language)); // chosen above: not for the next test
}

} // namespace
} // namespace vireo::test
