#pragma once
// What every part of the main window may use of the window itself: its services, its texts,
// the state the whole window shares and its pages. The window (TForm1) implements it; the
// subsystems' window code (src/gui/<subsystem>) sees the window through this and through its
// own narrow interface, never through TForm1 itself.
#include "app/FlowGuard.h"
#include "gui/window/Captions.h"
#include "seams/Clock.h"
#include "seams/Dialogs.h"
#include "seams/PortLister.h"
#include "seams/SerialPort.h"

#include <QString>

#include <stdexcept>
#include <string_view>

class QWidget;

namespace vireo
{

class PageControl;

// What the window talks to; production adapters in main.cpp, fakes in tests.
struct Services {
    Clock &clock;
    Dialogs &dialogs;
    SerialPort &port;
    PortLister &ports;
    QString programDir; // with trailing separator; empty = directory of the executable
};

class WindowShell
{
public:
    // ---- State the whole window shares -------------------------------------------------
    QString ProgramDir;
    QString SoftwareVersion;
    // The flow that talks to the unit now; every entry point that starts one consults it
    // (through BusyFlow, gui/window/BusyFlow.h), which applies the enable rule as it begins
    // and ends.
    FlowGuard flows;
    PageControl *PageControl1 = nullptr;
    PageControl *PageControl2 = nullptr;

    // The control of the layout with this object name (nearest first, never one inside
    // another window such as a progress window; address those as "WriteProgressForm/
    // MessageLabel"); throws std::logic_error when there is no such control of that type.
    // Window code looks its controls up once, when it builds its view of them.
    template <class T> T *control(const QString &name) const
    {
        T *w = qobject_cast<T *>(findControl(controlRoot(), name));
        if (!w)
            throw std::logic_error("no control named " + name.toStdString());
        return w;
    }
    // The same for a name from one of the Qt-free tables (ASCII).
    template <class T> T *control(std::string_view name) const
    {
        return control<T>(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
    }
    template <class T> T *control(const char *name) const { return control<T>(std::string_view(name)); }

    // The main window itself (the parent of its own windows and boxes).
    virtual QWidget &windowWidget() = 0;
    virtual Services &services() = 0;
    virtual Clock &clock() = 0;
    // The dialogs of the services, with the progress windows out of the way of every box.
    virtual Dialogs &dialogs() = 0;
    // The stored language text of key (any letter case); empty when the file did not give it.
    virtual QString text(const QString &key) const = 0;
    // The language file's text of any key, a caption's too (LanguageTable::word).
    virtual QString word(const QString &key) const = 0;
    // The language text of key as a warning with Yes and No, No focused; true for Yes.
    virtual bool askYesNo(const char *key) = 0;

    // ---- The window's state: what the enable rule (app/EnableRule.h) is made of ------------
    // The link to the unit is up (the link's connection and disconnection set it).
    bool connected() const { return connected_; }
    void setConnected(bool on) { setAndApply(connected_, on); }
    // A firmware update runs, from its file choice to its end: polling pauses.
    bool updating() const { return updating_; }
    void setUpdating(bool on) { setAndApply(updating_, on); }
    // A reset runs: polling pauses.
    bool resetting() const { return resetting_; }
    void setResetting(bool on) { setAndApply(resetting_, on); }
    // The pirouette group's use box asks for the pirouette Set and check buttons (the values
    // shown, a click on the box, a unit without pirouette compensation).
    bool pirouetteButtonsOn() const { return pirouetteButtonsOn_; }
    void setPirouetteButtonsOn(bool on) { setAndApply(pirouetteButtonsOn_, on); }
    // The parameters were read from the unit when it was connected or updated; no control
    // depends on it.
    bool paramsLoaded() const { return paramsLoaded_; }
    void setParamsLoaded(bool loaded) { paramsLoaded_ = loaded; }

    // Every flow-starting button and flow-blocked menu item as the enable rule says for the
    // window's state now: its flags above, the unit's firmware, the page the user chose last
    // and the running flow. The setters above, a user's page change and BusyFlow apply it; the
    // code calls it itself only where the window's state changed some other way.
    virtual void applyEnableRule() = 0;
    // Shows or hides the tab of a page (TabSheet1 .. TabSheet9) of either page control.
    virtual void setPageVisible(const QString &tabSheet, bool visible) = 0;
    virtual bool isPageVisible(const QString &tabSheet) const = 0;

protected:
    WindowShell() = default;
    ~WindowShell() = default;
    WindowShell(const WindowShell &) = delete;
    WindowShell &operator=(const WindowShell &) = delete;

    // The object every control of the layout sits under.
    virtual QObject &controlRoot() const = 0;

private:
    void setAndApply(bool &flag, bool on)
    {
        flag = on;
        applyEnableRule();
    }

    bool connected_ = false;
    bool updating_ = false;
    bool resetting_ = false;
    bool pirouetteButtonsOn_ = false;
    bool paramsLoaded_ = false;
};

} // namespace vireo
