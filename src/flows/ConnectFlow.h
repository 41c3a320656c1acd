#pragma once
// Connecting as the user sees it: discovery, identification, the standard values and the
// first read of every record, and the boxes that say why a connection did not come about.
// Qt-free; the window and vireo-cli supply the operations through ConnectFlowHost, so both
// connect the same way.
#include "flows/FlowHost.h"
#include "link/Identification.h"
#include "link/PortAccess.h"
#include "link/SerialLink.h"
#include "params/ParameterSet.h"
#include "params/UnitConversion.h"
#include "seams/Dialogs.h"
#include "seams/PortLister.h"

#include <optional>
#include <string>
#include <string_view>

namespace vireo
{

class ConnectFlowHost : public FlowHost
{
public:
    virtual SerialLink &link() = 0;
    virtual PortLister &ports() = 0;
    virtual ParameterSet &workValues() = 0;
    virtual AxisRecordTable &defValues() = 0;
    virtual RecordKnown &defKnown() = 0;
    virtual UnitProfile unitProfile() = 0;

    // The unit identified itself: its kind, firmware and features are now the connected unit's,
    // and the front end shows what this unit has (the window: its pages, options and captions).
    // The loader box and the read of the standard values that follow are the flow's own.
    virtual void setIdentity(const Identification &id) = 0;

    virtual void stopPolling() = 0;
    virtual void startPolling() = 0;
    // Nothing held passes for the unit's values any longer.
    virtual void forgetUnitValues() = 0;
    virtual void showParameters() = 0;
    virtual void showDefaults() = 0;
    // READ without its questions (ParameterFlowHost, runReadFlow(host, false)).
    virtual void readParameters() = 0;
    virtual void setParamsLoaded(bool loaded) = 0;
    // Connected: the window shows it (lamp, buttons, caption of CONNECT).
    virtual void markConnected() = 0;
    // VIREO's udev rule as this system has it (link/PortAccess.h findUdevRule), for the advice
    // when a port refuses permission.
    virtual UdevRule udevRule() = 0;
};

// A box with the language text of key.
void reportLinkFault(ConnectFlowHost &host, const char *key, MsgIcon icon);

// Discovery: the unit's port, left open with the unit identified and shaped for; nothing, with
// the port closed, when no unit answers or the one that answers does not identify itself.
std::optional<std::string> discoverUnit(ConnectFlowHost &host);

// UPVER and VER on the freshly pinged port, then the steps of the identification in order.
// False, with kind, version and shape left alone, when the answers identify no unit.
bool identifyConnectedUnit(ConnectFlowHost &host);

// The standard values and the common block while connecting; a garbled reply is reported as
// one of the connection and ends these reads.
void readStandardValuesOnConnect(ConnectFlowHost &host);

// CONNECT: true when the unit identified itself and answered throughout; otherwise the port
// is closed and a box says why.
bool runConnectFlow(ConnectFlowHost &host);

} // namespace vireo
