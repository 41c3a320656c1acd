#include "platform/WinSerialPort.h"

#include "platform/WinPortLister.h"

#include <windows.h>

#include <algorithm>

namespace vireo
{
namespace
{

// A write that makes no progress for this long means the port is gone; the writes of the
// protocol are a few hundred bytes at most.
constexpr DWORD WriteStallMs = 5000;
constexpr DWORD QueueSize = 4096;

HANDLE asHandle(void *h)
{
    return static_cast<HANDLE>(h);
}

OpenFailure classify(DWORD error)
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_DEVICE_NOT_CONNECTED:
    case ERROR_DEV_NOT_EXIST:
        return OpenFailure::Gone;
    // Windows opens a COM port for one program at a time and answers "access denied" to the
    // second.
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_BUSY:
        return OpenFailure::Busy;
    default:
        return OpenFailure::Other;
    }
}

} // namespace

std::wstring win32DevicePath(const std::string &portName)
{
    std::wstring wide(portName.begin(), portName.end()); // port names are ASCII
    if (wide.rfind(L"\\\\", 0) == 0)
        return wide;
    return L"\\\\.\\" + wide;
}

WinSerialPort::~WinSerialPort()
{
    close();
}

bool WinSerialPort::open(const std::string &portName, std::uint32_t baud)
{
    close();
    openFailure_ = OpenFailure::None;
    latencyTimerMs_.reset();
    readTimeoutSet_.reset();
    // No sharing: a port another program holds fails here.
    HANDLE h = CreateFileW(win32DevicePath(portName).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        openFailure_ = classify(GetLastError());
        return false;
    }
    SetupComm(h, QueueSize, QueueSize);

    DCB dcb{};
    dcb.DCBlength = sizeof dcb;
    if (!GetCommState(h, &dcb)) {
        openFailure_ = classify(GetLastError());
        CloseHandle(h);
        return false;
    }
    // 8N1, binary, no flow control of any kind, modem lines off.
    dcb.BaudRate = baud;
    dcb.ByteSize = 8;
    dcb.Parity = NOPARITY;
    dcb.StopBits = ONESTOPBIT;
    dcb.fBinary = TRUE;
    dcb.fParity = FALSE;
    dcb.fOutxCtsFlow = FALSE;
    dcb.fOutxDsrFlow = FALSE;
    dcb.fDtrControl = DTR_CONTROL_DISABLE;
    dcb.fRtsControl = RTS_CONTROL_DISABLE;
    dcb.fDsrSensitivity = FALSE;
    dcb.fTXContinueOnXoff = TRUE;
    dcb.fOutX = FALSE;
    dcb.fInX = FALSE;
    dcb.fErrorChar = FALSE;
    dcb.fNull = FALSE;
    dcb.fAbortOnError = FALSE;
    if (!SetCommState(h, &dcb)) {
        // A driver that cannot run at this rate; discovery goes on with the next one.
        openFailure_ = OpenFailure::Other;
        CloseHandle(h);
        return false;
    }
    COMMTIMEOUTS timeouts{};
    timeouts.ReadIntervalTimeout = MAXDWORD; // reads return at once until setReadTimeout
    timeouts.WriteTotalTimeoutConstant = WriteStallMs;
    if (!SetCommTimeouts(h, &timeouts)) {
        openFailure_ = OpenFailure::Other;
        CloseHandle(h);
        return false;
    }
    PurgeComm(h, PURGE_RXCLEAR | PURGE_TXCLEAR | PURGE_RXABORT | PURGE_TXABORT);
    DWORD errors = 0;
    ClearCommError(h, &errors, nullptr);
    handle_ = h;
    latencyTimerMs_ = ftdiLatencyTimerMs(portName);
    return true;
}

void WinSerialPort::close()
{
    if (handle_ == nullptr)
        return;
    CloseHandle(asHandle(handle_));
    handle_ = nullptr;
}

bool WinSerialPort::isOpen() const
{
    return handle_ != nullptr;
}

bool WinSerialPort::write(const std::uint8_t *data, std::size_t size)
{
    if (handle_ == nullptr)
        return false;
    std::size_t done = 0;
    while (done < size) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(size - done, 0x10000));
        DWORD written = 0;
        if (!WriteFile(asHandle(handle_), data + done, chunk, &written, nullptr) || written == 0) {
            DWORD errors = 0;
            ClearCommError(asHandle(handle_), &errors, nullptr);
            return false;
        }
        done += written;
    }
    return true;
}

// Reads wait for the first byte up to the time-out and then end at the first gap of a
// millisecond, or as soon as the bytes asked for are there. (Windows' own "return at once
// with what is there, else wait for one byte" setting, MAXDWORD/MAXDWORD/T, is not honoured by
// every serial layer: Wine waits out the whole time-out with it.)
bool WinSerialPort::setReadTimeout(std::uint32_t timeoutMs)
{
    if (readTimeoutSet_ == timeoutMs)
        return true;
    COMMTIMEOUTS timeouts{};
    timeouts.ReadIntervalTimeout = 1;
    timeouts.ReadTotalTimeoutMultiplier = 0;
    // 0xFFFFFFFF means no time-out: no total time-out at all.
    timeouts.ReadTotalTimeoutConstant = timeoutMs == 0xFFFFFFFFu ? 0 : std::max<DWORD>(timeoutMs, 1);
    timeouts.WriteTotalTimeoutConstant = WriteStallMs;
    if (!SetCommTimeouts(asHandle(handle_), &timeouts))
        return false;
    readTimeoutSet_ = timeoutMs;
    return true;
}

std::size_t WinSerialPort::readSome(std::uint8_t *dst, std::size_t max, std::uint32_t timeoutMs)
{
    if (handle_ == nullptr || max == 0)
        return 0;
    DWORD errors = 0;
    COMSTAT status{};
    if (!ClearCommError(asHandle(handle_), &errors, &status))
        return 0; // gone
    DWORD want = static_cast<DWORD>(std::min<std::size_t>(max, 0x10000));
    // What is already waiting is returned at once.
    if (status.cbInQue > 0)
        want = std::min<DWORD>(want, status.cbInQue);
    else if (!setReadTimeout(timeoutMs))
        return 0;
    DWORD got = 0;
    if (!ReadFile(asHandle(handle_), dst, want, &got, nullptr))
        return 0;
    return got;
}

void WinSerialPort::discardInput()
{
    if (handle_ == nullptr)
        return;
    PurgeComm(asHandle(handle_), PURGE_RXCLEAR | PURGE_RXABORT);
    DWORD errors = 0;
    ClearCommError(asHandle(handle_), &errors, nullptr);
}

} // namespace vireo
