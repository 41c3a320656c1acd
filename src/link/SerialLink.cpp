#include "link/SerialLink.h"

#include "link/UnitProtocol.h"

#include <algorithm>

namespace vireo
{

bool SerialLink::openPort()
{
    open_ = port_.open(portName, baudRate);
    lost_ = false;
    return open_;
}

void SerialLink::closePort()
{
    if (open_ || port_.isOpen())
        port_.close();
    open_ = false;
    lost_ = false;
}

bool SerialLink::exchange(std::string_view command, std::size_t replyLength, std::uint32_t timeoutMs,
                          LossCheck check)
{
    return exchange(reinterpret_cast<const std::uint8_t *>(command.data()), command.size(), replyLength,
                    timeoutMs, check);
}

bool SerialLink::exchange(const std::uint8_t *command, std::size_t length, std::size_t replyLength,
                          std::uint32_t timeoutMs, LossCheck check)
{
    bool written = false;
    const bool ok = transfer(command, length, replyLength, timeoutMs, written);
    if (!ok && check == LossCheck::On && open_ && !lost_ && lossCheck && lossCheck())
        checkUnitAfterFailure(written);
    return ok;
}

void SerialLink::checkUnitAfterFailure(bool written)
{
    if (!written) {
        lost_ = true; // the port refused the command: it is gone
        return;
    }
    // The ping overwrites ReplyBuffer; the failed exchange's reply is what callers look at.
    const std::array<std::uint8_t, ReplyBufferSize> reply = reply_;
    const std::size_t received = received_;
    lost_ = !pingUnit();
    reply_ = reply;
    received_ = received;
}

bool SerialLink::transfer(const std::uint8_t *command, std::size_t length, std::size_t replyLength,
                          std::uint32_t timeoutMs, bool &written)
{
    received_ = 0;
    reply_[0] = 0;
    if (!open_ || lost_)
        return false;
    // Never read past the buffer, whatever the caller asks for: one byte stays for the NUL.
    replyLength = std::min(replyLength, ReplyBufferSize - 1);

    port_.discardInput();
    if (length > 0 && !port_.write(command, length))
        return false;
    written = true;

    bool ok = true;
    while (received_ < replyLength) {
        const std::size_t got = port_.readSome(reply_.data() + received_, replyLength - received_, timeoutMs);
        if (got == 0) {
            ok = false;
            break;
        }
        received_ += std::min(got, replyLength - received_);
    }
    reply_[received_] = 0;
    return ok;
}

bool SerialLink::pingUnit()
{
    return sendAcknowledged(*this, unit_command::Ping);
}

std::string_view SerialLink::replyText() const
{
    const auto *begin = reinterpret_cast<const char *>(reply_.data());
    return std::string_view(begin, std::find(reply_.begin(), reply_.end(), 0) - reply_.begin());
}

} // namespace vireo
