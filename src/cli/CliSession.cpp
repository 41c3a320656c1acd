/*
 * Carries out vireo-cli's side of the window's flows. CliDialogs turns each box into text on
 * stderr and each question into a --yes answer, a typed answer or a refusal, and logs every box in
 * history for the report. CliSession reads and writes records over serialLink and notes whether
 * each record it read would go back to the unit word for word. It also turns update progress into
 * a line on stderr: transferStarted sets the time that transferProgress measures from, and
 * endUpdate clears that progress state and the updating flag.
 */
#include "cli/CliSession.h"
#include "link/UnitProtocol.h"

#include "common/Text.h"
#include "files/Backup.h"
#include "files/FileNames.h"
#include "link/Discovery.h"
#include "params/BlockTransfer.h"
#include "seams/ConversionError.h"

#include <algorithm>
#include <cstdio>

namespace vireo
{
namespace
{

// The questions that only offer to save the working values first: vireo-cli has no unsaved
// work to offer.
bool savesFirst(const std::string &key)
{
    // This key gets a no before anything is printed, so a READ goes ahead without the offer to
    // save.
    return key == "ParamReadMessage";
}

// The confirmations of the flows that change the unit.
bool isConfirmation(const std::string &key)
{
    return key == "CPSWriteCautionMessage" || key == "RESCautionMessage" || key == "UPDConfirmMessage";
}

bool saysYes(const std::string &answer)
{
    // Trailing blanks and line ends are cut, so "yes\r\n" counts as yes; leading blanks stay, so "
    // y" is a no; an all-blank line becomes empty.
    const std::string a = answer.substr(0, answer.find_last_not_of(" \r\n\t") + 1);
    return a == "y" || a == "Y" || a == "yes" || a == "YES" || a == "Yes";
}

} // namespace

MsgButton CliDialogs::message(const MessageRequest &box)
{
    MessageRequest request = box;
    // The review on stdout stands for the box's text and list; the question follows it.
    request.text = reviewPrinted && !box.after.empty() ? box.after : box.fullText();
    // The time is taken before asking, so the history records when the box appeared, not when it
    // was answered.
    const std::int64_t shownAt = history.nowMs();
    const MsgButton answer = ask(request);
    history.add(request, answer, shownAt);
    return answer;
}

MsgButton CliDialogs::ask(const MessageRequest &request)
{
    shownKeys.insert(request.key);
    const bool question = (request.buttons & (Yes | Cancel)) != 0;
    if (!question) {
        if (request.icon == MsgIcon::Error)
            errorShown = true;
        platform_.err << request.text << "\n";
        // A box without Yes or Cancel returns Ok if it offers Ok, otherwise the lowest set bit of
        // its buttons: buttons & -buttons on 0b0110 gives 0b0010.
        return (request.buttons & Ok) ? Ok : static_cast<MsgButton>(request.buttons & -request.buttons);
    }
    // A box offering Ok|Cancel maps yes to Ok and no to Cancel; Yes|No maps to Yes and No.
    const MsgButton yes = (request.buttons & Ok) ? Ok : Yes;
    const MsgButton no = (request.buttons & Cancel) ? Cancel : No;
    if (savesFirst(request.key))
        return no;
    platform_.err << request.text << "\n";
    // --yes answers only the three confirmations; other questions still go to the terminal.
    if (isConfirmation(request.key) && yes_)
        return yes;
    // The comma expression prints the prompt and flushes it before reading; with no readAnswer
    // nothing is prompted and the question is declined.
    const std::optional<std::string> answer = platform_.readAnswer
                                                  ? (platform_.err << texts_.text("CliAskYesNo") << " ",
                                                     platform_.err.flush(), platform_.readAnswer())
                                                  : std::nullopt;
    if (answer && saysYes(*answer))
        return yes;
    // Anything but a yes, including no answer at all, prints the refusal and sets declined.
    platform_.err << texts_.text("CliDeclinedMessage") << "\n";
    declined = true;
    return no;
}

CliSession::CliSession(CliPlatform &p, PortLister &ports, const CliTexts &t, bool yes)
    : platform(p), texts(t), cliDialogs(p, t, yes), serialLink(p.port), portLister(ports)
{
    // setUpLink gets a test that is false while an update runs.
    setUpLink(serialLink, [this] { return !updating; });
}

void CliSession::disconnectUnit()
{
    serialLink.closePort();
    isConnected = false;
}

bool CliSession::readGroup(Selector group, ModeSet k)
{
    const UnitProfile unit = unitProfile();
    const bool read = vireo::readGroup(serialLink, unit, group, k, work);
    if (!read || !groupInUnit(group, k, unit) || !(isAxis(group) || group == Selector::C))
        return read;
    // The reply is still in the link's buffer: its words against what a write would send.
    const int n = groupValueCount(group, unit);
    std::array<std::int16_t, std::max(AxisFieldCount, CommonFieldCount)> words{};
    const auto asRead = [&](const std::int16_t *sent) {
        try {
            // The words are parsed a second time from the reply left in the link's buffer; a
            // ConversionError counts as not matching.
            parseValueList(serialLink, n, words.data());
            return std::equal(words.begin(), words.begin() + n, sent);
        } catch (const ConversionError &) {
            return false;
        }
    };
    if (group == Selector::C) {
        commonWritesBackAsRead = asRead(commonToUnit(kind, work.common).words.data());
        return read;
    }
    // A negative axisIndex is clamped to 0 so it cannot index before the array.
    const auto a = static_cast<std::size_t>(std::max(0, axisIndex(group)));
    const auto m = static_cast<std::size_t>(k);
    axisWritesBackAsRead[a][m] = asRead(axisToUnit(group, work.axes[a][m]).words.data());
    return read;
}

void CliSession::setUnitCopy(Selector group, ModeSet k, const ParameterSet &values)
{
    vireo::setUnitCopy({cur, curKnown, curCommon, curCommonKnown}, group, k, values);
}

bool CliSession::writeGroup(Selector group, ModeSet k)
{
    return vireo::writeGroup(serialLink, unitProfile(), group, k, work);
}

void CliSession::setIdentity(const Identification &id)
{
    kind = id.kind;
    firmware = id.firmwareVersion;
    loaderVersion = id.loaderVersion;
}

void CliSession::endUpdate()
{
    // On a terminal the progress line was rewritten with "\r" and has no line end, so one is added
    // before later messages.
    if (progressShown && platform.errIsTerminal)
        platform.err << "\n";
    transferStartMs = -1;
    progressShown = false;
    lastBlock = lastTenth = 0;
    updating = false;
}

void CliSession::transferProgress(int, std::size_t block, std::size_t total)
{
    const std::int64_t elapsed = platform.clock.nowMs() - transferStartMs;
    const std::string line = transferProgressLine(texts, block, total, elapsed);
    if (platform.errIsTerminal) {
        platform.err << "\r" << line;
        progressShown = true;
    } else {
        // The block count falling back means the transfer restarted, so tenths count again from
        // zero.
        if (block < lastBlock) // the transfer started over
            lastTenth = 0;
        lastBlock = block;
        // Block 37 of 100 gives tenth 3, printed only once it passes the last printed tenth, so at
        // most ten lines appear; total 0 gives 10.
        const std::size_t tenth = total ? block * 10 / total : 10;
        if (tenth <= lastTenth)
            return;
        lastTenth = tenth;
        platform.err << line << "\n";
    }
    platform.err.flush();
}

bool CliSession::backup(std::string &note, BackupReason reason)
{
    const TextOf textOf = [this](std::string_view key) { return texts.text(key); };
    return vireo::backupBeforeOverwrite(cliDialogs, textOf, unitValues(), unitProfile(), platform.folders,
                                        note, reason);
}

void CliSession::reportLinkLost()
{
    disconnectUnit();
    // The port is closed before the error box, which also sets errorShown.
    cliDialogs.message({MsgIcon::Error, "LinkLostMessage", texts.text("LinkLostMessage"), Ok, Ok});
}

bool CliSession::unitAnswers()
{
    return vireo::findUnitPort(serialLink, portLister, nullptr).has_value();
}

std::string transferProgressLine(const CliTexts &texts, std::size_t block, std::size_t total,
                                 std::int64_t elapsedMs)
{
    // Block 50 of 200 after 10000 ms gives 25 per cent, rate 5.0, 150 blocks left, and 30 seconds
    // rounded by the +0.5; total 0 gives 100 per cent.
    const std::size_t percent = total ? std::min<std::size_t>(block * 100 / total, 100) : 100;
    const double seconds = static_cast<double>(elapsedMs) / 1000.0;
    const double rate = seconds > 0 ? static_cast<double>(block) / seconds : 0.0;
    const std::size_t left = total > block ? total - block : 0;
    const long secondsLeft = rate > 0 ? static_cast<long>(static_cast<double>(left) / rate + 0.5) : 0;
    char rateText[32];
    std::snprintf(rateText, sizeof rateText, "%.1f", rate);
    return fillIn(texts.text("CliUpdateProgressLine"),
                  {std::to_string(block), std::to_string(total), std::to_string(percent), rateText,
                   std::to_string(secondsLeft)});
}

} // namespace vireo
