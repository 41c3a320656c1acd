#pragma once
// The text of a language file: UTF-8 when it starts with the UTF-8 byte-order mark, else
// Shift-JIS in Microsoft's variant (fullwidth tilde, NEC and IBM extensions), the one the
// files are written in. ICU's "Shift_JIS" decodes that variant where Qt has ICU; on Windows,
// where Qt is built without it, the system's code page 932 is the same table.
#include <QByteArray>
#include <QString>

#include <optional>

namespace vireo
{

// Nothing when this system has no Shift-JIS decoder.
std::optional<QString> decodeLanguageText(const QByteArray &bytes);

} // namespace vireo
