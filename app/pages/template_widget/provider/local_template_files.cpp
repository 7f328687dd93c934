/*
 * Deletes and renames a local label on disk and in the database. Both operations check the folder
 * name before they build a path from it, and both touch the disk first and the database second. An
 * empty result means success; otherwise the text tells what went wrong.
 */
#include "pages/template_widget/provider/local_template_files.h"

#include "common/log/llog.h"
#include "manager/database/hive_manager.h"
#include "tool/file/whole_file.h"

#include <QDir>

namespace LocalTemplateFiles {

bool safeFolderName(const QString& name)
{
    // "a/b" and ".." are refused, while "a..b" passes because its dots do not form a whole
    // segment. The null character is refused because system file calls end a path there.
    return !name.isEmpty() && name != QStringLiteral(".") && name != QStringLiteral("..")
        && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

std::optional<QString> deleteLocalTemplate(HiveManager& db, const QString& localRoot, const TemplateModel& label)
{
    if (label.localDirectoryName.isEmpty())
        return std::nullopt;
    // With an empty root the path would start at "/", outside the library.
    if (!safeFolderName(label.localDirectoryName) || localRoot.isEmpty())
        return QStringLiteral("Refused to delete the folder \"%1\"").arg(label.localDirectoryName);
    QDir folder(localRoot + QLatin1Char('/') + label.localDirectoryName);
    // A folder that is already gone is no error, and one that cannot be removed whole is only
    // logged; the database entry is removed in both cases.
    if (folder.exists() && !folder.removeRecursively())
        llog().w(QStringLiteral("The label folder could not be removed whole: ") + folder.path());
    if (!db.templates().deleteTemplateModel(label))
        return QStringLiteral("The label could not be removed from the database");
    return std::nullopt;
}

std::optional<QString> renameLocalTemplate(HiveManager& db, const QString& localRoot, const TemplateModel& label,
                                           const QString& newName)
{
    if (!safeFolderName(label.localDirectoryName) || localRoot.isEmpty())
        return QStringLiteral("The label has no folder");
    const std::optional<TemplateModel> stored = db.templates().getTemplateModel(label.localDirectoryName);
    if (!stored)
        return QStringLiteral("The label is no longer stored");
    // Starts from the stored record and not from the caller's label, so only the name changes,
    // even if the caller's copy is out of date.
    TemplateModel renamed = *stored;
    renamed.name = newName;
    const QString folder = localRoot + QLatin1Char('/') + label.localDirectoryName;
    // mkpath also succeeds when the folder exists, so a label whose folder has vanished gets it
    // back.
    if (!QDir().mkpath(folder))
        return QStringLiteral("Cannot create the folder ") + folder;
    if (std::optional<WholeFile::WriteError> error
        = WholeFile::write(folder + QStringLiteral("/template.json"), templateModelToJson(renamed).toUtf8()))
        return error->text();
    if (!db.templates().updataTemplateModel(renamed))
        return QStringLiteral("The label could not be stored in the database");
    return std::nullopt;
}

} // namespace LocalTemplateFiles
