#pragma once
// A language text of the window as the Qt-free flows take it: by an ASCII key, in UTF-8.
#include "gui/window/WindowShell.h"

#include <string>
#include <string_view>

namespace vireo
{

// The text of any key of the language file: the stored texts of the boxes, and the captions of
// the window's controls, in which the flows speak of values.
inline std::string windowText(const WindowShell &form, std::string_view key)
{
    return form.word(QString::fromLatin1(key.data(), static_cast<qsizetype>(key.size()))).toStdString();
}

} // namespace vireo
