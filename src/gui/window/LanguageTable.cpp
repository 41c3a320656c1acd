#include "gui/window/LanguageTable.h"

#include "app/LanguageFields.h"
#include "app/LanguageKeys.h"
#include "gui/window/Captions.h"
#include "platform/LanguageDecoding.h"
#include "seams/ConversionError.h"
#include "seams/FileOpenError.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>

#include <algorithm>
#include <iterator>
#include <optional>
#include <stdexcept>

namespace vireo
{

namespace
{

QString qs(const std::u16string &text)
{
    return QString::fromStdU16String(text);
}

QString lowerKey(std::string_view key)
{
    return QString::fromLatin1(key.data(), qsizetype(key.size())).toLower();
}

} // namespace

void LanguageTable::load(const QString &path, QObject &root)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw FileOpenError(path.toStdString());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw FileOpenError(path.toStdString());
    apply(decode(bytes), root, path);
}

QString LanguageTable::decode(const QByteArray &bytes)
{
    // A translator may write a language Shift-JIS cannot hold in UTF-8, marked by its BOM.
    const std::optional<QString> text = decodeLanguageText(bytes);
    if (!text)
        throw std::runtime_error("this system has no Shift-JIS decoder");
    return *text;
}

void LanguageTable::apply(const QString &text, QObject &root, const QString &source)
{
    const std::u16string decoded = text.toStdU16String();
    LanguageRecord record;
    int lineNumber = 0;
    for (std::u16string_view line : splitLanguageLines(decoded)) {
        ++lineNumber;
        record.take(line);
        const LanguageKey *entry = findLanguageKey(record.key());
        if (!entry)
            continue;
        try {
            applyKey(*entry, record, root);
        } catch (const ConversionError &error) {
            const QString where = (source.isEmpty() ? QStringLiteral("language text") : source) +
                                  QStringLiteral(", line %1: ").arg(lineNumber);
            throw ConversionError(where.toStdString() + error.what());
        }
    }
}

void LanguageTable::applyKey(const LanguageKey &entry, const LanguageRecord &record, QObject &root)
{
    using K = LanguageKeyKind;
    // The font fields are converted before anything changes, so that a bad line has no effect.
    std::optional<FontFields> font;
    if (setsFont(entry.kind))
        font = fontFields(record);

    const QString text = qs(record.text());
    if (storesText(entry.kind))
        texts_.insert(lowerKey(entry.key), text);
    words_.insert(lowerKey(entry.key), text);

    for (std::string_view name : entry.controls) {
        if (name.empty())
            continue;
        QObject *control = findControl(root, QString::fromLatin1(name.data(), qsizetype(name.size())));
        if (!control)
            continue;
        switch (entry.kind) {
        case K::C:
        case K::M:
        case K::SC:
            setCaption(control, text);
            break;
        case K::SX:
            setCaption(control, QString());
            break;
        case K::ML:
            setCaption(control, multiLineText(text));
            break;
        case K::I:
        case K::I0:
            setComboItem(control, entry.item, text);
            break;
        case K::S:
        case K::SF:
            break;
        }
        if (font)
            setControlFont(control, qs(font->name), font->pointSize, font->charset);
    }
}

QString LanguageTable::text(const QString &key) const
{
    return texts_.value(key.toLower());
}

QString LanguageTable::word(const QString &key) const
{
    return words_.value(key.toLower());
}

QString multiLineText(const QString &text)
{
    return qs(multiLineCaption(text.toStdU16String()));
}

namespace
{

// The Japanese families the language files name (those of older Windows), with the IPA font of
// the same widths that stands in for each where the system lacks it (Linux).
struct OlderJapaneseFamily {
    const char16_t *name;
    const char16_t *ipaSubstitute;
};
constexpr OlderJapaneseFamily OlderJapaneseFamilies[] = {
    {u"ＭＳ Ｐゴシック", u"IPAPGothic"},
    {u"ＭＳ ゴシック", u"IPAGothic"},
    {u"ＭＳ ＵＩ Ｇｏｔｈｉｃ", u"IPAPGothic"},
    {u"MS PGothic", u"IPAPGothic"},
    {u"MS Gothic", u"IPAGothic"},
    {u"MS UI Gothic", u"IPAPGothic"},
};

} // namespace

QString uiFontFamily(const QString &family)
{
#ifdef _WIN32
    // Windows 10 and 11 draw their own Japanese interface in Yu Gothic UI, and not every Windows
    // has the older families.
    const bool older =
        std::any_of(std::begin(OlderJapaneseFamilies), std::end(OlderJapaneseFamilies),
                    [&](const OlderJapaneseFamily &f) { return family == QString::fromUtf16(f.name); });
    if (older) {
        static const QString preferred = [] {
            const QStringList installed = QFontDatabase::families();
            for (const char *name : {"Yu Gothic UI", "Meiryo UI", "MS UI Gothic"})
                if (installed.contains(QLatin1String(name)))
                    return QString::fromLatin1(name);
            return QString();
        }();
        if (!preferred.isEmpty())
            return preferred;
    }
#endif
    return family;
}

void installFontSubstitutions()
{
    for (const OlderJapaneseFamily &f : OlderJapaneseFamilies)
        QFont::insertSubstitution(QString::fromUtf16(f.name), QString::fromUtf16(f.ipaSubstitute));
    // The English file's Arial, and the dialog font of a Windows without Microsoft's fonts
    // (Wine), where the system has neither: a sans serif of the same widths.
    for (const char *family : {"Arial", "Tahoma", "MS Shell Dlg 2"})
        QFont::insertSubstitutions(
            QLatin1String(family),
            {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"), QStringLiteral("Segoe UI")});
}

} // namespace vireo
