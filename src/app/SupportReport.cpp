/*
 * Assembles the support report as one text: Report::build writes the sections in the order
 * ReportSections lists into a single string stream, reading nothing but the SupportFacts and the
 * language texts it was handed. Columns are aligned by display width, so a wide Japanese character
 * counts as two. buildSupportReport then replaces the user's home folder with "~" throughout the
 * finished text, which is how port names and paths in every section are covered. unitValues turns
 * the unit's copy into a parameter set so that it can be encoded like the working values.
 */
#include "app/SupportReport.h"

#include "app/ProgramVersion.h"
#include "common/Paths.h"
#include "common/Text.h"
#include "files/FileNames.h"
#include "files/ParameterFile.h"
#include "link/Discovery.h"
#include "link/PortAccess.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sstream>
#include <system_error>

namespace vireo
{

namespace
{

constexpr std::array<std::string_view, AxisCount> AxisNames = {"AIL", "ELE", "RUD"};
constexpr std::array<std::string_view, ModeSetCount> ModeSetNames = {"MODE0", "MODE1", "EXTRA"};

// Columns a text takes in a fixed-width font: two for the wide characters of Japanese.
std::size_t displayWidth(std::string_view utf8)
{
    std::size_t width = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        // The lead byte gives the sequence length: below 0x80 one byte, below 0xE0 two, below 0xF0
        // three, else four; the mask 0x7F >> length keeps the lead byte's payload bits (0x1F,
        // 0x0F, 0x07).
        const std::size_t length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        char32_t c = length == 1 ? b : b & (0x7F >> length);
        // A sequence cut short by the end of the text is decoded from the bytes that are there.
        for (std::size_t k = 1; k < length && i + k < utf8.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        const bool wide = (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
                          (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
                          (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
                          (c >= 0xFFE0 && c <= 0xFFE6);
        // "日本" is six bytes and two wide characters, so four columns.
        width += wide ? 2 : 1;
        i += length;
    }
    return width;
}

std::string padded(std::string s, std::size_t width, bool right = true)
{
    const std::size_t used = displayWidth(s);
    // A text already as wide as the cell, or wider, comes back unchanged, so an overlong value
    // pushes the rest of its row to the right.
    if (used >= width)
        return s;
    const std::string fill(width - used, ' ');
    // right puts the blanks before the text, aligning numbers to the cell's right edge; false pads
    // after it.
    return right ? fill + s : s + fill;
}

std::string trimmed(const std::string &s)
{
    const auto first = s.find_first_not_of(' ');
    // Only leading blanks go; an all-blank text becomes empty.
    return first == std::string::npos ? std::string() : s.substr(first);
}

std::string originWord(const TextOf &text, Origin o)
{
    switch (o) {
    case Origin::Unit:
        return text("ReportOriginUnit");
    case Origin::File:
        return text("ReportOriginFile");
    case Origin::Preset:
        return text("ReportOriginPreset");
    case Origin::User:
        return text("ReportOriginUser");
    case Origin::Unknown:
        break;
    }
    return text("ReportOriginUnknown");
}

std::string openFailureText(const TextOf &text, OpenFailure failure)
{
    // A port refused for permissions gets a text of its own; every other failure is worded by
    // openFailureWords.
    return failure == OpenFailure::Permission ? text("ReportPortNoPermission")
                                              : openFailureWords(failure, text("ReportOriginUnknown"));
}

std::string bauds(const std::vector<std::uint32_t> &rates)
{
    // {9600, 38400} gives "9600, 38400"; an empty list gives an empty text.
    std::string out;
    for (std::uint32_t r : rates)
        out += (out.empty() ? "" : ", ") + std::to_string(r);
    return out;
}

// Writes the report into out_ one section at a time; it holds references to the facts and the
// texts, so it must not outlive them.
class Report
{
public:
    Report(const SupportFacts &facts, const TextOf &text) : f_(facts), text_(text) {}

    std::string build()
    {
        out_ << text_("ReportTitle") << "\n" << text_("ReportIntro") << "\n";
        program();
        ports();
        unit();
        values();
        files();
        messages();
        log();
        backups();
        // Each call appends to the same stream, so one Report yields one report.
        return out_.str();
    }

private:
    void section(std::string_view key) { out_ << "\n== " << text_(key) << " ==\n"; }
    void line(std::string_view key, const std::string &value) { out_ << text_(key) << ": " << value << "\n"; }

    void program()
    {
        section("ReportProgramSection");
        out_ << "VIREO " << ProgramVersion << " (" << f_.frontEnd << ")\n";
        line("ReportSystem", f_.system);
        line("ReportQt", f_.qtVersion);
        line("ReportLanguage", f_.language);
        line("ReportCreated", formatLocalTime(f_.nowMs));
    }

    const PortTrial *trialOf(const std::string &port) const
    {
        for (const PortTrial &t : f_.portTrials)
            if (t.port == port)
                return &t;
        return nullptr;
    }

    std::string portStatus(const PortInfo &port) const
    {
        // The checks run in this order, so a port without a driver is called that even when its
        // bus id is not FTDI's, and only FTDI ports are looked up among the trials.
        if (port.driverMissing)
            return text_("ReportPortNoDriver");
        if (!isFtdiBusId(port.busId))
            return text_("ReportPortNotFtdi");
        const PortTrial *t = trialOf(port.portName);
        if (!t)
            return text_("ReportPortNotTried");
        // A nonzero answeredAt is printed as it is; a trial that opened at some rates without an
        // answer lists those rates instead, and one that opened at none gives the failure.
        if (t->answeredAt)
            return fillIn(text_("ReportPortUnit"), {std::to_string(t->answeredAt)});
        if (!t->opened.empty())
            return fillIn(text_("ReportPortNoAnswer"), {bauds(t->opened)});
        return fillIn(text_("ReportPortNotOpened"), {openFailureText(text_, t->failure)});
    }

    void ports()
    {
        section("ReportPortsSection");
        if (f_.ports.empty())
            out_ << text_("ReportNoPorts") << "\n";
        for (const PortInfo &p : f_.ports) {
            // A port whose driver is missing is named by its bus id rather than its port name.
            out_ << (p.driverMissing ? p.busId : p.portName) << "  " << (isFtdiBusId(p.busId) ? "FTDI" : "-")
                 << "  " << portStatus(p);
            if (p.latencyTimerMs)
                out_ << "  " << fillIn(text_("ReportLatencyTimer"), {std::to_string(*p.latencyTimerMs)});
            out_ << "\n";
        }
        // Ports tried that the system no longer lists (unplugged since).
        for (const PortTrial &t : f_.portTrials)
            if (std::none_of(f_.ports.begin(), f_.ports.end(),
                             [&](const PortInfo &p) { return p.portName == t.port; }))
                out_ << t.port << "  " << text_("ReportPortGone") << "\n";

        // How long the adapter holds a reply: the pings' round trips as they were measured.
        std::vector<std::uint32_t> pings;
        // Only successful pings count; the command is matched as the log spells it, with the line
        // end written out as backslash escapes.
        for (const ExchangeEntry &e : f_.exchanges)
            if (e.outcome == ExchangeOutcome::Ok && e.command == "PING\\r\\n")
                pings.push_back(e.elapsedMs);
        std::string latency;
        if (pings.empty()) {
            latency = text_("ReportNoPings");
        } else {
            std::sort(pings.begin(), pings.end());
            // The sorted times give the fastest and pings[size / 2], the middle one or, for an
            // even count, the upper middle: {3, 5, 8, 9} ms gives 3, 8 and 4 pings.
            latency = fillIn(text_("ReportPingTime"),
                             {std::to_string(pings.front()), std::to_string(pings[pings.size() / 2]),
                              std::to_string(pings.size())});
        }
        if (f_.openPortLatencyMs)
            latency += "; " + fillIn(text_("ReportLatencyTimer"), {std::to_string(*f_.openPortLatencyMs)});
        line("ReportLatency", latency);
    }

    void unit()
    {
        section("ReportUnitSection");
        // With no connection and no firmware known there is nothing to show; when a firmware is
        // known, the not-connected note still comes first and the facts the session holds follow
        // it.
        if (!f_.connected && f_.firmware.empty()) {
            out_ << text_("ReportNotConnected") << "\n";
            return;
        }
        if (!f_.connected)
            out_ << text_("ReportNotConnected") << "\n";
        line("CliInfoPort", f_.unitPort);
        line("CliInfoBaud", std::to_string(f_.baud));
        line("CliInfoKind", text_(f_.kind == UnitKind::Kind1 ? "KALMKind1" : "KALMKind2"));
        line("CliInfoFirmware",
             hasApplicationFirmware(f_.firmware) ? trimmed(f_.firmware) : text_("CliInfoNoFirmware"));
        line("CliInfoLoader", f_.loader);
    }

    void values()
    {
        section("ReportValuesSection");
        const ParameterSet &w = f_.work;
        // Each value cell is 9 columns, so a mode set's heading spans three cells, 27 columns; the
        // first column, also 9 wide, holds the axis and field names.
        constexpr std::size_t Cell = 9;
        std::string head = padded("", 9, false);
        std::string columns = padded("", 9, false);
        for (std::string_view mode : ModeSetNames) {
            head += padded(std::string(mode), Cell * 3, false);
            for (std::string_view key : {"ReportWorking", "ReportUnit", "ReportStandard"})
                columns += padded(" " + text_(key), Cell);
        }
        out_ << head << "\n" << columns << "\n";
        for (int a = 0; a < AxisCount; ++a) {
            const auto ai = static_cast<std::size_t>(a);
            for (AxisField field : ShownAxisFields) {
                std::string row = padded(std::string(AxisNames[ai]) + " " +
                                             std::string(AxisFields[static_cast<std::size_t>(field)].name),
                                         9, false);
                for (int k = 0; k < ModeSetCount; ++k) {
                    const auto ki = static_cast<std::size_t>(k);
                    const bool workKnown = w.origins.known(AxisSelectors[ai], k);
                    const bool unitKnown = f_.unitCopyKnown[ai][ki];
                    const std::int16_t work = w.axes[ai][ki][field], unit = f_.unitCopy[ai][ki][field];
                    // A star marks a working value that differs from the unit's, and only when
                    // both are known; an unknown value prints as "-".
                    const bool differs = workKnown && unitKnown && work != unit;
                    row += padded((workKnown ? std::to_string(work) : "-") + (differs ? "*" : ""), Cell);
                    row += padded(unitKnown ? std::to_string(unit) : "-", Cell);
                    row += padded(f_.standardKnown[ai][ki] ? std::to_string(f_.standard[ai][ki][field]) : "-",
                                  Cell);
                }
                out_ << row << "\n";
            }
        }
        out_ << "\n";
        // Every common field prints "-" when the common block's origin is not known.
        const bool commonKnown = w.origins.known(Selector::C);
        for (const CommonFieldInfo &c : CommonFields)
            out_ << padded(std::string(c.name), 14, false)
                 << padded(commonKnown ? std::to_string(w.common[c.field]) : "-", Cell) << "\n";
        out_ << text_("ReportTableNote") << "\n\n" << text_("ReportOrigins") << ":\n";
        for (int a = 0; a < AxisCount; ++a) {
            out_ << "  " << AxisNames[static_cast<std::size_t>(a)] << ":";
            for (int k = 0; k < ModeSetCount; ++k)
                out_ << (k ? ", " : " ") << ModeSetNames[static_cast<std::size_t>(k)] << " "
                     << originWord(text_, w.origins.of(AxisSelectors[static_cast<std::size_t>(a)], k));
            out_ << "\n";
        }
        out_ << "  " << text_("ReportCommonBlock") << ": " << originWord(text_, w.origins.common) << "\n";
    }

    void hexFile(std::string_view key, const ParameterSet &set)
    {
        out_ << text_(key) << ":\n";
        const ParameterFileImage image = encodeParameterFile(set);
        const std::vector<std::uint8_t> bytes = imageBytes(image);
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            char hex[3];
            std::snprintf(hex, sizeof hex, "%02x", bytes[i]);
            // Two lowercase hex digits per byte, 32 bytes to a line; the last line ends after its
            // final byte however short it is, and an empty image prints only the heading.
            out_ << hex << ((i % 32 == 31 || i + 1 == bytes.size()) ? "\n" : "");
        }
    }

    void files()
    {
        section("ReportFilesSection");
        out_ << text_("ReportFilesNote") << "\n";
        hexFile("ReportWorkingFile", f_.work);
        // The second file holds the unit's own values, assembled by unitValues from the working
        // set and the unit copy.
        hexFile("ReportUnitFile", unitValues(f_.work, f_.unitCopy, f_.unitCopyKnown));
    }

    std::string answerWord(MsgButton b) const
    {
        switch (b) {
        case Yes:
            return text_("DialogMessageYes");
        case No:
            return text_("DialogMessageNo");
        case Cancel:
            return text_("DialogMessageCancel");
        case Retry:
            // Retry and Restore are worded with the texts of the write's finish and put-back
            // buttons.
            return text_("WriteFinishButton");
        case Restore:
            return text_("WritePutBackButton");
        case Ok:
            break;
        }
        // Ok, and any value the switch does not list, reads as the OK text.
        return text_("DialogMessageOk");
    }

    void messages()
    {
        section("ReportMessagesSection");
        if (f_.messages.empty())
            out_ << text_("ReportNone") << "\n";
        static constexpr const char *Icons[] = {"[i]", "[!]", "[x]", "[?]"};
        for (const ShownMessage &m : f_.messages) {
            // The icon's numeric value picks one of the four marks; an empty key shows as "-", and
            // the answer given follows the arrow.
            out_ << formatLocalTime(m.timeMs) << "  " << Icons[static_cast<int>(m.icon)] << "  "
                 << (m.key.empty() ? "-" : m.key) << "  -> " << answerWord(m.answer) << "\n";
            std::istringstream lines(m.text);
            // Each line of the message's text is indented four blanks under its heading line.
            for (std::string l; std::getline(lines, l);)
                out_ << "    " << l << "\n";
        }
    }

    void log()
    {
        section("ReportLogSection");
        // The note is given how many entries were kept and how many were dropped.
        out_ << fillIn(text_("ReportLogNote"),
                       {std::to_string(f_.exchanges.size()), std::to_string(f_.exchangesDropped)})
             << "\n";
        for (const ExchangeEntry &e : f_.exchanges)
            out_ << formatExchange(e) << "\n";
    }

    void backups()
    {
        section("ReportBackupsSection");
        if (!f_.backupFolder) {
            out_ << text_("ReportNoBackupFolder") << "\n";
            return;
        }
        line("ReportFolder", utf8FromPath(*f_.backupFolder));
        std::vector<std::filesystem::directory_entry> found;
        std::error_code ec;
        // An error opening or stepping through the folder ends the listing with what was found so
        // far; only regular files directly in the folder count.
        for (std::filesystem::directory_iterator it(*f_.backupFolder, ec), end; !ec && it != end;
             it.increment(ec))
            if (it->is_regular_file(ec))
                found.push_back(*it);
        // Sorted by file name, so the listing does not depend on the order the directory gives.
        std::sort(found.begin(), found.end(),
                  [](const auto &a, const auto &b) { return a.path().filename() < b.path().filename(); });
        if (found.empty())
            out_ << text_("ReportNone") << "\n";
        for (const auto &file : found) {
            std::error_code sizeError, timeError;
            const auto size = file.file_size(sizeError);
            const auto written = file.last_write_time(timeError);
            // A size that cannot be read shows as 0 B.
            out_ << "  " << utf8FromPath(file.path().filename()) << "  " << (sizeError ? 0 : size) << " B";
            if (!timeError) {
                // The file time is carried to the system clock and to milliseconds for
                // formatLocalTime, whose first 16 characters are kept; a time that cannot be read
                // is left out.
                const auto sys = std::chrono::file_clock::to_sys(written);
                out_ << "  "
                     << formatLocalTime(
                            std::chrono::duration_cast<std::chrono::milliseconds>(sys.time_since_epoch())
                                .count())
                            .substr(0, 16);
            }
            out_ << "\n";
        }
    }

    const SupportFacts &f_;
    const TextOf &text_;
    std::ostringstream out_;
};

} // namespace

ParameterSet unitValues(const ParameterSet &work, const AxisRecordTable &unitCopy, const RecordKnown &known)
{
    // Starts from a copy of the working set, so the common block holds the working values; only
    // its origin says whether they count as the unit's.
    ParameterSet unit = work;
    const Origin common = work.origins.common == Origin::Unit ? Origin::Unit : Origin::Unknown;
    unit.origins.forgetAll();
    unit.origins.common = common;
    // Axis records the unit copy holds replace the working ones and are marked Unit; the others
    // stay forgotten after forgetAll.
    for (std::size_t a = 0; a < AxisCount; ++a)
        for (std::size_t k = 0; k < ModeSetCount; ++k)
            if (known[a][k]) {
                unit.axes[a][k] = unitCopy[a][k];
                unit.origins.axes[a][k] = Origin::Unit;
            }
    return unit;
}

std::string withHomeAsTilde(std::string text, const std::string &home)
{
    // A home of "/" or "C:" would take every path apart: only a real folder is replaced.
    std::string trimmed = home;
    // Trailing slashes go, but one character always stays: "/home/user/" becomes "/home/user",
    // while "/" stays "/".
    while (trimmed.size() > 1 && (trimmed.back() == '/' || trimmed.back() == '\\'))
        trimmed.pop_back();
    // Fewer than three characters, as with "/", "C:" or "C:\" once trimmed, leave the text as it
    // is.
    if (trimmed.size() < 3)
        return text;
    std::string other = trimmed;
    std::replace(other.begin(), other.end(), '\\', '/');
    std::string back = trimmed;
    std::replace(back.begin(), back.end(), '/', '\\');
    for (const std::string &h : {trimmed, other, back}) {
        for (std::size_t at = text.find(h); at != std::string::npos; at = text.find(h, at + 1))
            text.replace(at, h.size(), "~");
    }
    return text;
}

std::string buildSupportReport(const SupportFacts &facts, const TextOf &text)
{
    return withHomeAsTilde(Report(facts, text).build(), facts.home);
}

} // namespace vireo
