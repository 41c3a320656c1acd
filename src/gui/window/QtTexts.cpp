/*
 * Supplies Qt's built-in dialog, file-view and context-menu strings from the language table by
 * acting as a QTranslator. A fixed table pairs each Qt context and exact English source text with
 * a language key; translate scans it, fetches that key's text and turns '#' into line breaks. An
 * empty result lets Qt keep its own wording. The table is held by reference, so it must outlive
 * the translator.
 */
#include "gui/window/QtTexts.h"

#include "gui/window/LanguageTable.h"

#include <cstring>

namespace vireo
{

namespace
{

// Qt's translation context, Qt's exact English source text including accelerator ampersands and
// line breaks, and the language key whose text replaces it.
struct QtText {
    const char *context, *source, *key;
};

// "#" in a text is a line break, as in the multi-line texts of the file.
constexpr QtText Texts[] = {
    {"QPlatformTheme", "OK", "DialogMessageOk"},
    {"QPlatformTheme", "Cancel", "DialogMessageCancel"},
    {"QPlatformTheme", "Yes", "DialogMessageYes"},
    {"QPlatformTheme", "No", "DialogMessageNo"},
    {"QPlatformTheme", "Open", "QtTextOpen"},
    {"QPlatformTheme", "Save", "QtTextSave"},
    {"QPlatformTheme", "Close", "QtTextClose"},
    {"QFileDialog", "Open", "QtTextOpen"},
    {"QFileDialog", "&Open", "QtTextOpenButton"},
    {"QFileDialog", "&Save", "QtTextSaveButton"},
    {"QFileDialog", "Save As", "QtTextSaveAs"},
    {"QFileDialog", "Look in:", "QtTextLookIn"},
    {"QFileDialog", "File &name:", "QtTextFileName"},
    {"QFileDialog", "Files of type:", "QtTextFileType"},
    {"QFileDialog", "Back", "QtTextBack"},
    {"QFileDialog", "Forward", "QtTextForward"},
    {"QFileDialog", "Parent Directory", "QtTextParent"},
    {"QFileDialog", "Create New Folder", "QtTextCreateFolder"},
    {"QFileDialog", "List View", "QtTextListView"},
    {"QFileDialog", "Detail View", "QtTextDetailView"},
    {"QFileDialog", "New Folder", "QtTextNewFolder"},
    {"QFileDialog", "&New Folder", "QtTextNewFolderItem"},
    {"QFileDialog", "&Rename", "QtTextRename"},
    {"QFileDialog", "&Delete", "QtTextDeleteItem"},
    {"QFileDialog", "Show &hidden files", "QtTextShowHidden"},
    {"QFileDialog", "%1 already exists.\nDo you want to replace it?", "QtTextReplace"},
    {"QFileSystemModel", "Name", "QtTextName"},
    {"QFileSystemModel", "Size", "QtTextSize"},
    {"QFileSystemModel", "Type", "QtTextType"},
    {"QFileSystemModel", "Date Modified", "QtTextDateModified"},
    {"QLineEdit", "&Undo", "QtTextUndo"},
    {"QLineEdit", "&Redo", "QtTextRedo"},
    {"QLineEdit", "Cu&t", "QtTextCut"},
    {"QLineEdit", "&Copy", "QtTextCopy"},
    {"QLineEdit", "&Paste", "QtTextPaste"},
    {"QLineEdit", "Delete", "QtTextDelete"},
    {"QLineEdit", "Select All", "QtTextSelectAll"},
};

} // namespace

// Stores only a reference to the table; nothing is copied or looked up here.
QtTextTranslator::QtTextTranslator(const LanguageTable &table, QObject *parent)
    : QTranslator(parent), table_(table)
{
}

// A linear scan with exact string comparison; the disambiguation and plural count are ignored, so
// every plural form of a source gets the same text. The first matching entry wins, and an unknown
// context or source returns an empty string, which Qt treats as untranslated.
QString QtTextTranslator::translate(const char *context, const char *sourceText, const char *, int) const
{
    // strcmp cannot take a null pointer, so a missing context or source counts as untranslated.
    if (!context || !sourceText)
        return {};
    for (const QtText &t : Texts)
        if (std::strcmp(t.context, context) == 0 && std::strcmp(t.source, sourceText) == 0) {
            QString text = table_.text(QLatin1String(t.key));
            // A key the language file lacks gives an empty text, which after the replace is still
            // empty.
            return text.replace(QLatin1Char('#'), QLatin1Char('\n')); // empty: Qt's own text
        }
    return {};
}

} // namespace vireo
