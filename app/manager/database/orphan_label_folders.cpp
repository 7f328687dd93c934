#include "manager/database/orphan_label_folders.h"

#include "common/log/llog.h"
#include "manager/database/hive_manager.h"
#include "pages/edit/models/base/json_reader.h"
#include "pages/edit/models/base/record_support.h"
#include "tool/id/random_sha1.h"

#include <QDir>
#include <QFile>

namespace {

std::optional<TemplateModel> readLabel(const QString& folder)
{
    QFile file(folder + QStringLiteral("/template.json"));
    if (!file.open(QIODevice::ReadOnly) || file.size() > JsonText::kMaxBytes)
        return std::nullopt;
    ModelResult<TemplateModel> label = templateModelFromJson(QString::fromUtf8(file.readAll()));
    if (!label)
        return std::nullopt;
    return *label;
}

} // namespace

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
        llog().w(QStringLiteral("label folder without a usable label removed: ") + name);
        QDir(folder).removeRecursively();
        ++settled.removed;
    }
    return settled;
}

bool openLocalStore(HiveManager& db, const QString& dataFolder, const QString& templateRoot,
                    const std::function<void(const QString& reason)>& failed)
{
    if (const hive::Status opened = db.initDB(dataFolder); !opened) {
        llog().e(QStringLiteral("The local database cannot be opened: %1").arg(opened.error().message));
        if (failed)
            failed(opened.error().message);
        return false;
    }
    // A save or restore ended by force may have left label folders without their records.
    settleOrphanLabelFolders(db, templateRoot);
    return true;
}
