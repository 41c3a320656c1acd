/*
 * Tests the read, write and Set-button flows on parameters against RecordingHost, a
 * ParameterFlowHost that writes each request of a flow into log as a short word. Transfers are
 * logged as an operation letter with the selector character and mode number: R read, W write, B
 * read back, P put back. RecordingHost answers choice dialogs from a queue and can make one
 * transfer fail, throw a ConversionError, fail only once, or read back a record the unit holds
 * otherwise. A test sets those fields, runs runReadFlow, runWriteFlow or runWriteCommonFlow, and
 * compares the log, or its tail, with sequences built from the constant pieces. Other checks cover
 * the report's record fates, origins, dialog texts and buttons.
 */
#include "flows/ParameterFlows.h"

#include "params/BlockTransfer.h"

#include "seams/ConversionError.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace vireo
{
namespace
{

// Records every operation a flow asks of the window, in order, as short words.
class RecordingHost : public ParameterFlowHost
{
public:
    std::vector<std::string> log;
    // Answers are used up only by dialogs with more than an Ok button; an empty queue answers
    // Cancel. Tests expect the queue empty at the end, so every scripted answer was asked for.
    std::deque<MsgButton> answers; // answers to the dialogs that offer a choice
    bool isConnected = true;
    // Matched against the whole logged name, for example "W E2", including the operation letter.
    std::string failAt;  // "W E2": that transfer reports failure
    std::string throwAt; // that transfer raises a conversion error
    // Progress reaches at most 100 and goes back to 0 at each showProgress.
    int bar = 0;
    bool progressShown = false;

    // Every record starts as read from the unit, and the unit copy equals the working values. Only
    // what a case changes can then stand out.
    RecordingHost()
    {
        work.origins.setAll(Origin::Unit);
        unit = work;
    }

    ParameterSet work;
    std::string lastText; // text of the latest dialog
    std::string lastKey;  // key of the latest dialog
    std::string lastRequestKey() const { return lastKey; }

    bool connected() override { return isConnected; }
    // The host itself marks only the failed record Unknown. Any other record found unknown after a
    // failed read was marked by the flow.
    bool readGroup(Selector g, ModeSet k) override
    {
        const bool ok = transfer("R", g, k);
        if (!ok)
            work.origins.of(g, k) = Origin::Unknown;
        return ok;
    }
    bool writeGroup(Selector g, ModeSet k) override { return transfer("W", g, k); }
    ParameterSet &workValues() override { return work; }
    // Kind2 and " 0.5.0" are also what wireWords gets in readBack.
    UnitProfile unitProfile() override { return {UnitKind::Kind2, " 0.5.0"}; }
    bool linkLost() override { return lost; }
    void disconnect() override { log.push_back("disconnect"); }
    bool lost = false; // the unit no longer answers once a transfer failed
    std::string text(std::string_view key) override { return std::string(key); }
    // Ok-only boxes are answered without using the queue, so scripted answers go only to real
    // choices.
    MsgButton showMessage(const FlowDialog &d, const std::string &shown) override
    {
        lastText = shown;
        lastKey = d.key;
        log.push_back(std::string(d.key));
        if (d.buttons == Ok)
            return Ok;
        const MsgButton a = answers.empty() ? Cancel : answers.front();
        if (!answers.empty())
            answers.pop_front();
        return a;
    }
    MsgButton showRequest(const MessageRequest &r) override
    {
        // The whole request is kept so tests can check its buttons, and fullText holds the joined
        // lines.
        lastRequest = r;
        lastText = r.fullText();
        lastKey = r.key;
        log.push_back(r.key);
        if (r.buttons == Ok)
            return Ok;
        const MsgButton a = answers.empty() ? Cancel : answers.front();
        if (!answers.empty())
            answers.pop_front();
        return a;
    }
    ParameterSet unitValues() override { return unit; }
    // The unit holds what was written, but for the record named by differsAt ("B E1") and a
    // record whose write failed (unless storesFailed: the answer got lost, not the record).
    bool readBack(Selector g, ModeSet k, ParameterSet &found, std::vector<std::int16_t> &words) override
    {
        // The read back is itself a transfer, so failAt "B R2" makes it fail and the record stays
        // unconfirmed.
        if (!transfer("B", g, k))
            return false;
        const std::string name = std::string(1, static_cast<char>(g)) + std::to_string(k);
        // The common block is written as C1 but read back as C0, so its write is looked up under
        // "W C1".
        const std::string written = g == Selector::C ? "W C1" : "W " + name; // its write
        // The unit holds something else when differsAt names this read back, or when the write
        // threw. It does too when the write failed and the unit did not store it: failAt, or
        // notStored after a failOnce. storesFailed stands for an answer that was lost after the
        // record arrived.
        const bool other = "B " + name == differsAt ||
                           ((written == failAt || written == notStored) && !storesFailed) ||
                           written == throwAt;
        // The reference points into found's storage, so the increment below still applies after
        // the record is copied over it.
        std::int16_t &first = g == Selector::C ? found.common.words[0] : found.axis(g, k).words[0];
        if (g == Selector::C)
            found.common = work.common;
        else
            found.axis(g, k) = work.axis(g, k);
        // One more in the first word is enough to make found differ from the working values.
        if (other)
            ++first;
        words = wireWords(unitProfile(), g, k, found);
        return true;
    }
    void setUnitCopy(Selector g, ModeSet k, const ParameterSet &) override
    {
        log.push_back(std::string("copy ") + static_cast<char>(g) + std::to_string(k));
    }
    bool storesFailed = false;
    // With failOnce the write named by failAt fails the first time only; it is then remembered in
    // notStored.
    bool failOnce = false;
    std::string notStored; // the write that failed once, until it is sent again
    // The put-back path writes from the given set; it is logged as "P".
    bool writeGroupFrom(Selector g, ModeSet k, ParameterSet &) override { return transfer("P", g, k); }
    bool backupBeforeWrite(std::string &note) override
    {
        log.push_back("backup");
        // The note is appended to the error box text, where "\n\nbacked up" appears in the
        // expected messages.
        note = "\nbacked up";
        return backupGoesOn;
    }
    bool backupGoesOn = true;
    std::string differsAt;
    ParameterSet unit;          // the unit copy the review compares with
    MessageRequest lastRequest; // the latest box the flow built itself
    void saveParameterFile() override { log.push_back("save"); }
    void setReadWriteEnabled(bool on) override { log.push_back(on ? "buttons on" : "buttons off"); }
    void showProgress() override
    {
        progressShown = true;
        bar = 0;
        log.push_back("progress");
    }
    void stepProgress(int n) override { bar = std::min(100, bar + n); }
    void closeProgress() override
    {
        // "close" is logged only after a matching "progress", so a close with no window adds
        // nothing.
        if (progressShown)
            log.push_back("close");
        progressShown = false;
    }
    // Counted rather than logged, so event pumps do not disturb the expected logs.
    void processEvents() override { ++eventPumps; }
    void waitWithEvents(int ms) override { log.push_back("wait " + std::to_string(ms)); }
    void applyAxisMode() override { log.push_back("applyAxisMode"); }
    void takeUnitCopy() override { log.push_back("takeUnitCopy"); }
    void forgetUnitCopy(Selector g, ModeSet k) override
    {
        log.push_back(std::string("forget ") + static_cast<char>(g) + std::to_string(k));
    }
    void showParameters() override { log.push_back("showParameters"); }
    void showDefaults() override { log.push_back("showDefaults"); }
    void endOfMainFlow() override { log.push_back("end"); }

    int eventPumps = 0;

private:
    bool transfer(const std::string &op, Selector g, ModeSet k)
    {
        // For example op "W", selector E and k 1 give "W E1".
        const std::string name = op + " " + static_cast<char>(g) + std::to_string(k);
        log.push_back(name);
        if (name == throwAt)
            throw ConversionError("'00G0' is not a valid integer value");
        // failAt is cleared, so a later attempt at the same record succeeds.
        if (name == failAt && failOnce) { // the unit answers again from now on
            notStored = failAt;
            failAt.clear();
            return false;
        }
        // substr(1) drops the operation letter, so a later W or P of the same record, " R0"
        // against " R0", clears it. A read back does not count as sending it again.
        if (!notStored.empty() && op != "B" && name.substr(1) == notStored.substr(1))
            notStored.clear(); // written again (or put back), and stored this time
        return name != failAt;
    }
};

using Log = std::vector<std::string>;

Log concat(std::initializer_list<Log> parts)
{
    Log all;
    for (const auto &p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// The common block is read as C0 but written as C1, which is why the two lists end differently.
const Log ReadsAll = {"R A0", "R A1", "R A2", "R E0", "R E1", "R E2", "R R0", "R R1", "R R2", "R C0"};
const Log WritesAll = {"W A0", "W A1", "W A2", "W E0", "W E1", "W E2", "W R0", "W R1", "W R2", "W C1"};
const Log ReadRefresh = {"applyAxisMode", "takeUnitCopy", "showParameters", "showDefaults"};
const Log ReadsBackAll = {"B A0", "B A1", "B A2", "B E0", "B E1", "B E2", "B R0", "B R1", "B R2", "B C0"};
const Log CopiesAll = {"copy A0", "copy A1", "copy A2", "copy E0", "copy E1",
                       "copy E2", "copy R0", "copy R1", "copy R2", "copy C1"};
// After a read that ended early: no axis mode from a block that may not have been read.
const Log FailedReadRefresh = {"takeUnitCopy", "showParameters", "showDefaults"};

// One flow run. expected is the whole log, finalBar the progress at the end, and prepare changes
// the working values before the run.
struct FlowCase {
    const char *name;
    std::function<void(ParameterFlowHost &)> run;
    std::deque<MsgButton> answers;
    std::string failAt;
    std::string throwAt;
    bool connected;
    Log expected;
    int finalBar;
    std::function<void(ParameterSet &)> prepare = nullptr;
};

// The flag makes the read ask whether to save first; ReadQuiet runs it without that question, as
// while connecting.
const auto ReadAsking = [](ParameterFlowHost &h) { runReadFlow(h, true); };
const auto ReadQuiet = [](ParameterFlowHost &h) { runReadFlow(h, false); };

TEST(ParameterFlows, RunTheirStepsInOrderAndStopAtTheFirstFailure)
{
    const FlowCase cases[] = {
        {"read, no save",
         ReadAsking,
         {No},
         "",
         "",
         true,
         concat(
             {{"ParamReadMessage", "buttons off"}, ReadsAll, ReadRefresh, {"CPSReadCompleteMessage", "end"}}),
         0},
        {"read, save first",
         ReadAsking,
         {Yes},
         "",
         "",
         true,
         concat({{"ParamReadMessage", "save", "buttons off"},
                 ReadsAll,
                 ReadRefresh,
                 {"CPSReadCompleteMessage", "end"}}),
         0},
        {"read without dialogs",
         ReadQuiet,
         {},
         "",
         "",
         true,
         concat({{"buttons off"}, ReadsAll, ReadRefresh, {"end"}}),
         0},
        {"read fails at E1, error shown without dialogs too",
         ReadQuiet,
         {},
         "R E1",
         "",
         true,
         concat({{"buttons off", "R A0", "R A1", "R A2", "R E0", "R E1"},
                 FailedReadRefresh,
                 {"CPSReadErrorMessage", "end"}}),
         0},
        // A read that says "complete" must have read everything, the option block included.
        {"common block read failure is reported",
         ReadQuiet,
         {},
         "R C0",
         "",
         true,
         concat({{"buttons off"}, ReadsAll, FailedReadRefresh, {"CPSReadErrorMessage", "end"}}),
         0},
        {"garbled reply during read",
         ReadAsking,
         {No},
         "",
         "R R0",
         true,
         concat({{"ParamReadMessage", "buttons off", "R A0", "R A1", "R A2", "R E0", "R E1", "R E2", "R R0"},
                 FailedReadRefresh,
                 {"SafeReadGarbledMessage", "end"}}),
         0},
        {"write cancelled", runWriteFlow, {Cancel}, "", "", true, {"CPSWriteCautionMessage", "end"}, 0},
        {"write answered No", runWriteFlow, {No}, "", "", true, {"CPSWriteCautionMessage", "end"}, 0},
        {"write",
         runWriteFlow,
         {Yes},
         "",
         "",
         true,
         concat({{"CPSWriteCautionMessage", "backup", "buttons off", "progress"},
                 WritesAll,
                 ReadsBackAll,
                 {"close"},
                 CopiesAll,
                 {"applyAxisMode", "showParameters", "CPSWriteCompleteMessage", "end"}}),
         100},
        // What was sent is read back, the record that got no answer too; the unit column shows
        // what the unit holds, records never sent keep what it showed.
        {"unit stops answering after E1",
         runWriteFlow,
         {Yes},
         "W E2",
         "",
         true,
         {"CPSWriteCautionMessage",
          "backup",
          "buttons off",
          "progress",
          "W A0",
          "W A1",
          "W A2",
          "W E0",
          "W E1",
          "W E2",
          "B A0",
          "B A1",
          "B A2",
          "B E0",
          "B E1",
          "B E2",
          "close",
          "copy A0",
          "copy A1",
          "copy A2",
          "copy E0",
          "copy E1",
          "copy E2",
          "showParameters",
          "CPSWriteErrorMessage",
          "end"},
         80},
        {"common block write fails",
         runWriteFlow,
         {Yes},
         "W C1",
         "",
         true,
         concat({{"CPSWriteCautionMessage", "backup", "buttons off", "progress"},
                 WritesAll,
                 ReadsBackAll,
                 {"close"},
                 CopiesAll,
                 {"showParameters", "CPSWriteErrorMessage", "end"}}),
         100},
        {"garbled reply during write",
         runWriteFlow,
         {Yes},
         "",
         "W A1",
         true,
         {"CPSWriteCautionMessage", "backup", "buttons off", "progress", "W A0", "W A1", "B A0", "B A1",
          "close", "copy A0", "copy A1", "showParameters", "CPSWriteErrorMessage", "end"},
         16},
        {"set button",
         runWriteCommonFlow,
         {},
         "",
         "",
         true,
         {"progress", "W C1", "wait 2000", "B C0", "close", "copy C1", "showParameters",
          "CPSWriteCompleteMessage"},
         100},
        {"set button, write fails",
         runWriteCommonFlow,
         {},
         "W C1",
         "",
         true,
         {"progress", "W C1", "B C0", "close", "copy C1", "showParameters", "CPSWriteErrorMessage"},
         0},
        {"set button, garbled",
         runWriteCommonFlow,
         {},
         "",
         "W C1",
         true,
         {"progress", "W C1", "B C0", "close", "copy C1", "showParameters", "CPSWriteErrorMessage"},
         0},
        {"set button while disconnected", runWriteCommonFlow, {}, "", "", false, {}, 0},
        {"write with an unknown record sends nothing",
         runWriteFlow,
         {},
         "",
         "",
         true,
         {"SafeWriteRefusedMessage", "end"},
         0,
         [](ParameterSet &w) { w.origins.of(Selector::E, 1) = Origin::Unknown; }},
        {"write with a gain out of limits sends nothing",
         runWriteFlow,
         {},
         "",
         "",
         true,
         {"SafeWriteRefusedMessage", "end"},
         0,
         [](ParameterSet &w) { w.axis(Selector::A, 0).P() = -29698; }},
        {"set button with the option block unknown sends nothing",
         runWriteCommonFlow,
         {},
         "",
         "",
         true,
         {"SafeWriteRefusedMessage"},
         0,
         [](ParameterSet &w) { w.origins.common = Origin::Unknown; }},
        // Gains the user cannot reach on this page are not the Set button's business.
        {"set button ignores the gain records",
         runWriteCommonFlow,
         {},
         "",
         "",
         true,
         {"progress", "W C1", "wait 2000", "B C0", "close", "copy C1", "showParameters",
          "CPSWriteCompleteMessage"},
         100,
         [](ParameterSet &w) { w.origins.of(Selector::R, 2) = Origin::Unknown; }},
    };
    for (const auto &c : cases) {
        RecordingHost host;
        host.answers = c.answers;
        host.failAt = c.failAt;
        host.throwAt = c.throwAt;
        host.isConnected = c.connected;
        // Applied to the working values only, not to the unit copy.
        if (c.prepare)
            c.prepare(host.work);
        c.run(host);
        EXPECT_EQ(host.log, c.expected) << c.name;
        // The expected bars fit 16 per record written before the stop, capped at 100. Five records
        // before E2 give 80, one before A1 gives 16, and nine axis records reach the cap.
        EXPECT_EQ(host.bar, c.finalBar) << c.name;
        // Every path, failures and cancellations too, must close the progress window it opened.
        EXPECT_FALSE(host.progressShown) << c.name << ": progress window left open";
        EXPECT_TRUE(host.answers.empty()) << c.name << ": a dialog was not shown";
    }
}

// A unit that no longer answers is one message that says so, then the window lets go of it;
// connecting reports it itself.
TEST(ParameterFlows, LostLinkIsOneMessageAndADisconnect)
{
    const struct {
        const char *name;
        std::function<void(ParameterFlowHost &)> run;
        std::deque<MsgButton> answers;
        std::string failAt;
        Log tail; // from the failed transfer on
    } cases[] = {
        {"READ",
         ReadAsking,
         {No},
         "R E0",
         concat({FailedReadRefresh, {"LinkLostMessage", "disconnect", "end"}})},
        {"read while connecting", ReadQuiet, {}, "R E0", concat({FailedReadRefresh, {"end"}})},
        // Nothing can be read back: what the unit took stands, the record that got no answer
        // is unknown.
        {"WRITE",
         runWriteFlow,
         {Yes},
         "W E0",
         {"close", "copy A0", "copy A1", "copy A2", "forget E0", "showParameters", "LinkLostMessage",
          "disconnect", "end"}},
        {"set button",
         runWriteCommonFlow,
         {},
         "W C1",
         {"close", "forget C1", "showParameters", "LinkLostMessage", "disconnect"}},
    };
    for (const auto &c : cases) {
        RecordingHost host;
        // The link counts as lost, so a failed transfer leads to LinkLostMessage and a disconnect
        // instead of the plain error.
        host.lost = true;
        host.answers = c.answers;
        host.failAt = c.failAt;
        c.run(host);
        // Only the tail after the failed transfer is compared; what comes before is covered by the
        // first flow test.
        const auto at = std::find(host.log.begin(), host.log.end(), c.failAt);
        ASSERT_NE(at, host.log.end()) << c.name;
        EXPECT_EQ(Log(at + 1, host.log.end()), c.tail) << c.name;
    }
}

TEST(ParameterFlows, ReadThatEndsEarlyLeavesEveryRecordItDidNotCompleteUnknown)
{
    // A failure at the first record, in the middle, at the last axis record and at the common
    // block.
    for (const char *failAt : {"R A0", "R E1", "R R2", "R C0"}) {
        RecordingHost host;
        host.failAt = failAt;
        runReadFlow(host, false);
        bool reached = false;
        for (Selector axis : AxisSelectors)
            for (ModeSet k = 0; k < ModeSetCount; ++k) {
                const std::string name = std::string("R ") + static_cast<char>(axis) + std::to_string(k);
                reached = reached || name == failAt;
                // Records before the failed one are known; the failed one and every later one are
                // not. For "R E1", A0 to E0 are known and E1 to R2 are unknown.
                EXPECT_EQ(host.work.origins.known(axis, k), !reached) << failAt << ": " << name;
            }
        // The common block comes last and is never known here: it is either not reached or is the
        // one that failed.
        EXPECT_FALSE(host.work.origins.known(Selector::C)) << failAt;
    }
}

TEST(ParameterFlows, MessagesSayWhatIsMissingAndWhatReachedTheUnit)
{
    // An unknown E1, an unknown common block and CTL above its limit. The refusal box must list
    // the unknown records and the field beyond the limit, with its range 0-1000.
    RecordingHost refused;
    refused.work.origins.of(Selector::E, 1) = Origin::Unknown;
    refused.work.origins.common = Origin::Unknown;
    refused.work.axis(Selector::R, 2).CTL() = 32767;
    runWriteFlow(refused);
    EXPECT_EQ(refused.lastText,
              "SafeWriteRefusedMessage\n\nSafeUnknownRecordsMessage\n"
              "SafeRecordElevator SafeRecordMode1, SafeRecordOptions\n\nSafeOutOfLimitsMessage\n"
              "SafeRecordRudder SafeRecordExtra SafeFieldCTL = 32767 (0-1000)");

    // The write stops at R0. The box lists the six records sent before as written, and the rest,
    // the options block included, as not written. It then adds the backup note and the recovery
    // line, and offers Retry and Restore.
    RecordingHost partial;
    partial.answers = {Yes};
    partial.failAt = "W R0";
    runWriteFlow(partial);
    EXPECT_EQ(partial.lastText, "CPSWriteErrorMessage\n\nSafeWrittenRecords\nSafeRecordAileron "
                                "SafeRecordMode0, SafeRecordAileron SafeRecordMode1, "
                                "SafeRecordAileron SafeRecordExtra, SafeRecordElevator SafeRecordMode0, "
                                "SafeRecordElevator SafeRecordMode1, SafeRecordElevator "
                                "SafeRecordExtra\n\nSafeNotWrittenRecords\nSafeRecordRudder SafeRecordMode0, "
                                "SafeRecordRudder SafeRecordMode1, "
                                "SafeRecordRudder SafeRecordExtra, SafeRecordOptions\n\nbacked up\n\n"
                                "WriteRecoveryLine");
    EXPECT_EQ(partial.lastRequest.buttons, unsigned(Ok | Retry | Restore));

    // When the very first record fails, nothing reached the unit. The box is the plain error with
    // no lists, and Restore is not offered.
    RecordingHost first;
    first.answers = {Yes};
    first.failAt = "W A0";
    runWriteFlow(first);
    EXPECT_EQ(first.lastText, "CPSWriteErrorMessage\n\nbacked up\n\nWriteRecoveryLine")
        << "nothing reached the unit: the plain error";
    EXPECT_EQ(first.lastRequest.buttons, unsigned(Ok | Retry)) << "nothing to put back";
}

// After a write, every record has one fate, decided by reading it back: an answer that did not
// come is not a record that did not arrive.
TEST(ParameterFlows, ReadBackDecidesWhatTheUnitHolds)
{
    using F = RecordFate;
    // Verified: read back equal. Acknowledged: written but not read back. Differs: read back
    // otherwise. NotWritten: not confirmed as sent. Unknown: lost with no answer.
    constexpr F V = F::Verified, A = F::Acknowledged, D = F::Differs, N = F::NotWritten, U = F::Unknown;
    const struct {
        const char *what;
        std::string failAt;
        bool storesFailed;
        std::string differsAt;
        bool lost;
        std::vector<F> fates; // A0 A1 A2 E0 E1 E2 R0 R1 R2 C
        const char *box;
    } cases[] = {
        {"clean", "", false, "", false, {V, V, V, V, V, V, V, V, V, V}, "CPSWriteCompleteMessage"},
        {"answer to R0 lost, R0 stored",
         "W R0",
         true,
         "",
         false,
         {V, V, V, V, V, V, V, N, N, N},
         "CPSWriteErrorMessage"},
        {"answer to R0 lost, R0 not stored",
         "W R0",
         false,
         "",
         false,
         {V, V, V, V, V, V, N, N, N, N},
         "CPSWriteErrorMessage"},
        {"answer to the last record lost, every record stored",
         "W C1",
         true,
         "",
         false,
         {V, V, V, V, V, V, V, V, V, V},
         "CPSWriteCompleteMessage"},
        {"unit holds E1 otherwise",
         "",
         false,
         "B E1",
         false,
         {V, V, V, V, D, V, V, V, V, V},
         "WriteNotVerifiedMessage"},
        {"R2 cannot be read back",
         "B R2",
         false,
         "",
         false,
         {V, V, V, V, V, V, V, V, A, V},
         "WriteNotVerifiedMessage"},
        {"link lost at E0", "W E0", false, "", true, {A, A, A, U, N, N, N, N, N, N}, "LinkLostMessage"},
    };
    for (const auto &c : cases) {
        RecordingHost host;
        host.answers = {Yes};
        host.failAt = c.failAt;
        host.storesFailed = c.storesFailed;
        host.differsAt = c.differsAt;
        host.lost = c.lost;
        const WriteReport report = runWriteFlow(host);
        std::vector<F> fates;
        for (const RecordReport &r : report.records)
            fates.push_back(r.fate);
        EXPECT_EQ(fates, c.fates) << c.what;
        // The report counts as verified exactly when the complete box was shown.
        EXPECT_EQ(report.verified(), std::string(c.box) == "CPSWriteCompleteMessage") << c.what;
        EXPECT_EQ(host.lastRequestKey(), c.box) << c.what;
        // A record sent that the unit does not hold as the working values have it is no longer
        // the unit's; one never sent still is.
        for (std::size_t i = 0; i < report.records.size(); ++i) {
            const RecordRef r = report.records[i].record;
            // True only for the one record whose write is named by failAt.
            const bool sent =
                c.failAt == std::string("W ") + static_cast<char>(r.group) + std::to_string(r.k);
            // A NotWritten record that was never sent still holds what the unit had. For "answer
            // to R0 lost, R0 not stored", R0 becomes User and R1 stays Unit.
            const bool unitHoldsIt = c.fates[i] == V || c.fates[i] == A || (c.fates[i] == N && !sent);
            EXPECT_EQ(host.work.origins.of(r.group, r.k), unitHoldsIt ? Origin::Unit : Origin::User)
                << c.what << " " << static_cast<char>(r.group) << r.k;
        }
    }
}

// A write that stopped: the box offers to finish it (what was not confirmed is sent again) or to
// put back what the unit held before (every record, from the unit copy taken before WRITE).
TEST(ParameterFlows, StoppedWriteCanBeFinishedOrPutBack)
{
    // Writes up to R0, where it fails, then read back of what was sent, then the progress window
    // closes.
    const Log firstAttempt = {"W A0", "W A1", "W A2", "W E0", "W E1", "W E2", "W R0", "B A0",
                              "B A1", "B A2", "B E0", "B E1", "B E2", "B R0", "close"};
    const struct {
        const char *what;
        MsgButton choice;
        Log after; // from the box of the first attempt on
        bool verified;
    } cases[] = {
        {"finish",
         Retry,
         {"CPSWriteErrorMessage", "progress", "W R0", "W R1", "W R2", "W C1", "B R0", "B R1", "B R2", "B C0",
          "close", "copy R0", "copy R1", "copy R2", "copy C1", "applyAxisMode", "showParameters",
          "CPSWriteCompleteMessage", "end"},
         true},
        {"put back", Restore,
         concat({{"CPSWriteErrorMessage", "progress"},
                 {"P A0", "P A1", "P A2", "P E0", "P E1", "P E2", "P R0", "P R1", "P R2", "P C1"},
                 ReadsBackAll,
                 {"close"},
                 CopiesAll,
                 {"applyAxisMode", "showParameters", "PutBackCompleteMessage", "end"}}),
         true},
        {"left as it is", Ok, {"CPSWriteErrorMessage", "end"}, false},
    };
    for (const auto &c : cases) {
        RecordingHost host;
        // Yes to the caution box, then the choice in the error box of the stopped write.
        host.answers = {Yes, c.choice};
        host.failAt = "W R0";
        // R0 fails only once, so finishing or putting back can succeed.
        host.failOnce = true;
        const WriteReport report = runWriteFlow(host);
        const auto box = std::find(host.log.begin(), host.log.end(), "CPSWriteErrorMessage");
        ASSERT_NE(box, host.log.end()) << c.what;
        // The first attempt must come before the error box, in that order.
        const auto first = std::search(host.log.begin(), box, firstAttempt.begin(), firstAttempt.end());
        EXPECT_NE(first, box) << c.what;
        EXPECT_EQ(Log(box, host.log.end()), c.after) << c.what;
        EXPECT_EQ(report.verified(), c.verified) << c.what;
        EXPECT_TRUE(host.answers.empty()) << c.what;
    }
}

TEST(ParameterFlows, WriteLetsWindowEventsRunBeforeEveryAxisRecordButReadDoesNot)
{
    RecordingHost writer;
    writer.answers = {Yes};
    runWriteFlow(writer);
    // One event pump before each of the nine axis records; the common block gets none.
    EXPECT_EQ(writer.eventPumps, 9);

    RecordingHost reader;
    runReadFlow(reader, false);
    EXPECT_EQ(reader.eventPumps, 0);
}

TEST(ParameterFlows, DialogsHaveTheirIconsButtonsAndFocus)
{
    EXPECT_EQ(flowDialog(FlowMessage::ReadQuestion).focused, No);
    EXPECT_EQ(flowDialog(FlowMessage::ReadQuestion).icon, MsgIcon::Warning);
    EXPECT_EQ(flowDialog(FlowMessage::WriteConfirmation).buttons, unsigned(Yes | Cancel));
    EXPECT_EQ(flowDialog(FlowMessage::WriteConfirmation).focused, Yes);
    for (const auto &d : FlowDialogs)
        EXPECT_EQ(&flowDialog(d.message), &d) << d.key;
}

// The unit copy follows the working values' origins: a record read from the unit is copied and
// known, one that became unknown (a failed read) is no longer known, and one the user, a file
// or a preset changed keeps the copy the unit gave before.
TEST(ParameterFlows, UnitCopyFollowsTheOrigins)
{
    struct Case {
        Origin origin;
        bool knownBefore;
        bool knownAfter;
        bool copied;
    };
    const Case cases[] = {
        {Origin::Unit, false, true, true},     {Origin::Unit, true, true, true},
        {Origin::Unknown, true, false, false}, {Origin::Unknown, false, false, false},
        {Origin::User, true, true, false},     {Origin::File, true, true, false},
        {Origin::Preset, false, false, false},
    };
    for (const Case &c : cases) {
        ParameterSet work;
        AxisRecordTable cur{};
        RecordKnown curKnown{};
        // Work holds 77 and the copy holds 40, so the copy shows whether the record was taken
        // over.
        work.axes[1][2].P() = 77;
        cur[1][2].P() = 40;
        work.origins.axes[1][2] = c.origin;
        curKnown[1][2] = c.knownBefore;
        takeUnitCopy(work, cur, curKnown);
        EXPECT_EQ(curKnown[1][2], c.knownAfter) << static_cast<int>(c.origin);
        EXPECT_EQ(cur[1][2].P(), c.copied ? 77 : 40) << static_cast<int>(c.origin);
        // Only record [1][2] is prepared, so [0][0] must stay unknown.
        EXPECT_FALSE(curKnown[0][0]); // the other records are left as they were
    }
}

} // namespace
} // namespace vireo
