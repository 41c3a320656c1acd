/*
 * Runs the firmware update from the window: each UPDATE click builds an UpdateHost and hands it to
 * runUpdateFlow, which drives the host's callbacks for progress, locking, backup, reconnection and
 * reading. The host forwards unit work to FirmwareWindow and screen work to the shell and to the
 * view found by attachView. Because the host holds a reference to view_, attachView has to run
 * before the first click.
 */
#include "gui/firmware/FirmwareController.h"

#include "flows/UpdateFlow.h"
#include "gui/window/WindowText.h"
#include "link/Discovery.h"
#include "widgets/PageControl.h"

#include <QLabel>
#include <QProgressBar>

namespace vireo
{

FirmwareView FirmwareView::find(const WindowShell &shell)
{
    FirmwareView v;
    v.Label53 = shell.control<QLabel>(QStringLiteral("Label53"));
    v.ProgressBar1 = shell.control<QProgressBar>(QStringLiteral("ProgressBar1"));
    return v;
}

class FirmwareController::UpdateHost : public UpdateFlowHost
{
public:
    // The host keeps a reference to the controller's view, so the controls found by attachView are
    // used as they are at each call.
    explicit UpdateHost(FirmwareController &c) : shell_(c.shell_), window_(c.window_), view_(c.view_) {}

    Dialogs &dialogs() override { return shell_.dialogs(); }
    std::string text(std::string_view key) override { return windowText(shell_, key); }
    SerialLink &link() override { return window_.unitLink(); }
    UnitKind unitKind() override { return window_.unitProfile().kind; }
    std::string firmwareVersion() override { return std::string(window_.unitProfile().firmware); }

    // While the update runs, the enable rule holds UPDATE, CONNECT and every other flow off;
    // at its end it offers UPDATE again only with the unit connected.
    void beginUpdate() override
    {
        shell_.setUpdating(true);
        view_.ProgressBar1->setValue(0);
    }
    void endUpdate() override
    {
        // Pages are re-enabled only if this run locked them; a flow that ends before the transfer
        // leaves them as they were.
        if (locked_)
            shell_.PageControl1->setEnabled(true);
        view_.Label53->clear();
        shell_.setUpdating(false);
    }
    // No page changes under the transfer; the flow's BusyFlow keeps the other flows and the
    // menu's dialogs out.
    void lockForTransfer() override
    {
        shell_.PageControl1->setEnabled(false);
        locked_ = true;
    }
    void transferStarted() override { view_.Label53->setText(shell_.text(QStringLiteral("UPDFileLabel2"))); }
    void transferProgress(int position, std::size_t, std::size_t) override
    {
        // The bar takes the position as given; the two sizes passed beside it are not used here.
        view_.ProgressBar1->setValue(position);
    }
    void processEvents() override { shell_.clock().processEvents(); }
    void clearProgress() override { view_.ProgressBar1->setValue(0); }

    bool backupBeforeOverwrite(std::string &note) override { return window_.backupBeforeOverwrite(note); }
    void setParamsLoaded(bool loaded) override { shell_.setParamsLoaded(loaded); }
    void forgetUnitValues() override { window_.forgetUnitValues(); }
    // Only whether a port was found matters to the flow; the port's name is dropped.
    bool findUnitPort() override { return window_.findUnitPort().has_value(); }
    void identifyUnit() override { window_.identifyUnit(); }
    void disconnectUnit() override { window_.disconnectUnit(); }
    void readParameters() override { window_.readParameters(); }
    void reportLinkLost() override { window_.linkLost(); }
    void showDefaults() override { window_.showDefaults(); }
    void showStatus(const std::string &text) override { window_.showStatus(text); }
    bool unitAnswers() override
    {
        // Probes the ports again on the unit's link, passing no third argument.
        return vireo::findUnitPort(window_.unitLink(), shell_.services().ports, nullptr).has_value();
    }

private:
    WindowShell &shell_;
    FirmwareWindow &window_;
    const FirmwareView &view_;
    bool locked_ = false;
};

void FirmwareController::attachView()
{
    view_ = FirmwareView::find(shell_);
}

void FirmwareController::FileFirmUpdateButtonClick()
{
    // A fresh host per click, so locked_ starts false for every run.
    UpdateHost host(*this);
    runUpdateFlow(host);
}

} // namespace vireo
