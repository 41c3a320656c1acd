// PNG decoding of the images the program loads.
#include "gui/window/PngImage.h"
#include "seams/FileOpenError.h"
#include "support/TestProgramDir.h"

#include <QFile>
#include <gtest/gtest.h>

namespace vireo
{
namespace
{

// Reads a shipped file whole; a failed open is recorded as a test failure, but the function still
// returns whatever readAll gives, so the caller carries on with those bytes.
QByteArray shippedBytes(const char *name)
{
    QFile f(test::TestProgramDir::shipped(QString::fromLatin1(name)));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll();
}

TEST(PngImageTest, ShippedImagesDecodeAtTheirSizes)
{
    // The image names are paired with their expected pixel sizes; each image must also carry an
    // alpha channel.
    const std::vector<std::pair<const char *, QSize>> images = {{"Vireo_head.png", {769, 79}},
                                                                {"led_off.png", {80, 40}},
                                                                {"led_red_on.png", {80, 40}},
                                                                {"led_green_on.png", {80, 40}},
                                                                {"Vireo_title.png", {764, 393}}};
    for (const auto &[name, size] : images) {
        const QImage image = loadPng(test::TestProgramDir::shipped(QString::fromLatin1(name)));
        EXPECT_EQ(image.size(), size) << name;
        EXPECT_TRUE(image.hasAlphaChannel()) << name;
    }
    // The lamps' corners are transparent so the header shows through; the lit lamp is red.
    const QImage red = loadPng(test::TestProgramDir::shipped(QStringLiteral("led_red_on.png")));
    EXPECT_EQ(qAlpha(red.pixel(0, 0)), 0);
    // Pixel (40, 24) lies inside the 80 by 40 lamp; red above twice green tells a red light from a
    // yellow or white one.
    const QRgb centre = red.pixel(40, 24);
    EXPECT_GT(qRed(centre), 2 * qGreen(centre));
}

// decodePng takes the raw bytes and a name; every damaged input must throw InvalidImageError
// rather than yield an image.
TEST(PngImageTest, DamagedDataIsAnErrorNotACrash)
{
    const QByteArray good = shippedBytes("led_off.png");
    QByteArray flipped = good;
    // XOR with 0x5A flips four bits of the middle byte, so the signature and header stay intact
    // and only later content is wrong.
    flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 0x5A);
    QByteArray hugeHeader = good;
    // In a PNG, byte 16 follows the 8-byte signature and the IHDR chunk's 4-byte length and 4-byte
    // type, so it is the top byte of the width.
    hugeHeader[16] = '\x7F'; // width 0x7F0000xx
    const std::vector<std::pair<const char *, QByteArray>> damaged = {
        {"empty", QByteArray()},          {"not a PNG", QByteArray("GIF89a........")},
        {"signature only", good.left(8)}, {"truncated", good.left(good.size() / 2)},
        {"corrupt data", flipped},        {"enormous size", hugeHeader},
    };
    for (const auto &[what, bytes] : damaged)
        EXPECT_THROW(decodePng(bytes, QString::fromLatin1(what)), InvalidImageError) << what;
}

TEST(PngImageTest, MissingFileIsAFileOpenError)
{
    // A path that cannot be opened gives FileOpenError, kept apart from InvalidImageError for
    // bytes that fail to decode.
    EXPECT_THROW(loadPng(QStringLiteral("/nonexistent/led_off.png")), FileOpenError);
}

} // namespace
} // namespace vireo
