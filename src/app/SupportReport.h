#pragma once
// A report for support: one plain-text file with what VIREO knows of itself, the ports, the
// unit, its values, the last messages, the exchange log and the backups. Both front ends
// gather the facts and write the same text (window: Help > Save a report for support...,
// vireo-cli report -o FILE).
//
// Plain text rather than an archive: the user can read every line before sending it, it goes
// into a mail or a forum post as it is, and it needs no tool to open. The parameter files in it
// are hexadecimal, which `xxd -r -p` turns back into .gdt files.
//
// Nothing of the machine beyond these facts goes in: the user's home folder is written "~"
// wherever it appears (backup folder, port names), and no user name, host name or other path
// is asked for.
#include "app/MessageHistory.h"
#include "link/ExchangeLog.h"
#include "link/Version.h"
#include "params/ParameterSet.h"
#include "params/SendCheck.h"
#include "seams/PortLister.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vireo
{

struct SupportFacts {
    std::string frontEnd;  // "vireo" or "vireo-cli"
    std::string system;    // the operating system's name and version
    std::string qtVersion; // of the Qt library in use
    std::string language;  // the language of the texts
    std::int64_t nowMs = 0;

    std::vector<PortInfo> ports;       // present now
    std::vector<PortTrial> portTrials; // what the link saw of them (ExchangeLog::portTrials)

    bool connected = false;
    std::string unitPort;
    std::uint32_t baud = 0;
    std::optional<unsigned> openPortLatencyMs; // the open port's latency timer, where kept
    UnitKind kind = UnitKind::Kind1;
    std::string firmware; // FirmwareVersion
    std::string loader;   // the loader's version (UPVER)

    ParameterSet work;
    AxisRecordTable unitCopy{};
    RecordKnown unitCopyKnown{};
    AxisRecordTable standard{};
    RecordKnown standardKnown{};

    std::vector<ShownMessage> messages;
    std::vector<ExchangeEntry> exchanges;
    std::size_t exchangesDropped = 0;

    std::optional<std::filesystem::path> backupFolder;
    std::string home; // written as "~"
};

// The unit's values as a parameter set: the unit copy's axis records where known, the common
// block where the working values hold the unit's own (origin Unit); the rest Unknown.
ParameterSet unitValues(const ParameterSet &work, const AxisRecordTable &unitCopy, const RecordKnown &known);

// The section headings, in order; a test finds each in the report.
inline constexpr std::array<std::string_view, 8> ReportSections = {
    "ReportProgramSection", "ReportPortsSection",    "ReportUnitSection", "ReportValuesSection",
    "ReportFilesSection",   "ReportMessagesSection", "ReportLogSection",  "ReportBackupsSection"};

std::string buildSupportReport(const SupportFacts &facts, const TextOf &text);

// Every occurrence of home (also with the other kind of slash) as "~".
std::string withHomeAsTilde(std::string text, const std::string &home);

} // namespace vireo
