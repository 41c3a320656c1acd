// Writes the seed corpus of every fuzz target from the project's own writers and the
// simulated unit: parameter files from the file writer, firmware images from the packer,
// unit answers from the simulator, recorded while the real link code runs against it.
//
// Usage: fuzz_make_seeds <corpus directory> <assets directory>
// Each target's seeds go to <corpus directory>/<target>/; existing files of the same name are
// replaced, others are left alone (regression inputs live beside the seeds).
#include "FuzzFirmware.h"
#include "FuzzSupport.h"
#include "SimulatedPort.h"
#include "UnitSimulator.h"
#include "editing/ValueEntry.h"
#include "files/ParameterFile.h"
#include "files/Preset.h"
#include "firmware/FirmwarePacker.h"
#include "firmware/FirmwareTransfer.h"
#include "link/Discovery.h"
#include "link/Identification.h"
#include "link/LiveStatus.h"
#include "params/BlockTransfer.h"
#include "seams/ConversionError.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

using namespace vireo;
using vireo::fuzz::appendPiece;
namespace fs = std::filesystem;

namespace
{

using Bytes = std::vector<std::uint8_t>;

// Set once in main from the arguments before any seed function runs; writeSeed and readAsset both
// resolve their paths against them.
fs::path corpusRoot;
fs::path assetsDir;

// Creates the target's folder on demand and truncates a file of the same name, so a rerun replaces
// seeds but leaves other files in the folder. A failed write throws, and main turns that into exit
// status 1.
void writeSeed(const std::string &target, const std::string &name, const Bytes &bytes)
{
    const fs::path dir = corpusRoot / target;
    fs::create_directories(dir);
    std::ofstream out(dir / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + (dir / name).string());
}

// Reads the whole asset as raw bytes. A missing asset throws rather than yielding an empty seed.
Bytes readAsset(const std::string &name)
{
    std::ifstream in(assetsDir / name, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + (assetsDir / name).string());
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Bytes bytesOf(std::string_view text)
{
    return Bytes(text.begin(), text.end());
}

// Turns a firmware string into its position in FuzzVersions, the number the seeds pack into their
// header bytes. A version not in the list throws, so no seed is written with an index outside the
// list.
std::uint8_t versionIndex(std::string_view version)
{
    for (std::size_t i = 0; i < vireo::fuzz::FuzzVersions.size(); ++i)
        if (vireo::fuzz::FuzzVersions[i] == version)
            return static_cast<std::uint8_t>(i);
    throw std::invalid_argument("no fuzz version " + std::string(version));
}

// A port whose far end is a simulated unit; every answer is also appended to a script as
// the piece the fuzz port will hand out for that write.
class RecordingPort : public SerialPort
{
public:
    // Holds the script by reference: the caller owns it and must keep it alive while the port is
    // written to.
    RecordingPort(UnitSimulator &unit, Bytes &script) : unit_(unit), script_(script) {}

    // Keeps the baud so onWrite can report the rate each write went out at.
    bool open(const std::string &, std::uint32_t baud) override
    {
        open_ = true;
        baud_ = baud;
        return true;
    }
    // Closing drops any answer bytes not yet read.
    void close() override
    {
        open_ = false;
        pending_.clear();
    }
    bool isOpen() const override { return open_; }
    // Order per write: onWrite sees the bytes first, then the simulator answers. The answer is
    // appended to the script as one piece and queued for readSome. Every write adds exactly one
    // piece, even when the answer is empty.
    bool write(const std::uint8_t *data, std::size_t size) override
    {
        const std::string written(reinterpret_cast<const char *>(data), size);
        if (onWrite)
            onWrite(written, baud_);
        const std::string reply = unit_.answer(written);
        appendPiece(script_, reply);
        pending_ += reply;
        return true;
    }
    // Hands out queued answer bytes up to max and never waits: the timeout is ignored, so an empty
    // queue returns 0 at once.
    std::size_t readSome(std::uint8_t *dst, std::size_t max, std::uint32_t) override
    {
        const std::size_t n = std::min(max, pending_.size());
        std::copy_n(pending_.begin(), n, dst);
        pending_.erase(0, n);
        return n;
    }
    void discardInput() override { pending_.clear(); }

    // Optional hook; unitSimulatorSeeds uses it to record the written bytes themselves rather than
    // the answers.
    std::function<void(const std::string &, std::uint32_t)> onWrite;

private:
    UnitSimulator &unit_;
    Bytes &script_;
    bool open_ = false;
    std::uint32_t baud_ = 0;
    std::string pending_;
};

UnitConfig unitConfig(UnitKind kind, std::optional<std::string> firmware)
{
    UnitConfig c;
    c.kind = kind;
    c.firmware = std::move(firmware);
    return c;
}

// v rises by one per record, so no two records are alike: the first gets P 103 and W5 3, the next
// P 104 and W5 4. The common words cycle 0, 1, 2 before RudNeutral is set to 760.
ParameterSet sampleSet()
{
    ParameterSet s;
    std::int16_t v = 3;
    for (auto &axis : s.axes)
        for (auto &rec : axis) {
            rec.P() = 100 + v;
            rec.I() = 80;
            rec.D() = 20;
            rec.FF() = 10;
            rec.HLD() = 5;
            rec.W5() = v;
            rec.CTL() = 500;
            rec.ACG() = 160;
            rec.ACR() = 60;
            ++v;
        }
    for (std::size_t f = 0; f < CommonFieldCount; ++f)
        s.common.words[f] = static_cast<std::int16_t>(f % 3);
    s.common.RudNeutral() = 760;
    return s;
}

// --- Language lines -------------------------------------------------------------------------

Bytes utf16le(std::u16string_view text)
{
    // Two bytes per code unit, low byte first: u'A' (0x0041) gives 0x41 then 0x00.
    Bytes out;
    for (char16_t c : text) {
        out.push_back(static_cast<std::uint8_t>(c & 0xFF));
        out.push_back(static_cast<std::uint8_t>(c >> 8));
    }
    return out;
}

// Each char becomes one UTF-16 code unit of the same value.
std::u16string widen(std::string_view ascii)
{
    return std::u16string(ascii.begin(), ascii.end());
}

void languageSeeds()
{
    const Bytes file = readAsset("lang/en/language.dat");
    const std::string text(file.begin(), file.end());
    // A few small pieces of the shipped English table, each a run of whole lines.
    std::vector<std::string> lines;
    // Splits into lines that keep their "\r\n". A last line without one runs to the end of the
    // text, and p then jumps to the end to stop the loop.
    for (std::size_t p = 0; p < text.size();) {
        const std::size_t end = text.find("\r\n", p);
        lines.push_back(text.substr(p, end == std::string::npos ? std::string::npos : end - p + 2));
        p = end == std::string::npos ? text.size() : end + 2;
    }
    // wanted is tested before the size, so a counting predicate sees every line. A line is added
    // only while the chunk is under 600 bytes, so the last line added can take the chunk past 600.
    auto pick = [&](const std::string &name, auto wanted) {
        std::string chunk;
        for (const auto &line : lines)
            if (wanted(line) && chunk.size() < 600)
                chunk += line;
        writeSeed("language_fields", name, utf16le(widen(chunk)));
    };
    std::size_t n = 0;
    // n grows on every line, whatever the size test says, so exactly the first twelve lines are
    // candidates.
    pick("en_head", [&](const std::string &) { return n++ < 12; });
    pick("en_quoted", [](const std::string &l) { return l.find('"') != std::string::npos; });
    pick("en_multiline", [](const std::string &l) { return l.find('#') != std::string::npos; });
    pick("en_fonts", [](const std::string &l) { return std::count(l.begin(), l.end(), ',') >= 4; });
    // A Japanese record as it stands after decoding, a record with tabs and blanks, and one
    // whose font size is no number.
    writeSeed("language_fields", "ja_font",
              utf16le(u"ConnectButton,\u63a5\u7d9a,\uff2d\uff33 \uff30\u30b4\u30b7\u30c3\u30af,9,128\r\n"));
    writeSeed("language_fields", "blanks_tabs",
              utf16le(u"Key1\t, a b ,\"q\"\"uote\",,\r\n\r\nKey2,x#y#,Arial,+9 ,0"));
    writeSeed("language_fields", "bad_size", utf16le(u"Key3,text,Arial,nine,0\rKey4,\"open"));
}

// --- Link targets ---------------------------------------------------------------------------

void serialLinkSeeds()
{
    // The script mixes control bytes with answer pieces; each answer comes from a simulator that
    // has seen the commands before it.
    UnitSimulator unit(unitConfig(UnitKind::Kind2, " 0.5.0"));
    Bytes s;
    auto answer = [&](std::string_view line) { appendPiece(s, unit.answer(line)); };
    s.insert(s.end(), {0, 80, 0}); // exchange, 80 bytes: an axis record and "OK"
    answer("RROM A 0\r\n");
    s.insert(s.end(), {2, 11});
    s.push_back(1);
    answer("PING\r\n");
    s.push_back(3);
    answer("RESET\r\n");
    s.push_back(4);
    answer("PIROU\r\n");
    s.push_back(5);
    appendPiece(s, std::string_view("00FF\r"));
    s.push_back(6);
    s.push_back(7);
    writeSeed("serial_link", "commands", s);

    // A reply longer than the reply buffer, read field by field past its end.
    Bytes l = {0, 0xB8, 0x0B}; // 3000 bytes asked
    std::string longReply;
    // Grows in five-character fields until it reaches 2400 characters: 480 fields, 2400 bytes
    // exactly.
    while (longReply.size() < 2400)
        longReply += "7FFF ";
    appendPiece(l, longReply);
    l.insert(l.end(), {0x82, 0xD0}); // 200 + 208 fields
    writeSeed("serial_link", "long_reply", l);
}

void identificationSeeds()
{
    struct Case {
        const char *name;
        UnitKind kind;
        std::optional<std::string> firmware;
        std::uint8_t baudBit; // 0: 250000, 1: 230400
    };
    const Case cases[] = {
        {"kind2_050", UnitKind::Kind2, " 0.5.0", 0},
        {"kind2_loader", UnitKind::Kind2, std::nullopt, 0},
        {"kind1_205", UnitKind::Kind1, " 2.0.5", 1},
        {"kind1_loader", UnitKind::Kind1, std::nullopt, 0},
    };
    for (const Case &c : cases) {
        for (std::uint8_t mode = 0; mode < 3; ++mode) {
            // A fresh simulator for each mode, so no state from one recording carries into the
            // next.
            UnitSimulator unit(unitConfig(c.kind, c.firmware));
            // Header byte is baudBit | mode << 1; kind1_205 in mode 2 gives 1 | 4 = 5.
            Bytes s = {static_cast<std::uint8_t>(c.baudBit | (mode << 1))};
            // Mode 0 stores the simulator's raw answers to UPVER and VER without the link code.
            // Modes 1 and 2 record what the real identification code sends and gets back.
            if (mode == 0) {
                appendPiece(s, unit.answer("UPVER\r\n"));
                appendPiece(s, unit.answer("VER\r\n"));
            } else {
                RecordingPort port(unit, s);
                SerialLink link(port);
                link.baudRate = c.baudBit ? 230400 : 250000;
                if (mode == 1) {
                    (void)link.openPort();
                    identifyUnit(link);
                } else {
                    // A lister offering two ports; findUnitPort probes with identifyUnit on the
                    // same recording link.
                    struct Listed : PortLister {
                        std::vector<PortInfo> presentPorts() override
                        {
                            return {{"/dev/ttyS0", "ACPI\\PNP0501\\0"},
                                    {"/dev/ttyUSB0", "FTDIBUS\\VID_0403+PID_6001+A1\\0000"}};
                        }
                    } ports;
                    findUnitPort(link, ports, [&] { return identifyUnit(link).has_value(); });
                }
            }
            writeSeed("identification", std::string(c.name) + "_mode" + std::to_string(mode), s);
        }
    }
}

void liveStatusSeeds()
{
    struct Case {
        const char *name;
        UnitKind kind;
        const char *firmware;
        int axisMode;
    };
    const Case cases[] = {
        {"kind2_050", UnitKind::Kind2, " 0.5.0", 1},
        {"kind2_025", UnitKind::Kind2, " 0.2.5", 0},
        {"kind1_105", UnitKind::Kind1, " 1.0.5", 0},
    };
    for (const Case &c : cases) {
        UnitConfig cfg = unitConfig(c.kind, c.firmware);
        cfg.animate = true;
        UnitSimulator unit(cfg);
        const auto kindBit = static_cast<std::uint8_t>(c.kind == UnitKind::Kind2 ? 1 : 0);
        // Header byte is kindBit | axisMode << 1 | versionIndex << 3, and the second byte asks for
        // two ticks, matching the two polls below.
        Bytes s = {static_cast<std::uint8_t>(kindBit | (c.axisMode << 1) | (versionIndex(c.firmware) << 3)),
                   1}; // two ticks
        RecordingPort port(unit, s);
        SerialLink link(port);
        (void)link.openPort();
        LiveStatus status;
        pollLiveStatus(link, status, c.kind, c.firmware);
        pollLiveStatus(link, status, c.kind, c.firmware);
        writeSeed("live_status", c.name, s);
    }
}

void blockTransferSeeds()
{
    struct Case {
        const char *name;
        UnitKind kind;
        const char *firmware;
    };
    const Case cases[] = {
        {"kind2_050", UnitKind::Kind2, " 0.5.0"},
        {"kind2_039", UnitKind::Kind2, " 0.3.9"},
        {"kind1_200", UnitKind::Kind1, " 2.0.0"},
    };
    // A selector's position in this array is the number packed into each op byte.
    constexpr std::array<Selector, 7> selectors = {Selector::A, Selector::E, Selector::R, Selector::C,
                                                   Selector::Z, Selector::G, Selector::J};
    for (const Case &c : cases) {
        UnitSimulator unit(unitConfig(c.kind, c.firmware));
        const UnitProfile profile{c.kind, c.firmware};
        Bytes s = {
            static_cast<std::uint8_t>((c.kind == UnitKind::Kind2 ? 1 : 0) | (versionIndex(c.firmware) << 1)),
            0};
        RecordingPort port(unit, s);
        SerialLink link(port);
        (void)link.openPort();
        ParameterSet work = sampleSet();
        // Defaults land in def and scratchKnown only to satisfy the calls; their contents are not
        // used afterwards.
        AxisRecordTable def{};
        int count = 0;
        auto op = [&](int kindOfOp, std::size_t selector, int k) {
            // Op byte is kindOfOp + 3 * selector + 21 * k: op(0, 2, 2) gives 0 + 6 + 42 = 48, and
            // op(2, 4, 0) gives 14.
            s.push_back(static_cast<std::uint8_t>(kindOfOp + 3 * static_cast<int>(selector) + 21 * k));
            ++count;
            const Selector group = selectors[selector];
            if (kindOfOp == 0)
                (void)readGroup(link, profile, group, k, work);
            else if (kindOfOp == 1) {
                RecordKnown scratchKnown{};
                (void)readDefaults(link, group, k, def, scratchKnown);
            } else
                (void)writeGroup(link, profile, group, k, work);
        };
        op(2, 0, 1); // WROM A 1
        op(0, 0, 1); // RROM A 1
        op(0, 2, 2); // RROM R 2
        op(2, 3, 0); // WROM C
        op(0, 3, 0); // RROM C
        op(1, 1, 0); // RDEF E 0
        op(2, 4, 0); // WROM Z
        // The count of ops is patched into the second header byte after the seven ops. The answers
        // of readAllDefaults below are still appended to the script but are not counted there.
        s[1] = static_cast<std::uint8_t>(count);
        RecordKnown scratchKnown{};
        readAllDefaults(link, profile, work, def, scratchKnown);
        writeSeed("block_transfer", c.name, s);
    }
}

void extraPortSeeds()
{
    Bytes s = {0x03, 0x04, 0x01, 0x60, 0x03};
    appendPiece(s, std::string_view("A50285BI"));
    // The spec holds an empty entry between ";;" and a last entry with no "=".
    const std::string spec = "/dev/pts/3=" + SimulatedBus::ftdiBusId("SIM0001") +
                             ";;/dev/pts/4=" + SimulatedBus::ftdiBusId("SIM0002", "6015") + ";/dev/ttyS0";
    s.insert(s.end(), spec.begin(), spec.end());
    writeSeed("extra_ports", "sim_ports", s);
    Bytes other = {0x6B, 0x1D, 0x02, 0x01, 0x01, 0};
    const std::string plain = "COM3=USB\\VID_1D6B&PID_0102\\5&1\\0000";
    other.insert(other.end(), plain.begin(), plain.end());
    writeSeed("extra_ports", "other_usb", other);
}

void valueEntrySeeds()
{
    struct Case {
        const char *name;
        std::int32_t limit;
        std::int16_t fallback;
        std::string text;
    };
    const Case cases[] = {
        {"within_limit", 5000, 100, entryText(250)}, {"over_limit", 5000, 100, entryText(5001)},
        {"wraps_16_bits", 32767, 7, "70000"},        {"signed", 60, 0, "+0020"},
        {"negative", 20, 5, entryText(-1)},          {"empty", 1000, 12, ""},
        {"past_32_bits", 32767, 1, "2147483648"},
    };
    for (const Case &c : cases) {
        // Layout: the limit in four bytes low first, the fallback in two bytes low first, then the
        // text without a terminator. Limit 5000 (0x1388) gives 88 13 00 00, and fallback 100 gives
        // 64 00.
        Bytes s;
        for (int i = 0; i < 4; ++i)
            s.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(c.limit) >> (8 * i)));
        s.push_back(static_cast<std::uint8_t>(static_cast<std::uint16_t>(c.fallback) & 0xFF));
        s.push_back(static_cast<std::uint8_t>(static_cast<std::uint16_t>(c.fallback) >> 8));
        s.insert(s.end(), c.text.begin(), c.text.end());
        writeSeed("value_entry", c.name, s);
    }
}

// --- Files ----------------------------------------------------------------------------------

// A parameter image of an older layout: the current writer's words cut to the layout's length,
// the format word set and the checksum summed again.
Bytes olderLayout(std::uint16_t format, std::size_t words)
{
    // For words = 81 it keeps words 0..80, puts the format in word 0, and stores the sum of words
    // 1..79 in word 80. words must be at least 2 and no more than the current image's length.
    const ParameterFileImage current = encodeParameterFile(sampleSet());
    std::vector<std::uint16_t> w(current.begin(), current.begin() + static_cast<std::ptrdiff_t>(words));
    w[0] = format;
    w[words - 1] = wordSum(std::span(w).subspan(1, words - 2));
    return imageBytes(w);
}

void parameterFileSeeds()
{
    const ParameterFileImage current = encodeParameterFile(sampleSet());
    writeSeed("parameter_file", "format3_written", imageBytes(current));
    writeSeed("parameter_file", "format2_81_words", olderLayout(2, 81));
    writeSeed("parameter_file", "format1_74_words", olderLayout(1, 74));
    writeSeed("parameter_file", "formatffff_72_words", olderLayout(0xFFFF, 72));
    // Headerless: six records of nine words, common fields 0..3, and the sum of words 0..57.
    std::vector<std::uint16_t> headerless(59);
    const ParameterSet set = sampleSet();
    // Records go mode by mode: all axes of k 0 first, then all axes of k 1, nine words each.
    for (int k = 0; k < 2; ++k)
        for (int a = 0; a < AxisCount; ++a)
            for (int f = 0; f < 9; ++f)
                headerless[static_cast<std::size_t>((k * AxisCount + a) * 9 + f)] =
                    static_cast<std::uint16_t>(set.axes[a][k].words[f]);
    for (int f = 0; f < 4; ++f)
        headerless[static_cast<std::size_t>(54 + f)] = static_cast<std::uint16_t>(set.common.words[f]);
    headerless[58] = wordSum(std::span(headerless).first(58));
    writeSeed("parameter_file", "headerless_59_words", imageBytes(headerless));
    writeSeed("parameter_file", "shipped_preset", readAsset("kalm07.gdt"));
}

void presetSeeds()
{
    for (int p = 0; p < PresetCount; ++p) {
        const Bytes tpd = readAsset(std::string(PresetFiles[static_cast<std::size_t>(p)].tpd));
        const Bytes gdt = readAsset(std::string(PresetFiles[static_cast<std::size_t>(p)].gdt));
        for (std::string_view fw : {" 0.5.0", " 0.3.9"}) {
            // Header: the preset number plus PresetCount times the version index, then the tpd
            // length in one byte, then the tpd and gdt bytes back to back.
            Bytes s = {static_cast<std::uint8_t>(p + PresetCount * versionIndex(fw)),
                       static_cast<std::uint8_t>(tpd.size())};
            s.insert(s.end(), tpd.begin(), tpd.end());
            s.insert(s.end(), gdt.begin(), gdt.end());
            writeSeed("preset_file", "preset" + std::to_string(p) + (fw == " 0.5.0" ? "_050" : "_039"), s);
        }
    }
    // A format-2 parameter half with its common fields.
    const Bytes tpd = imageBytes(encodePresetBlockFile(0, sampleSet()));
    // The same header with preset 0 under " 0.2.5"; the gdt part is the 81-word format-2 image.
    Bytes s = {static_cast<std::uint8_t>(PresetCount * versionIndex(" 0.2.5")),
               static_cast<std::uint8_t>(tpd.size())};
    s.insert(s.end(), tpd.begin(), tpd.end());
    const Bytes gdt = olderLayout(2, 81);
    s.insert(s.end(), gdt.begin(), gdt.end());
    writeSeed("preset_file", "format2_gdt", s);
}

// --- Firmware -------------------------------------------------------------------------------

void firmwareSeeds()
{
    FirmwarePackage sparse;
    sparse.kind = UnitKind::Kind1;
    sparse.version = " 2.0.5";
    sparse.payload = {0x02, 0x00, 0x80};
    // Only block 0 and the last block are flagged as sent.
    sparse.flags = FirmwarePackage::onlyBlocksSent({0, LastFirmwareBlock});
    writeSeed("firmware_file", "kind1_two_blocks", serializeFirmwareFile(*packFirmware(sparse)));

    // The tail of a fully flagged image: the last two blocks and every flag.
    FirmwarePackage full;
    full.kind = UnitKind::Kind2;
    const Bytes bytes = serializeFirmwareFile(*packFirmware(full));
    // Length from the format's constants: one byte per block of flags plus two whole blocks.
    const std::size_t tail = FirmwareBlockCount + 2 * FirmwareBlockSize;
    writeSeed("firmware_file", "kind2_tail",
              Bytes(bytes.end() - static_cast<std::ptrdiff_t>(tail), bytes.end()));

    int listNumber = 0;
    // Block lists go in as raw text, named list0 to list4 in this order.
    for (const auto &list : {"all", "none", "0-99,1503", "7", "1500-1503,0,1-2"})
        writeSeed("firmware_block_list", "list" + std::to_string(listNumber++), bytesOf(list));

    struct Case {
        const char *name;
        UnitKind kind;
        std::uint8_t setup;
    };
    const Case cases[] = {
        {"kind2_250000", UnitKind::Kind2, 1},
        {"kind1_250000", UnitKind::Kind1, 0},
        {"kind2_230400", UnitKind::Kind2, 3},
        {"kind1_wrong_file", UnitKind::Kind1, 4},
    };
    for (const Case &c : cases) {
        // a and b choose the image through transferImage and follow the setup byte in the script
        // header.
        const std::uint8_t a = 0, b = 17;
        // Setup bit 4 swaps the file's kind, so kind1_wrong_file sends a Kind2 image to a Kind1
        // unit.
        const UnitKind fileKind =
            c.setup & 4 ? (c.kind == UnitKind::Kind1 ? UnitKind::Kind2 : UnitKind::Kind1) : c.kind;
        const auto file = vireo::fuzz::transferImage(fileKind, a, b);
        UnitSimulator unit(unitConfig(c.kind, c.kind == UnitKind::Kind1 ? " 2.0.5" : " 0.5.0"));
        Bytes s = {c.setup, a, b};
        RecordingPort port(unit, s);
        SerialLink link(port);
        // Setup bit 2 selects 230400, so only kind2_230400 (setup 3) runs at that rate.
        link.baudRate = c.setup & 2 ? 230400 : 250000;
        (void)link.openPort();
        const UpdateOutcome outcome = transferFirmware(link, c.kind, *file, {});
        // A matching file must complete and a mismatched one must not. Anything else throws and
        // ends the run with status 1, so no seed is written from a transfer that went another way.
        if ((outcome == UpdateOutcome::Complete) != (fileKind == c.kind))
            throw std::runtime_error(std::string("unexpected transfer outcome for ") + c.name);
        writeSeed("firmware_transfer", c.name, s);
    }
}

// --- Files through the file system, images, the language file as bytes ---------------------

Bytes prefixed(std::initializer_list<std::uint8_t> head, const Bytes &rest)
{
    Bytes out(head);
    out.insert(out.end(), rest.begin(), rest.end());
    return out;
}

void fileReadingSeeds()
{
    const Bytes current = imageBytes(encodeParameterFile(sampleSet()));
    // The leading byte is 0 on parameter seeds, 1 on the preset seed and 2 on firmware seeds.
    writeSeed("file_reading", "parameter_format3", prefixed({0}, current));
    writeSeed("file_reading", "parameter_format2", prefixed({0}, olderLayout(2, 81)));
    writeSeed("file_reading", "parameter_empty", {0});
    Bytes damaged = current;
    // Flips the low bit of the final byte, the last byte of the image's closing word.
    damaged.back() ^= 0x01;
    writeSeed("file_reading", "parameter_bad_checksum", prefixed({0}, damaged));

    const Bytes tpd = readAsset("kalm07.tpd");
    // Same packing as presetSeeds, with 2 in the place of the preset number, under " 0.5.0".
    Bytes preset = {1, static_cast<std::uint8_t>(2 + PresetCount * versionIndex(" 0.5.0")),
                    static_cast<std::uint8_t>(tpd.size())};
    preset.insert(preset.end(), tpd.begin(), tpd.end());
    const Bytes gdt = readAsset("kalm07.gdt");
    preset.insert(preset.end(), gdt.begin(), gdt.end());
    writeSeed("file_reading", "preset_kalm07_050", preset);

    FirmwarePackage package;
    package.kind = UnitKind::Kind2;
    const Bytes firmware = serializeFirmwareFile(*packFirmware(package));
    const std::size_t tail = FirmwareBlockCount + 2 * FirmwareBlockSize;
    writeSeed("file_reading", "firmware_tail",
              prefixed({2}, Bytes(firmware.end() - static_cast<std::ptrdiff_t>(tail), firmware.end())));
    writeSeed("file_reading", "firmware_short", prefixed({2}, bytesOf("not a firmware file")));
}

void imageSeeds()
{
    for (const char *name : {"led_off.png", "led_red_on.png", "led_green_on.png"})
        writeSeed("png_image", std::string(name).substr(0, std::string(name).size() - 4), readAsset(name));
    const Bytes lamp = readAsset("led_off.png");
    // Keeps only the first 100 bytes; the asset must be at least that long.
    writeSeed("png_image", "led_off_truncated", Bytes(lamp.begin(), lamp.begin() + 100));
}

void languageFileSeeds()
{
    // The first lines of both shipped tables, as the bytes the program reads.
    for (const auto &[name, asset] :
         {std::pair{"ja_head", "language.dat"}, std::pair{"en_head", "lang/en/language.dat"}}) {
        const Bytes file = readAsset(asset);
        const std::string text(file.begin(), file.end());
        std::size_t end = 0;
        // Stops after 40 lines or at the end of the file; end lands just past the last "\r\n"
        // found.
        for (int line = 0; line < 40 && end < text.size(); ++line) {
            const std::size_t at = text.find("\r\n", end);
            end = at == std::string::npos ? text.size() : at + 2;
        }
        writeSeed("language_file", name,
                  Bytes(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(end)));
    }
    writeSeed("language_file", "bad_font_size", bytesOf("ConnectButton,CONNECT,Arial,nine,0\r\n"));
    // A lead byte of a two-byte character with nothing after it, in the middle and at the end.
    writeSeed("language_file", "broken_lead_byte", bytesOf("KALMKind1,\x82,\x82\x9F\r\nKALMKind2,\x81"));
    writeSeed("language_file", "combo_items",
              bytesOf("GASINHChComboBox,INH,Arial,9,0\r\nGASGearChComboBox,GEAR\r\n"
                      "CPSLabel3,one#two#three,Arial,9,0\r\n"));
}

// Op scripts for flow_faults (see the target for the format). Every one of them must pass;
// inputs that show a fault still open go to fuzz/pending/flow_faults/ instead.
void flowFaultSeeds()
{
    enum : std::uint8_t {
        Fault,
        PowerBack,
        Read,
        Write,
        Set,
        EditAxis,
        EditPirouette,
        FactoryReset,
        PresetReset
    };
    enum : std::uint8_t { Silence, Ignore, Short, Garbage, WrongAck, Late, Disconnect, Unplug };
    // Indices into the target's list of fault targets.
    enum : std::uint8_t { AnyRead = 1, RromA0 = 3, RromE1 = 5, WromE2 = 10, WromC1 = 13, ResetCmd = 17 };
    // Each seed is a byte script built from the enum values above, which number the ops and fault
    // kinds by their position.
    const std::vector<std::pair<const char *, Bytes>> seeds = {
        {"kind2_050_edit_write_read", {0, EditAxis, 1, 0, 100, 0, Write, Read, 1}},
        {"kind2_038_pirouette_set", {1, EditPirouette, 40, Set}},
        {"kind1_205_factory_reset_write", {2, FactoryReset, Write}},
        {"kind1_104_preset_reset_write", {3, PresetReset, 9, Write}},
        {"write_stopped_then_power_back",
         {0, EditAxis, 0, 1, 50, 0, Fault, WromE2, 1, Silence, 0, 0, Write, PowerBack, Write}},
        {"garbled_reads_then_clean_read", {0, Fault, RromE1, 0, Garbage, 0, 0, Read, 0, PowerBack, Read, 0}},
        {"reset_reply_lost", {0, Fault, ResetCmd, 1, Silence, 0, 0, FactoryReset, PowerBack, Write}},
        {"preset_reset_unplugged", {0, Fault, WromC1, 1, Unplug, 0, 0, PresetReset, 5, PowerBack, Read, 0}},
        {"late_read_reply", {0, Fault, RromA0, 1, Late, 0x70, 0x17, Read, 0, PowerBack, Read, 0}},
        {"unit_dies_during_read",
         {0, Fault, AnyRead, 3, Disconnect, 0, 0, Read, 0, PowerBack, Read, 0, Write}},
        {"first_read_is_a_flow", {4, Read, 0, Write}},
    };
    for (const auto &[name, bytes] : seeds)
        writeSeed("flow_faults", name, bytes);
}

// --- Simulator ------------------------------------------------------------------------------

void faultRuleSeeds()
{
    // Each rule is written as the text FaultRule::text() gives, one seed per rule, named rule0 to
    // rule9.
    const FaultRule rules[] = {
        {"", 3, FaultAction::Silence, -1},        {"PING", 0, FaultAction::Late, 300},
        {"BLKNUM", 2, FaultAction::WrongAck, -1}, {"GINFO E", 0, FaultAction::Garbage, -1},
        {"", 0, FaultAction::Late, 20},           {"RROM C", 1, FaultAction::Short, 7},
        {"VER", 0, FaultAction::Ignore, -1},      {"UPDATE", 0, FaultAction::Disconnect, -1},
        {"WROM", 2, FaultAction::Unplug, -1},     {"", 0, FaultAction::Garbage, 12},
    };
    int i = 0;
    for (const FaultRule &rule : rules)
        writeSeed("fault_rule", "rule" + std::to_string(i++), bytesOf(rule.text()));
}

void simStateSeeds()
{
    // The memory of a freshly built simulator, once with firmware and once as a loader without it.
    writeSeed("sim_state", "kind2_050",
              bytesOf(formatMemory(UnitSimulator(unitConfig(UnitKind::Kind2, " 0.5.0")).memory())));
    writeSeed("sim_state", "kind1_loader",
              bytesOf(formatMemory(UnitSimulator(unitConfig(UnitKind::Kind1, std::nullopt)).memory())));
}

// Sessions of the real link code against a unit, replayed byte for byte into a fresh unit of
// the same configuration: each write becomes one receive at its rate, then a 20 ms wait.
void unitSimulatorSeeds()
{
    struct Case {
        const char *name;
        std::uint8_t config;
        UnitKind kind;
        std::optional<std::string> firmware;
        bool update;
    };
    const Case cases[] = {
        {"kind2_session", 0x01 | (1 << 1), UnitKind::Kind2, " 0.5.0", false},
        {"kind1_session_timed", 0x00 | (6 << 1) | 0x10, UnitKind::Kind1, " 2.0.5", false},
        {"kind2_update", 0x01 | (1 << 1), UnitKind::Kind2, " 0.5.0", true},
        {"kind1_loader_update", 0x00, UnitKind::Kind1, std::nullopt, true},
    };
    for (const Case &c : cases) {
        UnitSimulator unit(unitConfig(c.kind, c.firmware));
        Bytes replies; // not used: the fuzzed unit answers by itself
        Bytes s = {c.config};
        RecordingPort port(unit, replies);
        // Runs before the simulator answers. Each write adds a rate byte, the written piece, then
        // a wait byte 0x04 | rate and the count 5.
        port.onWrite = [&](const std::string &written, std::uint32_t baud) {
            const std::uint8_t rate = baud == 230400 ? 1 : 0;
            s.push_back(rate); // receive at that rate
            appendPiece(s, written);
            s.push_back(static_cast<std::uint8_t>(0x04 | rate)); // wait 5 * 4 ms
            s.push_back(5);
        };
        SerialLink link(port);
        // 230400 only for a Kind1 unit with firmware; the Kind1 loader and Kind2 run at 250000.
        link.baudRate = c.kind == UnitKind::Kind1 && c.firmware ? 230400 : 250000;
        (void)link.openPort();
        if (c.update) {
            const auto file = vireo::fuzz::transferImage(c.kind, 3, 9);
            transferFirmware(link, c.kind, *file, {});
        } else {
            // Falls back to a default Identification if the unit was not identified, so the
            // session still runs.
            const Identification id = identifyUnit(link).value_or(Identification{});
            const UnitProfile profile{id.kind, id.firmwareVersion};
            ParameterSet work = sampleSet();
            (void)readGroup(link, profile, Selector::A, 0, work);
            (void)readGroup(link, profile, Selector::C, 0, work);
            (void)writeGroup(link, profile, Selector::R, 1, work);
            LiveStatus status;
            pollLiveStatus(link, status, id.kind, id.firmwareVersion);
            (void)link.exchange("RESET\r\n", 4, 5000);
        }
        writeSeed("unit_simulator", c.name, s);
    }
}

} // namespace

int main(int argc, char **argv)
{
    // Exits with status 2 on a wrong argument count, 1 on any exception, and 0 when every target
    // was written.
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <corpus directory> <assets directory>\n", argv[0]);
        return 2;
    }
    corpusRoot = argv[1];
    assetsDir = argv[2];
    // Targets are written in this fixed order; the first exception stops the rest, and seeds
    // already written stay on disk.
    try {
        languageSeeds();
        serialLinkSeeds();
        identificationSeeds();
        liveStatusSeeds();
        blockTransferSeeds();
        extraPortSeeds();
        valueEntrySeeds();
        parameterFileSeeds();
        presetSeeds();
        firmwareSeeds();
        faultRuleSeeds();
        simStateSeeds();
        unitSimulatorSeeds();
        fileReadingSeeds();
        imageSeeds();
        languageFileSeeds();
        flowFaultSeeds();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
