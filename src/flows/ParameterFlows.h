#pragma once
// The user-level read and write flows over the whole parameter set: the order of the group
// transfers, where they stop, the dialogs they show, the progress steps and what is refreshed
// afterwards. Qt-free; the main window supplies the operations through ParameterFlowHost.
//
// Safety rules: a write sends only records whose values are known and within the limits the
// window enforces on typing (otherwise it sends nothing and says why); a write counts only
// when the unit acknowledges it; a read that ends early leaves every record it did not
// complete Unknown, and the display then shows those records as unknown.
#include "flows/FlowHost.h"
#include "flows/VerifiedWrite.h"
#include "params/ParameterSet.h"
#include "params/SendCheck.h"
#include "params/UnitConversion.h"
#include "seams/Dialogs.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vireo
{

enum class FlowMessage {
    ReadQuestion,
    WriteConfirmation,
    ReadError,
    WriteError,
    ReadComplete,
    WriteComplete,
    ReadGarbled,
    WriteRefused,
    LinkLost,
    WriteNotVerified,
    PutBackComplete
};

struct FlowDialog {
    FlowMessage message;
    std::string_view key; // language key of the text
    MsgIcon icon;
    unsigned buttons;
    MsgButton focused;
};

inline constexpr std::array<FlowDialog, 11> FlowDialogs = {{
    {FlowMessage::ReadQuestion, "ParamReadMessage", MsgIcon::Warning, Yes | No, No},
    {FlowMessage::WriteConfirmation, "CPSWriteCautionMessage", MsgIcon::Question, Yes | Cancel, Yes},
    {FlowMessage::ReadError, "CPSReadErrorMessage", MsgIcon::Error, Ok, Ok},
    {FlowMessage::WriteError, "CPSWriteErrorMessage", MsgIcon::Error, Ok, Ok},
    {FlowMessage::ReadComplete, "CPSReadCompleteMessage", MsgIcon::Information, Ok, Ok},
    {FlowMessage::WriteComplete, "CPSWriteCompleteMessage", MsgIcon::Information, Ok, Ok},
    {FlowMessage::ReadGarbled, "SafeReadGarbledMessage", MsgIcon::Error, Ok, Ok},
    {FlowMessage::WriteRefused, "SafeWriteRefusedMessage", MsgIcon::Error, Ok, Ok},
    {FlowMessage::LinkLost, "LinkLostMessage", MsgIcon::Error, Ok, Ok},
    {FlowMessage::WriteNotVerified, "WriteNotVerifiedMessage", MsgIcon::Error, Ok, Ok},
    {FlowMessage::PutBackComplete, "PutBackCompleteMessage", MsgIcon::Information, Ok, Ok},
}};

constexpr const FlowDialog &flowDialog(FlowMessage m)
{
    return FlowDialogs[static_cast<std::size_t>(m)];
}

// Progress of the main write: 16 per axis record (nine of them), 20 for the common block.
inline constexpr int AxisRecordProgressStep = 16;
inline constexpr int CommonBlockProgressStep = 20;
inline constexpr int CommonWriteHoldMs = 2000;

class ParameterFlowHost : public RecordTransferView
{
public:
    virtual bool connected() = 0;
    [[nodiscard]] virtual bool readGroup(Selector group, ModeSet k) = 0;
    // False unless the unit acknowledged the record.
    [[nodiscard]] virtual bool writeGroup(Selector group, ModeSet k) = 0;
    // The unit no longer answers (a failed exchange and no answer to the ping after it).
    virtual bool linkLost() = 0;
    // Ends the connection after a lost link was reported.
    virtual void disconnect() = 0;

    // The language text of a key.
    virtual std::string text(std::string_view key) = 0;
    // Shows the dialog with the language text of its key, or with the given text; the answer.
    virtual MsgButton showMessage(const FlowDialog &dialog, const std::string &textShown) = 0;
    MsgButton showMessage(const FlowDialog &dialog) { return showMessage(dialog, text(dialog.key)); }
    virtual void saveParameterFile() = 0;

    virtual void processEvents() = 0;
    virtual void waitWithEvents(int ms) = 0;

    // A write that got no answer: the unit may or may not hold the record now.
    virtual void forgetUnitCopy(Selector group, ModeSet k) = 0;
    virtual void showDefaults() = 0;
    // The unit's values as last read from or written to it (see params/ChangeReview.h
    // unitCopyValues): what the review of a write compares the working values with.
    virtual ParameterSet unitValues() = 0;
    // A box built by the flow itself: a list under its text (the review), or other buttons.
    virtual MsgButton showRequest(const MessageRequest &request) = 0;
    // RROM of a record into found, not into the working values, with the unit's words as they
    // came (see BlockTransfer.h readGroup): false for no or a short answer, ConversionError for
    // a garbled one.
    virtual bool readBack(Selector group, ModeSet k, ParameterSet &found,
                          std::vector<std::int16_t> &words) = 0;
    // The unit copy of a record becomes what values hold for it (what a read-back found).
    virtual void setUnitCopy(Selector group, ModeSet k, const ParameterSet &values) = 0;
    // WROM of a record from values instead of the working values (the earlier values put back);
    // as writeGroup otherwise.
    virtual bool writeGroupFrom(Selector group, ModeSet k, ParameterSet &values) = 0;
    // The backup of the unit's values before WRITE (files/Backup.h backupBeforeOverwrite); note
    // gets the line that names the file. False when the user chose not to go on without one.
    virtual bool backupBeforeWrite(std::string &note) = 0;
};

// READ: all nine axis records, then the common block. The first failed or garbled record
// stops the reads with an error box; the records read before keep their new values, the
// others become Unknown, and the unit copy and display show exactly that. ask adds the
// question before (Yes saves the working values first) and the completion message after.
// A unit that no longer answers is one message that says so, and the window disconnects;
// without ask (connecting, after an update) the caller says it.
void runReadFlow(ParameterFlowHost &host, bool ask);

// WRITE: refused with nothing sent while a record is unknown or a field is out of limits;
// otherwise, after the confirmation that lists every value the write changes in the unit,
// all nine axis records then the common block, with progress and window events between the
// records. The first write the unit does not acknowledge stops it. Then every record sent is
// read back (flows/VerifiedWrite.h): the unit column shows what the unit holds, and the end box
// says the write is verified, or names every record written, not held as sent, not written
// or unknown. Before the write the unit's values are backed up; a write that did not go through
// whole offers to finish it or to put back what the unit held before (flows/VerifiedWrite.h
// offerRecovery). Returns the report of the last attempt.
WriteReport runWriteFlow(ParameterFlowHost &host);

// The pirouette gain Set button: the common block alone (if known and within limits), no
// confirmation, read back like WRITE; nothing when disconnected. Changes neither the unit
// copy of the gains nor the applied axis mode.
void runWriteCommonFlow(ParameterFlowHost &host);

// The unit copy follows the working values: records the unit gave or acknowledged are copied
// into cur, records now Unknown are forgotten, the others stay as they were.
void takeUnitCopy(const ParameterSet &work, AxisRecordTable &cur, RecordKnown &curKnown);

// The same for the option block: copied when the unit gave or acknowledged it, forgotten when it
// became Unknown.
void takeUnitCopy(const ParameterSet &work, CommonBlock &cur, bool &curKnown);

// The unit copy as a front end keeps it: the gain records and the option block as last read
// from or written to the unit, and which of them the unit gave on this connection.
struct UnitCopyRefs {
    AxisRecordTable &axes;
    RecordKnown &axesKnown;
    CommonBlock &common;
    bool &commonKnown;
};
// A record of the unit copy takes values (a gain record or the option block; other records
// are not kept), or is forgotten.
void setUnitCopy(const UnitCopyRefs &copy, Selector group, ModeSet k, const ParameterSet &values);
void forgetUnitCopy(const UnitCopyRefs &copy, Selector group, ModeSet k);

// The confirmation of WRITE: the review of what changes in the unit (or the line that says
// nothing differs) above the question.
MessageRequest writeConfirmation(ParameterFlowHost &host);

// Nothing held passes for the unit's values any longer (a new connection, a reset or a
// firmware update changes what the unit holds).
void forgetUnitValues(ParameterSet &work, RecordKnown &curKnown, RecordKnown &defKnown);

} // namespace vireo
