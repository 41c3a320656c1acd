/*
 * Finds, once, the controls the main window drives, by object name through WindowShell::control,
 * and keeps the pointers in a ShellView value. The name tables below list the objects. find walks
 * these tables and the ones the enable rule and the gain grid supply, and fills each field in the
 * same order as its table. Code that reads a field by index depends on that order.
 */
#include "gui/window/ShellView.h"

#include "gui/window/WindowShell.h"
#include "gui/window/layout/Layout.h"
#include "params/GainGrid.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>

#include <stdexcept>
#include <string_view>

namespace vireo
{

namespace
{

// Start-up step 6 selects the first item of these; step 13 of these and the last two.
constexpr std::array<const char *, 7> OptionComboBoxes = {
    "AilGainChComboBox", "EleGainChComboBox",   "RudGainChComboBox", "CondSelChComboBox",
    "AuxOutComboBox",    "SwashNarrowComboBox", "RudNarrowComboBox"};
constexpr std::array<const char *, 2> OtherComboBoxes = {"ResHeliSelectComboBox", "RxKindSelectComboBox"};

// Disabled until the values shown enable them; the buttons among the pirouette controls, and
// READ, WRITE, RESET and UPDATE, follow the enable rule.
constexpr std::array<const char *, 4> DisabledAtStart = {"PirouDirCheckBox", "Label63", "Label70", "Edit25"};

// Hidden for the whole run: the volume-limit read-outs of the status page, and the gain
// grid's rows not in use (HiddenGainRowControls).
constexpr std::array<const char *, 24> HiddenForGood = {
    "StaticText66", "StaticText67", "StaticText68", "StaticText69", "StaticText70", "StaticText71",
    "StaticText75", "StaticText76", "StaticText77", "StaticText78", "StaticText79", "StaticText80",
    "Label75",      "Label76",      "Label77",      "Label78",      "Label79",      "Label80",
    "Label96",      "Label97",      "Label98",      "Label99",      "Label100",     "Label101"};

// Pairs a label's object name with the PNG file it shows. find copies both into ShellView::images
// at the same index.
struct ImageFile {
    const char *control, *file;
};

constexpr std::array<ImageFile, 4> WindowImages = {{{"Image1", "Vireo_head.png"},
                                                    {"LEDOffImage", "led_off.png"},
                                                    {"LEDRedImage", "led_red_on.png"},
                                                    {"LEDGreenImage", "led_green_on.png"}}};

// A short form of shell.control<T>. What comes back for a name the layout lacks is up to
// WindowShell.
template <class T> T *named(const WindowShell &shell, const char *name)
{
    return shell.control<T>(name);
}

// One pointer per name, in the table's order, so an index into the table is also an index into the
// result. A name listed twice gives two entries.
template <class T, class Names> std::vector<T *> all(const WindowShell &shell, const Names &names)
{
    std::vector<T *> controls;
    for (const char *name : names)
        controls.push_back(named<T>(shell, name));
    return controls;
}

} // namespace

// Compares whole object names, so "TabSheet1" never matches "TabSheet10". Scans all nine pages
// linearly.
QWidget *ShellView::tabSheet(const QString &name) const
{
    for (QWidget *page : tabSheets)
        if (page->objectName() == name)
            return page;
    throw std::logic_error("no page named " + name.toStdString());
}

ShellView ShellView::find(const WindowShell &shell)
{
    ShellView v;
    v.optionComboBoxes = all<QComboBox>(shell, OptionComboBoxes);
    v.otherComboBoxes = all<QComboBox>(shell, OtherComboBoxes);
    v.disabledAtStart = all<QWidget>(shell, DisabledAtStart);
    v.hiddenForGood = all<QWidget>(shell, HiddenForGood);
    // The order must match FlowStartingButtons and FlowBlockedMenuItems, because applyEnableRule
    // sets entry i from enabled.buttons[i] and enabled.menuItems[i].
    for (std::string_view name : FlowStartingButtons)
        v.ruleButtons.push_back(shell.control<QWidget>(name));
    for (std::string_view name : FlowBlockedMenuItems)
        v.ruleMenuItems.push_back(shell.control<QAction>(name));
    // The gain grid's unused rows are appended after the 24 fixed names, so start-up hides both
    // groups in one loop.
    const std::vector<QWidget *> hiddenRows = all<QWidget>(shell, HiddenGainRowControls);
    v.hiddenForGood.insert(v.hiddenForGood.end(), hiddenRows.begin(), hiddenRows.end());
    // Names are 1-based: index 0 looks up TabSheet1 and index 8 looks up TabSheet9. At start-up
    // TForm1 selects tabSheets[1] (TabSheet2) and tabSheets[6] (TabSheet7).
    for (std::size_t i = 0; i < v.tabSheets.size(); ++i)
        v.tabSheets[i] = shell.control<QWidget>(QStringLiteral("TabSheet%1").arg(i + 1));
    // Both arrays hold four entries, and images[i] takes its label and file from WindowImages[i].
    for (std::size_t i = 0; i < WindowImages.size(); ++i)
        v.images[i] = {named<QLabel>(shell, WindowImages[i].control), WindowImages[i].file};
    v.ReadButton2 = named<QWidget>(shell, "ReadButton2");
    v.WriteButton2 = named<QWidget>(shell, "WriteButton2");
    v.ProgressBar1 = named<QProgressBar>(shell, "ProgressBar1");
    v.ConnectSpeedButton = named<QAbstractButton>(shell, "ConnectSpeedButton");
    v.Label83 = named<QLabel>(shell, "Label83");
    v.Label107 = named<QLabel>(shell, "Label107");
    v.PirouCheckResultLabel = named<QLabel>(shell, "PirouCheckResultLabel");
    v.MenuLanguage = named<QMenu>(shell, "MenuLanguage");
    v.HeaderArea = named<QWidget>(shell, "HeaderArea");
    // One widget per row of layout::headerControls(), in that row order.
    for (const layout::Control &row : layout::headerControls())
        v.headerControls.push_back(named<QWidget>(shell, row.name));
    v.MenuEditUndo = named<QAction>(shell, "MenuEditUndo");
    v.MenuEditRedo = named<QAction>(shell, "MenuEditRedo");
    v.ClientArea = named<QWidget>(shell, "ClientArea");
    return v;
}

} // namespace vireo
