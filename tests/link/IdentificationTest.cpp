/*
 * Checks identification of a unit from its answers to UPVER and VER. decideIdentification turns
 * the two raw answers and the rate into an Identification or nothing. identifyUnit drives that
 * exchange on an open link.
 */
#include "link/Identification.h"

#include "link/ScriptedPort.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace vireo
{
namespace
{

// A missing, cut or garbled answer identifies nothing: no kind is guessed from it and no
// version text is taken from it.
TEST(Identification, AnswersThatDoNotIdentifyAUnit)
{
    struct Case {
        const char *why;
        std::string upver, ver;
    };
    const Case cases[] = {
        {"UPVER lost", "", " 0.5.0\r\n"},
        {"UPVER cut short", "0.3.0\r", " 2.0.5\r\n"},
        {"UPVER garbled", "0.3.X\r\n", " 2.0.5\r\n"},
        {"UPVER binary", "\x80\xff\x90\xa0\xb0\xc0\xd0", " 0.5.0\r\n"},
        {"VER lost", "0.3.0\r\n", ""},
        {"VER cut short", "0.4.1\r\n", " 0.5."},
        {"VER without the blank", "0.4.1\r\n", "V1.2.3X\n"},
        {"VER with a letter", "0.4.1\r\n", " 0.A.0\r\n"},
        {"VER binary", "0.4.1\r\n", "\x80\xff\x90\xa0\xb0\xc0\xd0\xe0"},
        {"loader answer cut short", "0.4.1\r\n", "0000\r"},
        {"VER lost at the loader rate", "0.3.0\r\n", ""},
    };
    // Each bad answer is tried at both rates, so neither rate turns it into an identification.
    for (const Case &c : cases) {
        for (const std::uint32_t baud : {250000u, 230400u})
            EXPECT_FALSE(decideIdentification(c.upver, c.ver, baud).has_value()) << c.why << " @" << baud;
    }
}

TEST(Identification, AsksUpverThenVerWithoutPingingAfterATimeOut)
{
    struct Case {
        std::string upver, ver;
        const char *version; // nothing: not identified
    };
    // The case with a lost UPVER still expects VER to be sent: a lost first answer does not skip
    // the second question.
    const Case cases[] = {
        {"0.3.0\r\n", " 1.0.5\r\n", " 1.0.5"},
        {"0.3.0\r\n", "0000\r\n", "0.0.0"}, // six bytes end the eight-byte wait by time-out
        {"", " 0.5.0\r\n", nullptr},
    };
    for (const Case &c : cases) {
        test::ScriptedPort port;
        port.responder = [&](const std::string &, std::uint32_t, const std::string &line) {
            const std::string &answer = line == "UPVER\r\n" ? c.upver : line == "VER\r\n" ? c.ver : "OK\r\n";
            return std::vector<test::Chunk>{{0, answer}};
        };
        SerialLink link(port);
        link.lossCheck = [] { return true; };
        // The rate at which the "0000" answer below gives version 0.0.0.
        link.baudRate = 230400;
        ASSERT_TRUE(link.openPort());
        const std::optional<Identification> id = identifyUnit(link);
        // Exactly the two questions are sent and no PING, even when VER runs out its wait. The
        // last read waits 500 ms.
        EXPECT_EQ(port.writes, (std::vector<std::string>{"UPVER\r\n", "VER\r\n"}));
        EXPECT_EQ(port.readTimeouts.back(), 500u);
        EXPECT_EQ(id.has_value(), c.version != nullptr);
        if (id && c.version) {
            EXPECT_EQ(id->firmwareVersion, c.version);
        }
    }
}

} // namespace
} // namespace vireo
