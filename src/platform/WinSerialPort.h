#pragma once
// The serial port on the Win32 communications calls (CreateFile, SetupComm, SetCommState,
// SetCommTimeouts, ClearCommError, ReadFile, WriteFile, PurgeComm), used blocking on the
// calling thread like the Qt adapter on Linux. Windows only.
#include "seams/SerialPort.h"

#include <cstdint>
#include <optional>
#include <string>

namespace vireo
{

class WinSerialPort : public SerialPort
{
public:
    WinSerialPort() = default;
    ~WinSerialPort() override;
    WinSerialPort(const WinSerialPort &) = delete;
    WinSerialPort &operator=(const WinSerialPort &) = delete;

    bool open(const std::string &portName, std::uint32_t baud) override;
    OpenFailure openFailure() const override { return openFailure_; }
    void close() override;
    bool isOpen() const override;
    bool write(const std::uint8_t *data, std::size_t size) override;
    std::size_t readSome(std::uint8_t *dst, std::size_t max, std::uint32_t timeoutMs) override;
    void discardInput() override;
    std::optional<unsigned> latencyTimerMs() const override { return latencyTimerMs_; }

private:
    bool setReadTimeout(std::uint32_t timeoutMs);

    void *handle_ = nullptr; // HANDLE; nullptr when closed
    OpenFailure openFailure_ = OpenFailure::None;
    std::optional<std::uint32_t> readTimeoutSet_;
    std::optional<unsigned> latencyTimerMs_;
};

// The Win32 path of a port name: "COM12" → "\\.\COM12" (names above COM9 need it, and it
// works for all); a name that already is a device path is kept.
std::wstring win32DevicePath(const std::string &portName);

} // namespace vireo
