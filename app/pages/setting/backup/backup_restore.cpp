#include "pages/setting/backup/backup_restore.h"

#include "common/clock/clock.h"
#include "common/clock/timer.h"
#include "common/extension/date_time_extension.h"
#include "common/log/console.h"
#include "common/log/llog.h"
#include "manager/database/hive_manager.h"
#include "pages/edit/models/base/json_reader.h"
#include "pages/edit/models/base/json_writer.h"
#include "pages/setting/backup/backup_journal.h"
#include "pages/setting/backup/restore_journal.h"
#include "tool/file/file_tool_ex.h"
#include "tool/file/whole_file.h"
#include "tool/id/random_sha1.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

#include <memory>
#include <type_traits>

namespace BackupRestore {

namespace {

const QString kListFile = QStringLiteral("jsonModels.txt");
const QString kPreviewFile = QStringLiteral("preview.png");
const QString kLabelFile = QStringLiteral("template.json");

// The list file: one member per label, in the store's order, each value the label's JSON text.
QString writeList(const HiveTemplateModelEx::BackupMap& labels, const QString& path)
{
    nlohmann::ordered_json list = nlohmann::ordered_json::object();
    for (const auto& [folder, json] : labels)
        list[folder.toStdString()] = json.toStdString();
    if (const std::optional<WholeFile::WriteError> error = WholeFile::write(path, QByteArray::fromStdString(list.dump())))
        return error->text();
    consoleLine(QStringLiteral("JSON data written to ") + path);
    return {};
}

// Runs `work` on a worker and `then` with its result on the UI thread, after the event loop
// has run; dropped when `guard` goes first.
template <class Work, class Then>
void onWorker(QObject* guard, Work work, Then then)
{
    using Result = std::invoke_result_t<Work>;
    auto* watcher = new QFutureWatcher<Result>(guard);
    QObject::connect(watcher, &QFutureWatcher<Result>::finished, watcher, [watcher, then = std::move(then)] {
        watcher->deleteLater();
        if constexpr (std::is_void_v<Result>)
            then();
        else
            then(watcher->result());
    });
    watcher->setFuture(QtConcurrent::run(std::move(work)));
}

// The archive's content in the Backup folder: the list file, then every label's folder.
QString writeWorkingCopy(const HiveTemplateModelEx::BackupMap& labels, const BackupContext& context)
{
    if (QString error = writeList(labels, context.backupRoot + QLatin1Char('/') + kListFile); !error.isEmpty())
        return error;
    for (const auto& [folder, json] : labels) {
        const QString source = context.localRoot + QLatin1Char('/') + folder;
        // A label whose folder has gone is still listed; the restore reports it as not restored.
        if (!QFileInfo(source).isDir())
            continue;
        if (const std::optional<FileToolEX::CopyError> error = FileToolEX::copyDirectory(source, context.backupRoot + QLatin1Char('/') + folder))
            return error->text();
    }
    return {};
}

// The label as restored: a new folder, the prefixed name, the times of now and none of the
// archived local bookkeeping.
TemplateModel restoredRecord(const TemplateModel& archived, const QString& folder, const QString& prefix, qint64 nowMs)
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
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(nowMs);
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

// One label of the archive on its way into the library: the archive's folder, and the record
// with its new folder, made on the UI thread before the files move.
struct Planned {
    QString member;
    QString name;  // as archived, for the report
    TemplateModel record;
};

QString targetOf(const TemplateModel& record, const BackupContext& context)
{
    return context.localRoot + QLatin1Char('/') + record.localDirectoryName;
}

// Copies the label's files into its new library folder and writes its record there; the folder
// goes again on failure. The record itself is added later, so the library never lists a label
// without its files.
QString stageOne(const Planned& label, const BackupContext& context)
{
    const QString source = context.restoreRoot + QLatin1Char('/') + label.member;
    if (QString error = checkLabelFolder(source); !error.isEmpty())
        return error;
    const QString target = targetOf(label.record, context);
    QString error;
    if (const std::optional<FileToolEX::CopyError> copyError = FileToolEX::copyDirectory(source, target))
        error = copyError->text();
    if (error.isEmpty()) {
        if (const std::optional<WholeFile::WriteError> refused
            = WholeFile::write(target + QLatin1Char('/') + kLabelFile, templateModelToJson(label.record).toUtf8()))
            error = refused->text();
    }
    if (!error.isEmpty())
        FileToolEX::deleteDirectory(target);
    return error;
}

// What the staging hands back: one error per label, empty for a label in place, or why no
// label was staged.
struct Staged {
    QString error;
    QStringList errors;
};

// The slow part after the unpacking, off the UI thread: every label's files into the library,
// then the unpacked archive removed. The journal names the new folders before the first is
// made, so a restore cut off on the way can be taken back.
Staged stageAll(const QList<Planned>& labels, const BackupContext& context)
{
    Staged staged;
    QStringList folders;
    for (const Planned& label : labels)
        folders.append(label.record.localDirectoryName);
    staged.error = RestoreJournal::write(context, folders);
    if (staged.error.isEmpty()) {
        staged.errors.reserve(labels.size());
        for (const Planned& label : labels)
            staged.errors.append(stageOne(label, context));
    } else {
        RestoreJournal::remove(context);
    }
    FileToolEX::deleteDirectory(context.restoreRoot);
    return staged;
}

RestoreResult failed(const QString& error)
{
    llog().e(QStringLiteral("还原模板数据 失败"));
    RestoreResult result;
    result.error = error;
    return result;
}

// What the worker hands back: the decoded list, or why the archive adds nothing.
struct Unpacked {
    QString error;
    HiveTemplateModelEx::RestoreMap labels;
    qint64 listBytes = 0;
};

// The list file is bounded before it is read: the reader takes no more than this anyway.
Unpacked readList(const QString& path)
{
    Unpacked unpacked;
    // The archive decides what stands under that name: only a regular file is read.
    const FileToolEX::ReadResult list = FileToolEX::readRegularFile(path, JsonText::kMaxBytes);
    if (list.failure == FileToolEX::ReadResult::Failure::tooLarge) {
        unpacked.error = QStringLiteral("The label list is larger than %1 bytes").arg(JsonText::kMaxBytes);
        return unpacked;
    }
    if (!list.ok()) {
        unpacked.error = QStringLiteral("The archive holds no label list");
        return unpacked;
    }
    const QByteArray& text = list.bytes;
    unpacked.listBytes = text.size();
    if (text.isEmpty()) {
        unpacked.error = QStringLiteral("The label list is empty");
        return unpacked;
    }
    ModelResult<HiveTemplateModelEx::RestoreMap> labels = HiveTemplateModelEx::convertJsonToMapModel(text);
    if (!labels) {
        unpacked.error = labels.error().message;
        return unpacked;
    }
    // Member names become folder paths: nothing but the library's own folder names passes.
    for (const auto& [member, label] : *labels) {
        if (!isLabelFolderName(member)) {
            unpacked.error = QStringLiteral("Not a label folder name: \"%1\"").arg(member);
            return unpacked;
        }
    }
    unpacked.labels = std::move(*labels);
    return unpacked;
}

// The slow part of a restore, off the UI thread: a fresh folder (so nothing of an earlier
// archive can join this one), the bounded unpacking and the decoded list. No records, no logs.
Unpacked unpackArchive(const QString& archivePath, const BackupContext& context)
{
    // From here on, a start after the program was ended finds the restore unfinished.
    if (QString error = RestoreJournal::write(context, {}); !error.isEmpty())
        return Unpacked{error};
    FileToolEX::deleteDirectory(context.restoreRoot);
    FileToolEX::createDirectory(context.restoreRoot);
    const ZipTool::ZipResult result = ZipTool::unZipFile(context.restoreRoot, archivePath, context.password,
                                                         context.restoreLimits);
    Unpacked unpacked = result.ok() ? readList(context.restoreRoot + QLatin1Char('/') + kListFile) : Unpacked{result.error};
    if (!unpacked.error.isEmpty()) {
        FileToolEX::deleteDirectory(context.restoreRoot);
        RestoreJournal::remove(context);
    }
    return unpacked;
}

// The records, made on the UI thread: the clock's time and the prefix of the current language.
QList<Planned> plan(const Unpacked& unpacked, const BackupContext& context)
{
    const QString prefix = context.restorePrefix ? context.restorePrefix() : QString();
    const qint64 now = appClock().nowMs();
    QList<Planned> labels;
    labels.reserve(qsizetype(unpacked.labels.size()));
    for (const auto& [member, label] : unpacked.labels)
        labels.append({member, label.name, restoredRecord(label, randomSHA1(), prefix, now)});
    return labels;
}

// Adds the record of every label whose files are in place. The folders of records the store
// refused are named in `refused`, for removal off the UI thread.
RestoreResult addRecords(const QList<Planned>& labels, QStringList errors, const BackupContext& context,
                         QStringList* refused)
{
    RestoreResult result;
    for (qsizetype i = 0; i < labels.size(); ++i) {
        const Planned& label = labels[i];
        if (errors[i].isEmpty() && !context.db->templates().addTemplateModel(label.record)) {
            errors[i] = QStringLiteral("Label store refused the label");
            refused->append(targetOf(label.record, context));
        }
        if (errors[i].isEmpty()) {
            ++result.restored;
        } else {
            llog().w(QStringLiteral("还原模板 失败 ") + label.member + QStringLiteral(": ") + errors[i]);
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
    // The archive is written beside the path and moved there only when complete: a failure
    // leaves an earlier archive at the path as it was, and takes away the working copy it made.
    auto finish = [=](const QString& error) {
        if (error.isEmpty()) {
            BackupJournal::remove(context);
            return done({});
        }
        consoleLine(QStringLiteral("Error writing to file: ") + error);
        onWorker(guard, [context] {
            BackupJournal::clearWorkingCopy(context);
            BackupJournal::remove(context);
        }, [done, error] { done({error}); });
    };
    // From here on, a start after the program was ended finds the backup unfinished.
    if (const QString error = BackupJournal::write(context, archivePath); !error.isEmpty())
        return finish(error);
    // Emptying, filling and packing the Backup folder grow with the library: they run on
    // workers, and only the label list is read here. The folder keeps the archive's content
    // afterwards.
    const auto pack = [=] {
        onWorker(guard, [=] { return ZipTool::zipFiles(archivePath, context.backupRoot, context.password); },
                 [=](const ZipTool::ZipResult& zipped) {
            if (!zipped.ok())
                return finish(zipped.error);
            runAfter(guard, 2000, [=] {
                llog().d(QStringLiteral("压缩 结束"));
                finish({});
            });
        });
    };
    const auto fill = [=] {
        const HiveTemplateModelEx::BackupMap labels = context.db->templates().convertModelToJsonString();
        onWorker(guard, [=] { return writeWorkingCopy(labels, context); }, [=](const QString& error) {
            llog().d(QStringLiteral("复制模板到备份目录 结束"));
            if (!error.isEmpty())
                return finish(error);
            runAfter(guard, 1000, pack);
        });
    };
    onWorker(guard, [root = context.backupRoot] { FileToolEX::deleteDirectory(root); }, [=] {
        runAfter(guard, 1000, [=] {
            FileToolEX::createDirectory(context.backupRoot);
            runAfter(guard, 1000, fill);
        });
    });
}

void recove(const QString& archivePath, const BackupContext& context, QObject* guard,
            std::function<void(const RestoreResult&)> done)
{
    // Unpacking, copying and deleting run on workers; the UI thread only makes and adds the
    // records. The loading overlay stays up until `done`.
    auto finish = [guard, done](const RestoreResult& result) {
        runAfter(guard, 1000, [result, done] {
            llog().d(QStringLiteral("还原模板数据 结束"));
            done(result);
        });
    };
    onWorker(guard, [archivePath, context] { return unpackArchive(archivePath, context); },
             [guard, context, done, finish](const Unpacked& unpacked) {
        if (!unpacked.error.isEmpty())
            return done(failed(unpacked.error));
        // The list can be tens of megabytes: its size is logged, not its text.
        llog().d(QStringLiteral("json : %1 bytes, %2 labels").arg(unpacked.listBytes).arg(unpacked.labels.size()));
        const QList<Planned> labels = plan(unpacked, context);
        onWorker(guard, [labels, context] { return stageAll(labels, context); },
                 [guard, labels, context, done, finish](const Staged& staged) {
            if (!staged.error.isEmpty())
                return done(failed(staged.error));
            QStringList refused;
            const RestoreResult result = addRecords(labels, staged.errors, context, &refused);
            // Every record is in: the restore is no longer one to take back.
            onWorker(guard, [refused, context] {
                for (const QString& folder : refused)
                    FileToolEX::deleteDirectory(folder);
                RestoreJournal::remove(context);
            }, [finish, result] { finish(result); });
        });
    });
}

} // namespace BackupRestore
