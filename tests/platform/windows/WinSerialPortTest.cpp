// The Win32 serial port against a unit on a real COM port: under Wine, scripts/wine-e2e maps a
// COM port to the pseudo-terminal of kalm07-sim and names it in VIREO_TEST_COM_PORT. Without
// that variable the tests that need the unit are skipped.
#include "platform/WinSerialPort.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <string>

namespace vireo
{
namespace
{

std::string unitPort()
{
    const char *name = std::getenv("VIREO_TEST_COM_PORT");
    return name != nullptr ? name : "";
}

// Reads until n bytes are there or a read times out.
std::string readReply(SerialPort &port, std::size_t n, std::uint32_t timeoutMs)
{
    std::string reply;
    std::uint8_t buffer[64];
    while (reply.size() < n) {
        const std::size_t got = port.readSome(buffer, std::min(sizeof buffer, n - reply.size()), timeoutMs);
        if (got == 0)
            break;
        reply.append(reinterpret_cast<const char *>(buffer), got);
    }
    return reply;
}

bool send(SerialPort &port, const std::string &text)
{
    return port.write(reinterpret_cast<const std::uint8_t *>(text.data()), text.size());
}

class WinSerialPortOnUnit : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (unitPort().empty())
            GTEST_SKIP() << "VIREO_TEST_COM_PORT names no COM port with a unit behind it";
        ASSERT_TRUE(port.open(unitPort(), 230400));
        // Whatever the unit holds of a half-typed line goes with a bare line end.
        send(port, "\r\n");
        readReply(port, 64, 200);
    }
    WinSerialPort port;
};

// One test on the one unit: two at once on the same port would read each other's replies.
TEST_F(WinSerialPortOnUnit, ExchangeTimeOutPurgeAndShortReply)
{
    // An answer comes whole.
    ASSERT_TRUE(send(port, "PING\r\n"));
    EXPECT_EQ(readReply(port, 4, 2000), "OK\r\n");

    // Nothing sent, nothing read: the read ends at its time-out with no bytes.
    std::uint8_t byte = 0;
    EXPECT_EQ(port.readSome(&byte, 1, 100), 0u);

    // An answer that arrived but was not read is dropped by the purge before the next
    // exchange, so the next reply is not preceded by a stale one.
    ASSERT_TRUE(send(port, "PING\r\n"));
    Sleep(300);
    port.discardInput();
    EXPECT_EQ(port.readSome(&byte, 1, 100), 0u);
    ASSERT_TRUE(send(port, "PING\r\n"));
    EXPECT_EQ(readReply(port, 4, 2000), "OK\r\n");

    // Ask for more than the reply holds, with no time-out: the read returns the four bytes of
    // the reply instead of waiting for bytes that never come (a read that waited would hang
    // here until the test's own time-out).
    ASSERT_TRUE(send(port, "PING\r\n"));
    Sleep(200);
    std::uint8_t buffer[64];
    const std::size_t got = port.readSome(buffer, sizeof buffer, 0xFFFFFFFFu); // no time-out
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(buffer), got), "OK\r\n");

    // The same before the reply is there: the read waits for its first byte and returns at the
    // first pause after it, with what came.
    ASSERT_TRUE(send(port, "PING\r\n"));
    std::string reply;
    while (reply.size() < 4) {
        const std::size_t n = port.readSome(buffer, sizeof buffer, 0xFFFFFFFFu);
        ASSERT_GT(n, 0u);
        reply.append(reinterpret_cast<const char *>(buffer), n);
    }
    EXPECT_EQ(reply, "OK\r\n");
}

TEST(WinSerialPort, PortThatIsNotThereIsGone)
{
    WinSerialPort port;
    EXPECT_FALSE(port.open("COM239", 250000));
    EXPECT_EQ(port.openFailure(), OpenFailure::Gone);
    EXPECT_FALSE(port.isOpen());
    std::uint8_t byte = 0;
    EXPECT_EQ(port.readSome(&byte, 1, 10), 0u);
    EXPECT_FALSE(port.write(&byte, 1));
}

TEST(WinSerialPort, DevicePaths)
{
    EXPECT_EQ(win32DevicePath("COM3"), L"\\\\.\\COM3");
    EXPECT_EQ(win32DevicePath("COM12"), L"\\\\.\\COM12");
    EXPECT_EQ(win32DevicePath("\\\\.\\COM4"), L"\\\\.\\COM4");
}

} // namespace
} // namespace vireo
