/*
 * Decodes PNG data with libpng's simplified reading calls into a QImage in Qt's premultiplied
 * ARGB32 format. Any failure, including sizes of zero or beyond 8192, throws InvalidImageError
 * naming the source. loadPngForRatio looks for a "@2x" twin of the file on screens with a pixel
 * ratio above 1. When the twin is missing or unreadable, it falls back to the plain image.
 */
#include "gui/window/PngImage.h"

#include "seams/FileOpenError.h"

#include <QFile>
#include <QGuiApplication>
#include <QScopeGuard>
#include <png.h>

#include <memory>

namespace vireo
{

namespace
{

// Far above any image of this program; keeps a forged header from asking for gigabytes.
constexpr png_uint_32 MaxSide = 8192;

} // namespace

QImage decodePng(const QByteArray &bytes, const QString &source)
{
    auto fail = [&](const char *why) {
        return InvalidImageError("Invalid PNG image \"" + source.toStdString() + "\": " + why);
    };
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    // Frees libpng's state on every exit, including the throws below.
    const auto freeImage = qScopeGuard([&image] { png_image_free(&image); });
    if (!png_image_begin_read_from_memory(&image, bytes.constData(), static_cast<size_t>(bytes.size())))
        throw fail(image.message);
    // The size is checked before any pixel memory is allocated.
    if (image.width == 0 || image.height == 0 || image.width > MaxSide || image.height > MaxSide)
        throw fail("unsupported size");
    // BGRA in memory is QImage::Format_ARGB32 on little-endian machines; use the byte order
    // independent form and let QImage convert.
    image.format = PNG_FORMAT_RGBA;
    QImage out(static_cast<int>(image.width), static_cast<int>(image.height), QImage::Format_RGBA8888);
    if (out.isNull())
        throw fail("out of memory");
    // Rows are written with the QImage's own stride, so any row padding is kept.
    if (!png_image_finish_read(&image, nullptr, out.bits(), static_cast<png_int_32>(out.bytesPerLine()),
                               nullptr))
        throw fail(image.message);
    return out.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage loadPng(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw FileOpenError(path.toStdString());
    return decodePng(file.readAll(), path);
}

QPixmap loadPngForRatio(const QString &path, qreal ratio)
{
    const QImage plain = loadPng(path);
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    if (ratio <= 1.0 || dot < 0)
        return QPixmap::fromImage(plain);
    QImage large;
    try {
        large = loadPng(path.left(dot) + QStringLiteral("@2x") + path.mid(dot));
    } catch (const std::exception &) {
        return QPixmap::fromImage(plain); // no (usable) twin: the plain image, scaled by Qt
    }
    // For example, a 16×16 image at ratio 1.5 has the target 24×24, so a 32×32 twin is scaled down
    // to 24×24. The ratio then makes it draw at 16×16 logical pixels.
    const QSize target = (QSizeF(plain.size()) * ratio).toSize();
    if (large.size() != target)
        large = large.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    large.setDevicePixelRatio(ratio);
    return QPixmap::fromImage(large);
}

qreal screenPixelRatio()
{
    // Before a QGuiApplication exists, the ratio is taken as 1.0.
    return qApp ? qApp->devicePixelRatio() : 1.0;
}

} // namespace vireo
