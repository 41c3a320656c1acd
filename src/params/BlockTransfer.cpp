#include "params/BlockTransfer.h"

#include "link/UnitProtocol.h"

#include <algorithm>

namespace vireo
{

namespace
{

// Fields the firmware does not carry hold fixed values after every common block read.
void setUncarriedCommonFields(const UnitProfile &unit, CommonBlock &c)
{
    const UnitFeatures features = unitFeatures(unit.kind, unit.firmware);
    if (features.earlyKind1) {
        c.PirouUse() = 0;
        c.PirouDir() = 0;
        c.PirouGain() = 0;
        c.ERingOff() = 1;
    }
    if (unit.kind == UnitKind::Kind2 && !features.receiverKind)
        c.RxKind() = 0;
}

bool exchangeLine(SerialLink &link, const std::string &line, std::size_t replyLength)
{
    return link.exchange(line, replyLength, RecordTimeoutMs);
}

} // namespace

namespace
{

// The exchange of a read and the parse of its reply into a scratch record; the record's origin
// is Unknown unless both succeed, so a failed read never leaves values that pass for the unit's.
template <class Record>
bool readRecord(SerialLink &link, const std::string &line, int n, Record &fresh, Origin &origin,
                std::vector<std::int16_t> *words)
{
    origin = Origin::Unknown;
    if (!exchangeLine(link, line, recordReplyLength(n)))
        return false;
    parseValueList(link, n, fresh.words.data());
    if (words)
        words->assign(fresh.words.begin(), fresh.words.begin() + n);
    return true;
}

} // namespace

bool readGroup(SerialLink &link, const UnitProfile &unit, Selector group, ModeSet k, ParameterSet &work,
               std::vector<std::int16_t> *words)
{
    if (!groupInUnit(group, k, unit))
        return true;
    const int n = groupValueCount(group, unit);
    Origin &origin = work.origins.of(group, k);
    if (group == Selector::C) {
        setUncarriedCommonFields(unit, work.common);
        CommonBlock fresh{};
        if (!readRecord(link, readCommandLine(group, k), n, fresh, origin, words))
            return false;
        setUncarriedCommonFields(unit, fresh);
        work.common = commonFromUnit(unit.kind, fresh);
        origin = Origin::Unit;
        return true;
    }
    if (!isAxis(group))
        return false; // preset blocks are never read from the unit
    AxisRecord fresh{};
    if (!readRecord(link, readCommandLine(group, k), n, fresh, origin, words))
        return false;
    work.axis(group, k) = axisFromUnit(group, fresh);
    origin = Origin::Unit;
    return true;
}

bool readDefaults(SerialLink &link, Selector axis, ModeSet k, AxisRecordTable &def, RecordKnown &known)
{
    if (!isAxis(axis))
        return false;
    const auto a = static_cast<std::size_t>(axisIndex(axis));
    const auto m = static_cast<std::size_t>(k);
    known[a][m] = false;
    if (!exchangeLine(link, defaultsCommandLine(axis, k), recordReplyLength(AxisFieldCount)))
        return false;
    AxisRecord fresh{};
    parseValueList(link, AxisFieldCount, fresh.words.data());
    def[a][m] = axisFromUnit(axis, fresh);
    known[a][m] = true;
    return true;
}

std::vector<std::int16_t> wireWords(const UnitProfile &unit, Selector group, ModeSet k,
                                    const ParameterSet &values)
{
    if (!groupInUnit(group, k, unit))
        return {};
    const auto first = [n = groupValueCount(group, unit)](const auto &words) {
        return std::vector<std::int16_t>(words.begin(), words.begin() + n);
    };
    switch (group) {
    case Selector::C:
        return first(commonToUnit(unit.kind, values.common).words);
    case Selector::Z:
        return first(values.z.words);
    case Selector::G:
        return first(values.g.words);
    case Selector::J:
        return first(values.j.words);
    default:
        return first(axisToUnit(group, values.axis(group, k)).words);
    }
}

bool writeGroup(SerialLink &link, const UnitProfile &unit, Selector group, ModeSet k, ParameterSet &work)
{
    if (!groupInUnit(group, k, unit))
        return true;
    // A record with no trustworthy values is never sent, whoever asks.
    if (!work.origins.known(group, k))
        return false;
    const std::vector<std::int16_t> words = wireWords(unit, group, k, work);
    // The number sent: k for an axis, 1 for the common block, 0 for a preset block.
    const ModeSet number = isAxis(group) ? k : group == Selector::C ? 1 : 0;
    const std::string line = writeCommandLine(group, number, words.data(), static_cast<int>(words.size()));
    // Only the unit's "OK" says the record is stored; "NG", noise or a short answer do not.
    if (!exchangeLine(link, line, WriteReplyLength) || link.replyText() != Acknowledgement)
        return false;
    work.origins.of(group, k) = Origin::Unit;
    return true;
}

void readAllDefaults(SerialLink &link, const UnitProfile &unit, ParameterSet &work, AxisRecordTable &def,
                     RecordKnown &known)
{
    for (Selector axis : AxisSelectors)
        for (ModeSet k = 0; k < ModeSetCount; ++k)
            readDefaults(link, axis, k, def, known);
    (void)readGroup(link, unit, Selector::C, 0, work);
}

} // namespace vireo
