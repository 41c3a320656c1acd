/*
 * Finds the language files the program can offer and the language a run starts in. Each candidate
 * file is fully loaded into a throwaway LanguageTable. A file that loads joins the list with its
 * LanguageName text as its menu name, and one that fails is left out. The search order is the
 * default file beside the program, the program's lang folders, then the user's folder. That order
 * decides which file is kept when two share an id. Each call to languageFiles or findLanguageFile
 * reads every file again.
 */
#include "gui/window/Languages.h"

#include "app/StartLanguage.h"
#include "gui/window/LanguageTable.h"
#include "gui/window/RunFolders.h"
#include "gui/window/Settings.h"

#include <QDir>
#include <QObject>

#include <algorithm>
#include <exception>
#include <optional>

namespace vireo
{

namespace
{

std::optional<LanguageFile> readable(const QString &id, const QString &path)
{
    LanguageTable table;
    // Under an empty root, no control is found, so loading only stores the texts.
    QObject nothing; // the texts are wanted, not the captions
    try {
        table.load(path, nothing);
    } catch (const std::exception &) {
        return std::nullopt;
    }
    const QString name = table.text(QStringLiteral("LanguageName"));
    return LanguageFile{id, name.isEmpty() ? id : name, path};
}

void addFolders(QList<LanguageFile> &files, const QString &folder)
{
    const QStringList ids = QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &id : ids) {
        // Only the first file of an id is kept. The program's lang folder is scanned before the
        // user's folder, so a user file with a shipped id is ignored.
        const bool listed =
            std::any_of(files.begin(), files.end(), [&](const LanguageFile &f) { return f.id == id; });
        if (listed)
            continue;
        if (auto file = readable(id, folder + QLatin1Char('/') + id + QStringLiteral("/language.dat")))
            files.append(*file);
    }
}

} // namespace

QString userLanguageFolder()
{
    return qtPath(runFolders().languages);
}

QList<LanguageFile> languageFiles(const QString &programDir)
{
    QList<LanguageFile> files;
    if (auto file = readable(QString(), programDir + QStringLiteral("language.dat")))
        files.append(*file);
    addFolders(files, programDir + QStringLiteral("lang"));
    const QString userFolder = userLanguageFolder();
    if (!userFolder.isEmpty()) // an empty name would be the current folder
        addFolders(files, userFolder);
    return files;
}

LanguageFile findLanguageFile(const QString &programDir, const QString &id)
{
    for (const LanguageFile &file : languageFiles(programDir))
        if (file.id == id)
            return file;
    return {};
}

QString startLanguageId(const QString &programDir)
{
    const auto settings = openSettings();
    // A stored choice is returned as it is, without checking that its file is still listed.
    if (settings->contains(QLatin1String(setting::Language)))
        return settings->value(QLatin1String(setting::Language)).toString();
    std::vector<std::string> ids;
    // The default file has an empty id and is not a candidate for the system's language.
    for (const LanguageFile &file : languageFiles(programDir))
        if (!file.id.isEmpty())
            ids.push_back(file.id.toStdString());
    return QString::fromStdString(
        startLanguage(wantedLanguages(thisFolderPlatform(), localeEnvironmentOfThisProcess()), ids));
}

} // namespace vireo
