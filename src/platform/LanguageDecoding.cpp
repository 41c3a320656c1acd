/*
 * Decodes language-file bytes: after a UTF-8 byte-order mark as UTF-8 with the mark dropped,
 * otherwise as Shift-JIS.
 */
#include "platform/LanguageDecoding.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <QStringDecoder>
#endif

namespace vireo
{

std::optional<QString> decodeLanguageText(const QByteArray &bytes)
{
    static const QByteArray Utf8Bom("\xEF\xBB\xBF");
    if (bytes.startsWith(Utf8Bom))
        return QString::fromUtf8(bytes.mid(Utf8Bom.size()));
    // Empty input gives empty text without asking a decoder.
    if (bytes.isEmpty())
        return QString();
#ifdef _WIN32
    constexpr UINT ShiftJisCodePage = 932;
    // The first call, given no buffer, returns the wide-character count; the second fills a buffer
    // of that size.
    const int length = MultiByteToWideChar(ShiftJisCodePage, 0, bytes.constData(),
                                           static_cast<int>(bytes.size()), nullptr, 0);
    if (length <= 0)
        return std::nullopt;
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(ShiftJisCodePage, 0, bytes.constData(), static_cast<int>(bytes.size()), wide.data(),
                        length);
    return QString::fromWCharArray(wide.data(), length);
#else
    QStringDecoder decoder("Shift_JIS");
    if (!decoder.isValid())
        return std::nullopt;
    return decoder(bytes);
#endif
}

} // namespace vireo
