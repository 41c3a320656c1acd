#pragma once
// The controls the window itself drives, found once when the layout has been built: those of
// the start-up steps, the pages, the header's images, the language menu and the client area.
// The subsystems' controls are in their controllers' views.
#include <array>
#include <vector>

class QAbstractButton;
class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QProgressBar;
class QString;
class QWidget;

namespace vireo
{

class WindowShell;

struct ShellView {
    struct Image {
        QLabel *label;
        const char *file; // in the program's data folder
    };

    std::vector<QComboBox *> optionComboBoxes; // start-up selects their first item, twice
    std::vector<QComboBox *> otherComboBoxes;  // and of these once, at the end
    std::vector<QWidget *> disabledAtStart;    // until a connection or the values enable them
    // What the enable rule sets (app/EnableRule.h), in the order of FlowStartingButtons and
    // FlowBlockedMenuItems.
    std::vector<QWidget *> ruleButtons;
    std::vector<QAction *> ruleMenuItems;
    std::vector<QWidget *> hiddenForGood; // for the whole run, the gain grid's unused rows too
    std::array<QWidget *, 9> tabSheets{}; // TabSheet1 .. TabSheet9
    std::array<Image, 4> images{};
    QWidget *ReadButton2 = nullptr;
    QWidget *WriteButton2 = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    QAbstractButton *ConnectSpeedButton = nullptr;
    QLabel *Label83 = nullptr;  // the unit's kind
    QLabel *Label107 = nullptr; // the applied axis mode
    QLabel *PirouCheckResultLabel = nullptr;
    QMenu *MenuLanguage = nullptr;
    QWidget *HeaderArea = nullptr;         // stays in view
    std::vector<QWidget *> headerControls; // in the order of layout::headerControls()
    QAction *MenuEditUndo = nullptr;
    QAction *MenuEditRedo = nullptr;
    QWidget *ClientArea = nullptr; // the pages, scrolled by ClientScrollArea

    // TabSheet1 .. TabSheet9 by object name; throws std::logic_error for any other name.
    QWidget *tabSheet(const QString &name) const;

    static ShellView find(const WindowShell &shell);
};

} // namespace vireo
