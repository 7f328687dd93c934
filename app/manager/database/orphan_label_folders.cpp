#include "manager/database/orphan_label_folders.h"

#include "common/log/llog.h"
#include "manager/database/hive_manager.h"
#include "pages/edit/models/base/json_reader.h"
#include "pages/edit/models/base/record_support.h"
#include "tool/file/file_tool_ex.h"
#include "tool/id/random_sha1.h"

#include <QDir>
#include <QFileInfo>

namespace {

std::optional<TemplateModel> readLabel(const QString& folder)
{
    // Anything may stand under that name in a folder copied in by hand (a FIFO would block).
    const FileToolEX::ReadResult file = FileToolEX::readRegularFile(folder + QStringLiteral("/template.json"), JsonText::kMaxBytes);
    if (!file.ok()) {
        llog().w(QStringLiteral("label folder unreadable: ") + file.error);
        return std::nullopt;
    }
    ModelResult<TemplateModel> label = templateModelFromJson(QString::fromUtf8(file.bytes));
    if (!label)
        return std::nullopt;
    return *label;
}

// Moves the folder into the recovered folder under its own name, or name-1, name-2… when
// taken. False when it cannot be moved; it then stays where it is.
bool moveAside(const QString& folder, const QString& name, const QString& recovered)
{
    if (!QDir().mkpath(recovered))
        return false;
    QString target = recovered + QLatin1Char('/') + name;
    for (int n = 1; QFileInfo::exists(target); ++n)
        target = recovered + QLatin1Char('/') + name + QLatin1Char('-') + QString::number(n);
    return QDir().rename(folder, target);
}

} // namespace

QString recoveredLabelFolder(const QString& localRoot)
{
    return QFileInfo(localRoot).absolutePath() + QStringLiteral("/Recovered");
}

OrphanLabelFolders settleOrphanLabelFolders(HiveManager& db, const QString& localRoot)
{
    OrphanLabelFolders settled;
    if (!db.isOpen())
        return settled;
    HiveTemplateModelEx store = db.templates();
    const QStringList folders = QDir(localRoot).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QString& name : folders) {
        if (!isLabelFolderName(name) || store.checkHasTemplateModel(name))
            continue;
        const QString folder = localRoot + QLatin1Char('/') + name;
        if (std::optional<TemplateModel> label = readLabel(folder)) {
            label->localDirectoryName = name;
            label->localStorageType = 0;
            if (label->localUUID.isEmpty())
                label->localUUID = RecordSupport::newUUID();
            if (store.addTemplateModel(*label)) {
                llog().w(QStringLiteral("label folder without a record adopted: ") + name);
                ++settled.adopted;
                continue;
            }
            // The store refused it (a full disk): the folder stays for the next start.
            continue;
        }
        if (QDir(folder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
            QDir().rmdir(folder);
            ++settled.removed;
            continue;
        }
        // Never deleted: what we cannot read may still be the user's work.
        if (moveAside(folder, name, recoveredLabelFolder(localRoot))) {
            llog().w(QStringLiteral("label folder without a usable label moved aside: ") + name);
            ++settled.recovered;
        } else {
            llog().e(QStringLiteral("label folder without a usable label cannot be moved aside: ") + name);
        }
    }
    return settled;
}

std::optional<OrphanLabelFolders> openLocalStore(HiveManager& db, const QString& dataFolder, const QString& templateRoot,
                                                 const std::function<void(const hive::HiveError& why)>& failed,
                                                 const std::function<void()>& beforeSettling)
{
    if (const hive::Status opened = db.initDB(dataFolder); !opened) {
        llog().e(QStringLiteral("The local database cannot be opened: %1").arg(opened.error().message));
        if (failed)
            failed(opened.error());
        return std::nullopt;
    }
    if (beforeSettling)
        beforeSettling();
    // A save or restore ended by force may have left label folders without their records.
    return settleOrphanLabelFolders(db, templateRoot);
}
