#include "pages/setting/backup/backup_restore.h"

#include "common/clock/clock.h"
#include "common/clock/timer.h"
#include "common/extension/date_time_extension.h"
#include "common/log/console.h"
#include "common/log/llog.h"
#include "manager/database/hive_manager.h"
#include "pages/edit/models/base/json_writer.h"
#include "tool/file/file_tool_ex.h"
#include "tool/id/random_sha1.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSaveFile>

#include <memory>

namespace BackupRestore {

namespace {

const QString kListFile = QStringLiteral("jsonModels.txt");
const QString kPreviewFile = QStringLiteral("preview.png");
const QString kLabelFile = QStringLiteral("template.json");

QString writeText(const QString& path, const QByteArray& text)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
        return QStringLiteral("Cannot write ") + path + QStringLiteral(": ") + file.errorString();
    return {};
}

// The list file: one member per label, in the store's order, each value the label's JSON text.
QString writeList(const HiveTemplateModelEx::BackupMap& labels, const QString& path)
{
    nlohmann::ordered_json list = nlohmann::ordered_json::object();
    for (const auto& [folder, json] : labels)
        list[folder.toStdString()] = json.toStdString();
    const QString error = writeText(path, QByteArray::fromStdString(list.dump()));
    if (error.isEmpty())
        consoleLine(QStringLiteral("JSON data written to ") + path);
    return error;
}

QString copyLabelFolders(const HiveTemplateModelEx::BackupMap& labels, const BackupContext& context)
{
    for (const auto& [folder, json] : labels) {
        const QString source = context.localRoot + QLatin1Char('/') + folder;
        // A label whose folder has gone is still listed; the restore reports it as not restored.
        if (!QFileInfo(source).isDir())
            continue;
        if (const std::optional<QString> error = FileToolEX::copyDirectory(source, context.backupRoot + QLatin1Char('/') + folder))
            return *error;
    }
    return {};
}

// The label as restored: a new folder, the prefixed name, the times of now and none of the
// archived local bookkeeping.
TemplateModel restoredRecord(const TemplateModel& archived, const QString& folder, const QString& prefix)
{
    TemplateModel record;
    record.id = archived.id;
    record.device = archived.device;
    record.userId = archived.userId;
    record.name = prefix + QLatin1Char('_') + archived.name;
    record.paperType = archived.paperType;
    record.paperCode = archived.paperCode;
    record.width = archived.width;
    record.height = archived.height;
    record.cableLength = archived.cableLength;
    record.cableRotation = archived.cableRotation;
    record.isCable = archived.isCable;
    record.isLengthFixed = archived.isLengthFixed;
    record.preview = archived.preview;
    record.ribbonData = archived.ribbonData;
    record.rotation = archived.rotation;
    record.version = archived.version;
    record.hasBg = archived.hasBg;
    record.bg = archived.bg;
    record.gap = archived.gap;
    record.isFixed = archived.isFixed;
    record.bgColorImgStr = archived.bgColorImgStr;
    record.templateType = archived.templateType;
    record.language = archived.language;
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(appClock().nowMs());
    record.createTime = DateTimeExtension::format(now, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    record.updateTime = record.createTime;
    record.updateTimeStamp = now.toMSecsSinceEpoch();
    record.localDirectoryName = folder;
    return record;
}

// A label folder of the archive is usable when it is a real folder and its preview, if any,
// is a PNG picture.
QString checkLabelFolder(const QString& folder)
{
    const QFileInfo info(folder);
    if (!info.isDir())
        return QStringLiteral("Label folder missing");
    const QString preview = folder + QLatin1Char('/') + kPreviewFile;
    if (QFileInfo::exists(preview) && QImageReader(preview).format() != "png")
        return QStringLiteral("Preview is not a PNG picture");
    return {};
}

// Copies the label's files into a new library folder and only then adds the record, so the
// library never lists a label without its files.
QString restoreOne(const QString& member, const TemplateModel& archived, const BackupContext& context)
{
    const QString source = context.restoreRoot + QLatin1Char('/') + member;
    if (QString error = checkLabelFolder(source); !error.isEmpty())
        return error;
    const QString folder = randomSHA1();
    const QString target = context.localRoot + QLatin1Char('/') + folder;
    const TemplateModel record = restoredRecord(archived, folder, context.restorePrefix ? context.restorePrefix() : QString());
    QString error;
    if (const std::optional<QString> copyError = FileToolEX::copyDirectory(source, target))
        error = *copyError;
    if (error.isEmpty())
        error = writeText(target + QLatin1Char('/') + kLabelFile, templateModelToJson(record).toUtf8());
    if (error.isEmpty() && !context.db->templates().addTemplateModel(record))
        error = QStringLiteral("Label store refused the label");
    if (!error.isEmpty())
        FileToolEX::deleteDirectory(target);
    return error;
}

RestoreResult failed(const QString& error)
{
    llog().e(QStringLiteral("还原模板数据 失败"));
    RestoreResult result;
    result.error = error;
    return result;
}

RestoreResult restoreUnpacked(const BackupContext& context)
{
    QFile listFile(context.restoreRoot + QLatin1Char('/') + kListFile);
    if (!listFile.open(QIODevice::ReadOnly))
        return failed(QStringLiteral("The archive holds no label list"));
    const QString text = QString::fromUtf8(listFile.readAll());
    llog().d(QStringLiteral("json : ") + text);
    if (text.isEmpty())
        return failed(QStringLiteral("The label list is empty"));
    ModelResult<HiveTemplateModelEx::RestoreMap> labels = HiveTemplateModelEx::convertJsonToMapModel(text);
    if (!labels)
        return failed(labels.error().message);
    // Member names become folder paths: nothing but the library's own folder names passes.
    for (const auto& [member, label] : *labels) {
        if (!isLabelFolderName(member))
            return failed(QStringLiteral("Not a label folder name: \"%1\"").arg(member));
    }

    RestoreResult result;
    for (const auto& [member, label] : *labels) {
        if (const QString error = restoreOne(member, label, context); error.isEmpty()) {
            ++result.restored;
        } else {
            llog().w(QStringLiteral("还原模板 失败 ") + member + QStringLiteral(": ") + error);
            result.failedNames.append(label.name);
        }
    }
    result.outcome = result.failedNames.isEmpty() ? RestoreResult::Outcome::restored : RestoreResult::Outcome::partial;
    llog().d(QStringLiteral("还原模板数据 成功"));
    return result;
}

} // namespace

bool isBackupFileName(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    return name.mid(name.lastIndexOf(QLatin1Char('.')) + 1) == QStringLiteral("zip");
}

void backup(const QString& archivePath, const BackupContext& context, QObject* guard,
            std::function<void(const BackupResult&)> done)
{
    auto finish = [archivePath, done](const QString& error) {
        if (!error.isEmpty()) {
            consoleLine(QStringLiteral("Error writing to file: ") + error);
            // Never leave something that looks like a backup but is not one.
            QFile::remove(archivePath);
        }
        done({error});
    };
    // The Backup folder is emptied first and keeps the archive's content afterwards.
    FileToolEX::deleteDirectory(context.backupRoot);
    runAfter(guard, 1000, [=] {
        FileToolEX::createDirectory(context.backupRoot);
        runAfter(guard, 1000, [=] {
            const HiveTemplateModelEx::BackupMap labels = context.db->templates().convertModelToJsonString();
            QString error = writeList(labels, context.backupRoot + QLatin1Char('/') + kListFile);
            if (error.isEmpty())
                error = copyLabelFolders(labels, context);
            llog().d(QStringLiteral("复制模板到备份目录 结束"));
            if (!error.isEmpty())
                return finish(error);
            runAfter(guard, 1000, [=] {
                const ZipTool::ZipResult zipped = ZipTool::zipFiles(archivePath, context.backupRoot, context.password);
                if (!zipped.ok())
                    return finish(zipped.error);
                runAfter(guard, 2000, [=] {
                    llog().d(QStringLiteral("压缩 结束"));
                    finish({});
                });
            });
        });
    });
}

void recove(const QString& archivePath, const BackupContext& context, QObject* guard,
            std::function<void(const RestoreResult&)> done)
{
    // A fresh folder for each restore, so nothing of an earlier archive can join this one.
    FileToolEX::deleteDirectory(context.restoreRoot);
    FileToolEX::createDirectory(context.restoreRoot);
    const ZipTool::ZipResult unpacked = ZipTool::unZipFile(context.restoreRoot, archivePath, context.password,
                                                           context.restoreLimits);
    RestoreResult result = unpacked.ok() ? restoreUnpacked(context) : failed(unpacked.error);
    if (result.outcome == RestoreResult::Outcome::failed) {
        FileToolEX::deleteDirectory(context.restoreRoot);
        done(result);
        return;
    }
    runAfter(guard, 1000, [context, result, done] {
        FileToolEX::deleteDirectory(context.restoreRoot);
        llog().d(QStringLiteral("还原模板数据 结束"));
        done(result);
    });
}

} // namespace BackupRestore
