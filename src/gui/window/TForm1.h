#pragma once
#ifdef VIREO_SUBSYSTEM_WINDOW_CODE
#error "a subsystem's window code reaches the window through gui/window/WindowShell.h and its own interface"
#endif
// The main window: composition root of the program. It builds every control with the object
// name of the window layout, owns the long-lived state, and wires each control to its handler.
// Handlers are one-line forwards to the subsystems' controllers (src/gui/<subsystem>), which
// reach the window only through WindowShell and their own narrow interfaces.
#include "app/MessageHistory.h"
#include "app/SupportReport.h"
#include "gui/editing/EditingController.h"
#include "gui/files/FilesController.h"
#include "gui/firmware/FirmwareController.h"
#include "gui/link/LinkController.h"
#include "gui/params/ContextHelpController.h"
#include "gui/params/ParameterController.h"
#include "gui/window/Captions.h"
#include "gui/window/LanguageTable.h"
#include "gui/window/ShellView.h"
#include "gui/window/WindowShell.h"
#include "params/ParameterSet.h"
#include "params/UnitConversion.h"

#include <QMainWindow>
#include <QString>
#include <memory>
#include <optional>

class QLineEdit;
class QProgressBar;
class QTimer;
class QTranslator;

namespace vireo
{

class UpDown;
class TAboutBox;
class KeyboardAndHints;
class GuideWindow;
class TProgressForm;

class TForm1 : public QMainWindow,
               public WindowShell,
               public LinkWindow,
               public ParameterWindow,
               public EditingWindow,
               public FilesWindow,
               public FirmwareWindow
{
    Q_OBJECT
public:
    explicit TForm1(Services services, QWidget *parent = nullptr);
    ~TForm1() override;

    // ---- The shell (app/WindowShell.h) ---------------------------------------------------
    QWidget &windowWidget() override { return *this; }
    Services &services() override { return services_; }
    Clock &clock() override { return services_.clock; }
    Dialogs &dialogs() override { return recordedDialogs_ ? *recordedDialogs_ : services_.dialogs; }
    QString text(const QString &key) const override;
    QString word(const QString &key) const override { return language.word(key); }
    bool askYesNo(const char *key) override;
    void applyEnableRule() override;
    void setPageVisible(const QString &tabSheet, bool visible) override;
    bool isPageVisible(const QString &tabSheet) const override;

    // ---- Shell (src/gui/window) -----------------------------------------------------------
    void PageControl1Change();
    void MenuFileEndClick();
    void MenuHelpVersionClick();
    // Help > User guide (F1): the guide in the window's language, at the section of the page
    // that is showing.
    void MenuHelpGuideClick();
    // The guide's file for the window's language (it may be missing).
    QString guideFile() const;
    // Help > Save a report for support...: asks where, writes the report, says where it went.
    void MenuHelpReportClick();
    // What the report for support says, as the window knows it now.
    SupportFacts supportFacts();
    // The latest message boxes, for the report.
    MessageHistory messageHistory;
    // Edit > Undo, Redo: the user's steps through the working values.
    void MenuEditUndoClick();
    void MenuEditRedoClick();
    // The caption the boxes carry: the program and its version, without the file or the mark
    // the window's title adds.
    QString boxTitle() const { return baseTitle_.isEmpty() ? windowTitle() : baseTitle_; }
    // The window's title: the program, the file last opened or saved, and "*" while the
    // working values hold what the unit does not. The Edit menu's items follow their steps.
    void editStateChanged() override;
    void showStatus(const std::string &text) override;
    void fileChanged(const std::string &path) override;

    // Context help of the control parameter page (gui/params/ContextHelpController.h); each
    // receives the label that sent the event.
    ContextHelpController contextHelp_{*this};
    void GyroGainLabelMouseEnter(QObject *) { contextHelp_.showGroup(GainHelp::P); }
    void LockGainLabelMouseEnter(QObject *) { contextHelp_.showGroup(GainHelp::I); }
    void DumperLabelGainMouseEnter(QObject *) { contextHelp_.showGroup(GainHelp::D); }
    void FFGainLabelMouseEnter(QObject *) { contextHelp_.showGroup(GainHelp::FF); }
    void HoldingGainMouseEnter(QObject *) { contextHelp_.showGroup(GainHelp::HLD); }
    void ControlGainLabelMouseEnter(QObject *) { contextHelp_.showGroup(GainHelp::CTL); }
    void HelpMouseLeave(QObject *) { contextHelp_.clear(); }

    LanguageTable language;
    TAboutBox *AboutBox = nullptr; // created after the window (main), not owned

    // ---- Desktop: language menu, remembered settings, screen fit (src/gui/window/Desktop.cpp) --
    QString LanguageId; // the language file in use (LanguageFile::id in app/Languages.h); empty: default
    // Every caption and stored text from the default language file and then, for another
    // language, from that file over it (a partial translation keeps the other texts). False,
    // with the default applied, when the file of id cannot be read.
    bool applyLanguage(const QString &id);
    // The language menu's items: the choice is applied at once and remembered; the captions
    // the program set since start-up (connect button, unit kind, axis mode, status page, help)
    // are put back from the window's state in the new language.
    void MenuLanguageClick(const QString &id);
    // The window's size: the header and the pages under the menu, or as much of it as the
    // screen's available area holds; then the header stays in view and the pages scroll, so the
    // menu, CONNECT, the lamps and every control stay reachable on a small screen or at a large
    // scale factor.
    void fitToScreen();
    void fitInto(const QSize &room); // the same for a screen area of this size
    // The header strip as the layout has it, or, in a window narrower than that, with CONNECT,
    // the lamps and the captions against the right edge.
    void arrangeHeader(int width);

    // ---- Device link (src/gui/link/LinkController.h) --------------------------------------
    LinkController linkController_;
    SerialLink &link = linkController_.link;
    UnitKind &unitKind = linkController_.unitKind;
    std::string &FirmwareVersion = linkController_.FirmwareVersion;
    LiveStatus &liveStatus = linkController_.liveStatus;
    QTimer *&Timer2 = linkController_.Timer2;
    void setSerialDefaults() { linkController_.setSerialDefaults(); }
    void ConnectSpeedButtonClick() { linkController_.ConnectSpeedButtonClick(); }
    void disconnectUnit() { linkController_.disconnectUnit(); }
    std::optional<std::string> findUnitPort() { return linkController_.findUnitPort(); }
    bool identifyUnit() { return linkController_.identifyUnit(); }
    void Timer2Timer() { linkController_.Timer2Timer(); }
    void showStatusPage() { linkController_.showStatusPage(); }
    void linkLost() { linkController_.linkLost(); }
    void PirouCheckButtonClick() { linkController_.PirouCheckButtonClick(); }
    // What the link needs of the rest of the window (LinkWindow).
    ParameterSet &workValues() override { return WorkValues; }
    DefValuesType &defValues() override { return DefValues; }
    RecordKnown &defKnown() override { return DefKnown; }
    std::int16_t appliedAxisMode() const override { return AppliedAxisMode; }
    void readParameters() override { readFlow(false); }

    // ---- Gyro parameters (src/gui/params) ----------------------------------------------
    ParameterController parameterController_{*this, *this};
    ParameterSet &WorkValues = parameterController_.WorkValues;
    CurValuesType &CurValues = parameterController_.CurValues;
    DefValuesType &DefValues = parameterController_.DefValues;
    RecordKnown &CurKnown = parameterController_.CurKnown;
    RecordKnown &DefKnown = parameterController_.DefKnown;
    std::int16_t &AppliedAxisMode = parameterController_.AppliedAxisMode;
    TProgressForm *&WriteProgressForm = parameterController_.WriteProgressForm; // parameter writing

    // ParameterWindow; disconnectUnit (link) and saveParameterFile (files) are the rest of it.
    SerialLink &unitLink() override { return link; }
    UnitProfile unitProfile() const override { return {unitKind, FirmwareVersion}; }

    void readFlow(bool ask) { parameterController_.readFlow(ask); }
    void writeCommonFlow() override { parameterController_.writeCommonFlow(); }
    void takeUnitCopy() { parameterController_.takeUnitCopy(); }
    ParameterSet unitValues() const override { return parameterController_.unitValues(); }
    void setUnitCopy(Selector group, ModeSet k, const ParameterSet &values) override
    {
        parameterController_.setUnitCopy(group, k, values);
    }
    void forgetUnitCopy(Selector group, ModeSet k) override { parameterController_.forgetUnitCopy(group, k); }
    void forgetUnitValues() { parameterController_.forgetUnitValues(); }
    void endOfMainFlow() { parameterController_.endOfMainFlow(); }
    ModeSet selectedModeSet() const override { return parameterController_.selectedModeSet(); }
    void showParameters() override { parameterController_.showParameters(); }
    void showDefaults() override { parameterController_.showDefaults(); }
    void applyAxisMode() { parameterController_.applyAxisMode(); }
    void workValuesEdited() override { parameterController_.workValuesEdited(); }
    void restartHistory() override { parameterController_.restartHistory(); }
    void ReadButtonClick() { parameterController_.ReadButtonClick(); }
    void WriteButtonClick() { parameterController_.WriteButtonClick(); }

    // ---- Parameter editing (src/gui/editing) -------------------------------------------
    // The handlers of the entry fields, spin buttons, mode selector and option controls (see
    // gui/editing/EditingController.h).
    EditingController editingController_{*this, *this, {WorkValues, CurValues, CurKnown, unitKind}};
    void fillMaxTable() { editingController_.fillMaxTable(); }
    void connectEditingHandlers() { editingController_.connectEditingHandlers(); }
    bool EditKeyPress(QLineEdit *edit, const QString &typed)
    {
        return editingController_.EditKeyPress(edit, typed);
    }
    void EditChange(QLineEdit *edit) { editingController_.EditChange(edit); }
    void EditExit(QLineEdit *edit) { editingController_.EditExit(edit); }
    void UpDown1Click(UpDown *spin) { editingController_.UpDown1Click(spin); }
    void Mode0RadioButtonClick() { editingController_.Mode0RadioButtonClick(); }
    void Mode1RadioButtonClick() { editingController_.Mode1RadioButtonClick(); }
    void ExtraRadioButtonClick() { editingController_.ExtraRadioButtonClick(); }
    void DBRadioButtonClick(int button) { editingController_.DBRadioButtonClick(button); }
    void PirouUseCheckBoxClick() { editingController_.PirouUseCheckBoxClick(); }
    void PirouDirCheckBoxClick() { editingController_.PirouDirCheckBoxClick(); }
    void ERingUseCheckBoxClick() { editingController_.ERingUseCheckBoxClick(); }
    void PirouGainSetButtonClick() { editingController_.PirouGainSetButtonClick(); }
    void AilGainChComboBoxChange() { editingController_.AilGainChComboBoxChange(); }
    void EleGainChComboBoxChange() { editingController_.EleGainChComboBoxChange(); }
    void RudGainChComboBoxChange() { editingController_.RudGainChComboBoxChange(); }
    void CondGainChComboBoxChange() { editingController_.CondGainChComboBoxChange(); }
    void AuxOutComboBoxChange() { editingController_.AuxOutComboBoxChange(); }
    void RudNarrowComboBoxChange() { editingController_.RudNarrowComboBoxChange(); }
    void SwashNarrowComboBoxChange() { editingController_.SwashNarrowComboBoxChange(); }
    void RxKindSelectComboBoxChange() { editingController_.RxKindSelectComboBoxChange(); }
    void AxisMode3AxisRadioButtonClick() { editingController_.AxisMode3AxisRadioButtonClick(); }
    void AxisMode1AxisRadioButtonClick() { editingController_.AxisMode1AxisRadioButtonClick(); }

    // ---- Parameter files, presets, reset (src/gui/files/FilesController.h) --------------
    FilesController filesController_{*this, *this};
    TProgressForm *&ResetProgressForm = filesController_.ResetProgressForm; // reset
    void MenuFileOpenClick() { filesController_.MenuFileOpenClick(); }
    void MenuFileSaveClick() { filesController_.MenuFileSaveClick(); }
    void MenuFileBackupsClick() { filesController_.MenuFileBackupsClick(); }
    void ResetButtonClick() { filesController_.ResetButtonClick(); }
    void saveParameterFile() { filesController_.saveParameterFile(); }
    void openFileAtStart(const QString &path) { filesController_.openFileAtStart(path); }
    bool backupBeforeOverwrite(std::string &note) override // before an update
    {
        return filesController_.backupBeforeOverwrite(note, BackupReason::Update);
    }
    bool backupBeforeWrite(std::string &note) override
    {
        return filesController_.backupBeforeOverwrite(note, BackupReason::Write);
    }

    // ---- Firmware update (src/gui/firmware/FirmwareController.h) -----------------------
    FirmwareController firmwareController_{*this, *this};
    void FileFirmUpdateButtonClick() { firmwareController_.FileFirmUpdateButtonClick(); }

private:
    void buildLayout();
    void fillLanguageMenu();
    void loadStartLanguage();
    void connectControls();
    void loadImages();
    void runSplash();

    Services services_;
    ShellView view_;                       // the controls the window itself drives, found after the layout
    KeyboardAndHints *keyboard_ = nullptr; // shortcuts, Tab order, tooltips, accessible names
    GuideWindow *guide_ = nullptr;         // the user guide, made when first asked for
    std::unique_ptr<Dialogs> windowDialogs_;
    std::unique_ptr<Dialogs> recordedDialogs_; // windowDialogs_, each box kept in messageHistory
    QTranslator *qtTexts_ = nullptr;
    bool centred_ = false;
    QString baseTitle_;   // "VIREO Ver.x.y.z"
    QString currentFile_; // the file last opened or saved, empty: none

protected:
    QObject &controlRoot() const override { return const_cast<TForm1 &>(*this); }
    void showEvent(QShowEvent *event) override;
    // Asks before edits the unit never got are lost; during a flow the close waits for its end
    // (a firmware update asks first).
    void closeEvent(QCloseEvent *event) override;

private:
    void closeAsked(QCloseEvent *event); // the questions of closeEvent; accepts the event or not
};

} // namespace vireo
