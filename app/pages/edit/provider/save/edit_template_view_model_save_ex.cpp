/*
 * Stores a label as a folder of files plus a database record, in three queued operations: save,
 * print-history entry and duplicate. Each takes a queue turn, builds a Run, reads the holder's
 * document, prepares the target folder and stores the record last. Run carries what a failure
 * needs to undo the folder, and its end reports the result and gives the turn back, so each path
 * after makeRun has to reach end once, directly or through fail. The save alone can replace files
 * in an existing folder, which is why it uses the journal.
 */
#include "pages/edit/provider/save/edit_template_view_model_save_ex.h"

#include "common/clock/clock.h"
#include "common/log/llog.h"
#include "l10n/localize.h"
#include "manager/database/hive_manager.h"
#include "pages/edit/models/base/record_support.h"
#include "pages/edit/provider/save/label_folder_files.h"
#include "pages/edit/provider/save/label_folder_pictures.h"
#include "pages/edit/provider/save/label_save_journal.h"
#include "pages/edit/provider/save/label_save_queue.h"
#include "tool/file/file_tool_ex.h"
#include "tool/file/whole_file.h"
#include "tool/id/random_sha1.h"

#include <QDir>
#include <QFile>

#include <utility>
#include <vector>

namespace EditTemplateViewModelSaveEX {

namespace {

QString join(const QString& root, const QString& name) { return root + QLatin1Char('/') + name; }

void stamp(TemplateModel& model, qint64 now)
{
    model.version = 6;
    model.updateTime = LabelFolderFiles::updateTimeText(now);
    model.updateTimeStamp = now;
    model.localTemplateID.reset();
}

// The message key for a label store whose files were taken from under the program: the whole
// data folder deleted, or the database file replaced or removed with its folder still there.
QString storeGoneKey(const HiveManager& db)
{
    return QDir(db.database()->folder()).exists() ? QStringLiteral("libraryNotWritten") : QStringLiteral("dataFolderGone");
}

// A refused folder copy in the user's words: what went wrong and on which path, the system's
// reason last.
QString copyMessage(const FileToolEX::CopyError& error)
{
    using Failure = FileToolEX::CopyError::Failure;
    switch (error.failure) {
    case Failure::folderNotCreated:
        return Localize().folderNotCreated(error.path, error.reason);
    case Failure::noSuchFolder:
        return Localize().folderMissing(error.path);
    case Failure::folderNotRead:
        return Localize().folderNotRead(error.path, error.reason);
    case Failure::fileNotRead:
        return Localize().fileNotRead(error.path, error.reason);
    case Failure::fileNotWritten:
        break;
    }
    return Localize().fileNotWritten(error.path, error.reason);
}

// One save in progress: its values, the folder it made (removed again when the save fails), the
// files it replaced in a folder that was there before (put back when it fails) and the end of
// its queue turn.
struct Run {
    LabelSaveContext context;
    SaveDone done;
    std::function<void()> finished;
    QString folder;
    bool madeFolder = false;
    // Path and old bytes in the order of replacing; nullopt stands for a file that was not there
    // before, which putBack deletes.
    std::vector<std::pair<QString, std::optional<QByteArray>>> replaced;
    std::optional<SaveResult::MovedFolder> picturesMoved;
    // True only between a successful startJournal and endJournal, so a save that wrote no journal
    // does not remove one.
    bool journalled = false;

    void fail(const QString& error) { fail(error, error); }
    // The log keeps the program's words; the user is shown a message key or a text in their language.
    void fail(const QString& error, const QString& shown)
    {
        llog().e(QStringLiteral("Label save failed: ") + error);
        // A folder made by this save goes as a whole; an older one gets its files back. A failure
        // before makeFolder has neither the flag nor remembered files, so nothing is touched and
        // the undo counts as done.
        const bool undone = madeFolder ? QDir(folder).removeRecursively() : putBack();
        // A folder not put back as it was is brought in line with its record at the next start.
        if (undone)
            endJournal();
        // A full disk is said in the user's language; the log keeps the whole reason.
        end({std::nullopt, error.contains(QLatin1String("The disk is full")) ? QStringLiteral("diskFull") : shown});
    }
    // A refused record: the message key for database files taken from under the program, which
    // the user can act on, or the plain reason.
    void failStore(const QString& reason)
    {
        fail(context.db && context.db->storeGone() ? storeGoneKey(*context.db) : reason);
    }
    // Keeps what a file of a folder that was there before holds, for a failure of the save.
    void remember(const QString& path)
    {
        if (madeFolder)
            return;
        QFile old(path);
        replaced.emplace_back(path, old.open(QIODevice::ReadOnly) ? std::optional<QByteArray>(old.readAll()) : std::nullopt);
    }
    // False after a refused write, which ends the save.
    bool write(const QString& path, const QByteArray& bytes)
    {
        remember(path);
        std::optional<WholeFile::WriteError> error = WholeFile::write(path, bytes);
        if (error)
            failWrite(*error);
        return !error;
    }
    void failWrite(const WholeFile::WriteError& error) { fail(error.text(), Localize().fileNotWritten(error.path, error.reason)); }
    void failCopy(const FileToolEX::CopyError& error) { fail(error.text(), copyMessage(error)); }
    // Writes the journal before the first file of a folder that was there before is replaced;
    // false, the save ended, when it cannot.
    bool startJournal()
    {
        // A new folder needs no journal, and none is kept when the context gives no path for it;
        // both cases let the save go on. Otherwise only the folder's own name is recorded, not its
        // full path.
        if (madeFolder || context.saveJournal.isEmpty())
            return true;
        if (const std::optional<WholeFile::WriteError> error = LabelSaveJournal::write(context.saveJournal, QDir(folder).dirName())) {
            failWrite(*error);
            return false;
        }
        journalled = true;
        return true;
    }
    void endJournal()
    {
        if (journalled)
            LabelSaveJournal::remove(context.saveJournal);
        journalled = false;
    }
    // True when every replaced file holds its old bytes again.
    bool putBack()
    {
        // Goes backwards so that a path remembered twice would end with its earliest bytes. A
        // refusal is logged and the remaining files are still tried; the false result makes fail
        // leave the journal in place.
        bool all = true;
        for (auto it = replaced.rbegin(); it != replaced.rend(); ++it) {
            const auto& [path, bytes] = *it;
            std::optional<QString> error;
            if (bytes) {
                if (std::optional<WholeFile::WriteError> refused = WholeFile::write(path, *bytes))
                    error = refused->text();
            } else if (QFile::exists(path) && !QFile::remove(path))
                error = QStringLiteral("Cannot delete ") + path;
            if (error) {
                llog().e(QStringLiteral("A file of the failed save could not be put back: ") + *error);
                all = false;
            }
        }
        replaced.clear();
        return all;
    }
    void end(const SaveResult& result)
    {
        // The caller hears the result before the queue turn is given up; done may be empty, but
        // finished is called unchecked and must be set.
        if (done)
            done(result);
        finished();
    }
    // Makes the folder; false, the save ended, when it cannot.
    bool makeFolder(const QString& path)
    {
        folder = path;
        // Asked before the folder is made, since afterwards it exists in either case. A wrong true
        // here would let fail delete an old label's folder with everything in it.
        madeFolder = !QDir(path).exists();
        const std::optional<QString> reason = FileToolEX::makeFolder(path);
        if (!reason)
            return true;
        fail(QStringLiteral("Cannot create the folder %1: %2").arg(path, *reason), Localize().folderNotCreated(path, *reason));
        return false;
    }
};

// An empty root is refused because join would then give a path at the file system's root: an empty
// root and the name abc make /abc.
bool ready(const LabelSaveContext& context) { return context.db && context.db->isOpen() && !context.localRoot.isEmpty(); }

QByteArray jsonBytes(const TemplateModel& model) { return templateModelToJson(model).toUtf8(); }

void finishLocalSave(const std::shared_ptr<Run>& run, const std::shared_ptr<EditTemplateViewModel>& holder,
                     const TemplateModel& saved, bool recordExists)
{
    HiveTemplateModelEx store = run->context.db->templates();
    const bool stored = recordExists ? store.updataTemplateModel(saved) : store.addTemplateModel(saved);
    if (!stored)
        return run->failStore(QStringLiteral("labelNotStored"));
    // Only now do files and record agree. Ended before the store call, the journal would be
    // missing if the program stopped between the two with the files already replaced.
    run->endJournal();
    // An update leaves the holder as it is. A newly added record makes the saved model the
    // holder's document, so the next save finds that record and updates it.
    if (!recordExists)
        holder->updateModel(saved);
    if (run->context.reloadLocal)
        run->context.reloadLocal();
    run->end({saved, {}, run->picturesMoved});
}

// An open local label keeps its directory name and is saved in place, while an open history entry
// (type 1) or a new name draws fresh names and copies the old folder. For example, type 0 with
// folder a1 and no new name writes to localRoot/a1 again and copies nothing; with a new name it
// copies localRoot/a1 into a new random folder beside it.
void runLocalSave(const std::shared_ptr<Run>& run, const std::shared_ptr<EditTemplateViewModel>& holder,
                  const SaveRequest& request)
{
    const LabelSaveContext& context = run->context;
    if (!ready(context))
        return run->fail(QStringLiteral("labelStoreNotOpen"));
    // Nothing is written that the record could not follow.
    if (context.db->storeGone())
        return run->fail(storeGoneKey(*context.db));

    const TemplateModel source = holder->getLastState();
    const QString oldName = source.localDirectoryName;
    const qint64 oldType = source.localStorageType;
    const qint64 now = appClock().nowMs();

    TemplateModel saved = source;
    stamp(saved, now);
    // The stored model drops the old preview value; the delayed step receives it separately as
    // oldPreview in case the picture has to be fetched.
    saved.preview.clear();
    if (request.ribbonData)
        saved.ribbonData = *request.ribbonData;
    saved.localShareID.clear();
    saved.localDirectoryName = oldName.isEmpty() ? randomSHA1() : oldName;
    saved.localStorageType = 0;

    QString sourceFolder;
    if (oldType == 1) {
        saved.localUUID = RecordSupport::newUUID();
        saved.localDirectoryName = randomSHA1();
        saved.localHistoryPrintNum = 0;
        saved.localHistoryPrintDevice.reset();
        sourceFolder = join(context.historyRoot, oldName);
    }
    llog().d(QStringLiteral("directoryName :") + saved.localDirectoryName);
    // Comes after the history case and overrides its names, so a history entry saved under a new
    // name still copies from the history root and keeps its print count reset.
    if (request.newName) {
        saved.id = 0;
        saved.name = *request.newName;
        saved.localUUID = RecordSupport::newUUID();
        saved.localDirectoryName = randomSHA1();
        llog().d(QStringLiteral("新模板 localUUID :") + saved.localUUID);
        sourceFolder = join(oldType == 1 ? context.historyRoot : context.localRoot, oldName);
    }

    // Looked up by the final directory name, so it must follow both cases above; a fresh random
    // name has no record yet and leads to an add.
    const bool recordExists = context.db->templates().checkHasTemplateModel(saved.localDirectoryName);
    if (!run->makeFolder(join(context.localRoot, saved.localDirectoryName)))
        return;
    // sourceFolder is set even when the old document had no directory name. With the root /d it
    // would then be /d/, and the whole root would be copied into the new label, hence the test of
    // oldName.
    if (!sourceFolder.isEmpty() && !oldName.isEmpty() && QDir(sourceFolder).exists()) {
        if (std::optional<FileToolEX::CopyError> error = FileToolEX::copyDirectory(sourceFolder, run->folder))
            return run->failCopy(*error);
        // The new label shows the copies, which stay when the source goes.
        saved = LabelFolderPictures::movedInto(std::move(saved), sourceFolder, run->folder);
        run->picturesMoved = SaveResult::MovedFolder{sourceFolder, run->folder};
    }

    // The queue turn stays held during the delay. The closure has its own copies of the values and
    // shares run and holder, so they outlive this function.
    appClock().schedule(context.settleDelayMs, [run, holder, request, saved, recordExists,
                                                oldPreview = source.preview] {
        if (!run->startJournal())
            return;
        if (!run->write(run->folder + QStringLiteral("/template.json"), jsonBytes(saved)))
            return;
        const QString previewPath = run->folder + QStringLiteral("/preview.png");
        if (request.picture || request.imageData) {
            const double radius = run->context.cornerRadius;
            // The unencoded picture wins over imageData. When the chosen one gives no preview, the
            // save goes on without writing one, and a preview.png already in the folder stays.
            if (std::optional<QByteArray> preview = request.picture ? LabelFolderFiles::roundedPreview(*request.picture, radius)
                                                                    : LabelFolderFiles::roundedPreview(*request.imageData, radius)) {
                if (!run->write(previewPath, *preview))
                    return;
            }
        } else if (oldPreview.startsWith(QStringLiteral("http")) && run->context.fetchPreview) {
            // The save ends inside this callback, so the return after the call is needed: falling
            // through would store the record and end the turn a second time.
            run->context.fetchPreview(oldPreview, [run, holder, saved, recordExists, previewPath](int status, QByteArray body) {
                // storeFetchedPreview writes the file itself, past Run::write, so the old one is
                // remembered here. A failed download does not fail the save, but a refused record
                // still puts an older folder's preview back.
                run->remember(previewPath);
                if (LabelFolderFiles::storeFetchedPreview(previewPath, status, body))
                    llog().d(QStringLiteral("图片下载完成！"));
                finishLocalSave(run, holder, saved, recordExists);
            });
            return;
        }
        finishLocalSave(run, holder, saved, recordExists);
    });
}

std::shared_ptr<Run> makeRun(LabelSaveContext context, SaveDone done, std::function<void()> finished)
{
    auto run = std::make_shared<Run>();
    run->context = std::move(context);
    run->done = std::move(done);
    run->finished = std::move(finished);
    return run;
}

} // namespace

QString getDirPath(EditTemplateViewModel& holder, const LabelSaveContext& context, const QString& directoryName,
                   bool isHistory)
{
    QString name = directoryName;
    if (name.isEmpty()) {
        TemplateModel model = holder.getLastState();
        name = model.localDirectoryName.isEmpty() ? randomSHA1() : model.localDirectoryName;
        // True only when a random name was just drawn. Writing it back to the holder makes the
        // next call return the same folder instead of another new one.
        if (model.localDirectoryName != name) {
            model.localDirectoryName = name;
            holder.updateModel(model);
        }
    }
    llog().d(QStringLiteral("保存的模板文件夹 :") + name);
    const QString path = join(isHistory ? context.historyRoot : context.localRoot, name);
    QDir().mkpath(path);
    return path;
}

QString getDirPath(EditTemplateViewModel& holder)
{
    const LabelSaveContext context = defaultLabelSaveContext();
    return context.localRoot.isEmpty() ? QString() : getDirPath(holder, context);
}

void saveTemplateToDB(std::shared_ptr<EditTemplateViewModel> holder, SaveRequest request, SaveDone done,
                      LabelSaveContext context)
{
    // The document is read when the turn comes, not when the save is requested. Two quick saves of
    // a history entry thus make one label: if the first succeeds, it puts the new label into the
    // holder, and the second finds its record and updates it.
    labelSaveQueue().enqueue([holder = std::move(holder), request = std::move(request), done = std::move(done),
                              context = std::move(context)](std::function<void()> finished) mutable {
        runLocalSave(makeRun(std::move(context), std::move(done), std::move(finished)), holder, request);
    });
}

void saveTemplateHistoyToDB(std::shared_ptr<EditTemplateViewModel> holder, std::optional<QByteArray> preview,
                            qint64 copies, const QString& printerName, SaveDone done, LabelSaveContext context)
{
    labelSaveQueue().enqueue([holder = std::move(holder), preview = std::move(preview), copies, printerName,
                              done = std::move(done), context = std::move(context)](std::function<void()> finished) mutable {
        const auto run = makeRun(std::move(context), std::move(done), std::move(finished));
        if (!ready(run->context) || run->context.historyRoot.isEmpty())
            return run->fail(QStringLiteral("labelStoreNotOpen"));
        const TemplateModel source = holder->getLastState();
        TemplateModel entry = source;
        stamp(entry, appClock().nowMs());
        entry.id = 0;
        entry.localUUID = RecordSupport::newUUID();
        entry.localDirectoryName = randomSHA1();
        entry.localStorageType = 1;
        entry.localHistoryPrintNum = copies;
        entry.localHistoryPrintDevice = printerName;
        entry.localHistoryPrintTimeMillis = appClock().nowMs();
        llog().d(QStringLiteral("保存打印历史 directoryName :") + entry.localDirectoryName);

        if (!run->makeFolder(join(run->context.historyRoot, entry.localDirectoryName)))
            return;
        if (!source.localDirectoryName.isEmpty() && source.localStorageType != 1) {
            const QString from = join(run->context.localRoot, source.localDirectoryName);
            if (QDir(from).exists()) {
                if (std::optional<FileToolEX::CopyError> error = FileToolEX::copyDirectory(from, run->folder))
                    return run->failCopy(*error);
                entry = LabelFolderPictures::movedInto(std::move(entry), from, run->folder);
            }
        }
        // Written after the copy, so it replaces a template.json that came with the source folder
        // and carries the entry's own values. Nothing is remembered first, because the folder has
        // a fresh random name and a failure removes it whole.
        if (std::optional<WholeFile::WriteError> error
            = WholeFile::write(run->folder + QStringLiteral("/template.json"), jsonBytes(entry)))
            return run->failWrite(*error);
        // Stored as given, with no corner rounding; without a preview, a preview.png copied from
        // the source folder stays.
        if (preview) {
            if (std::optional<WholeFile::WriteError> error = WholeFile::write(run->folder + QStringLiteral("/preview.png"), *preview))
                return run->failWrite(*error);
        }
        if (!run->context.db->templateHistory().addTemplateHistoryModel(entry))
            return run->failStore(QStringLiteral("printHistoryNotStored"));
        llog().d(QStringLiteral("模板打印历史 DB 保存成功"));
        if (run->context.reloadHistory)
            run->context.reloadHistory();
        run->end({entry, {}});
    });
}

// Unlike the save, this does not look for an existing record: the directory name has just been
// drawn at random, so the copy is added as a new one.
void copyTemplateToDB(std::shared_ptr<EditTemplateViewModel> holder, const QString& newName, SaveDone done,
                      LabelSaveContext context)
{
    labelSaveQueue().enqueue([holder = std::move(holder), newName, done = std::move(done),
                              context = std::move(context)](std::function<void()> finished) mutable {
        const auto run = makeRun(std::move(context), std::move(done), std::move(finished));
        if (!ready(run->context))
            return run->fail(QStringLiteral("labelStoreNotOpen"));
        const TemplateModel source = holder->getLastState();
        TemplateModel copy = source;
        stamp(copy, appClock().nowMs());
        copy.id = 0;
        copy.name = newName;
        copy.localUUID = RecordSupport::newUUID();
        copy.localDirectoryName = randomSHA1();
        copy.localStorageType = 0;
        llog().d(QStringLiteral("复制本地模板 directoryName :") + copy.localDirectoryName);

        if (!run->makeFolder(join(run->context.localRoot, copy.localDirectoryName)))
            return;
        if (!source.localDirectoryName.isEmpty()) {
            const QString from = join(run->context.localRoot, source.localDirectoryName);
            if (QDir(from).exists()) {
                if (std::optional<FileToolEX::CopyError> error = FileToolEX::copyDirectory(from, run->folder))
                    return run->failCopy(*error);
                copy = LabelFolderPictures::movedInto(std::move(copy), from, run->folder);
            }
        }
        if (!run->context.db->templates().addTemplateModel(copy))
            return run->failStore(QStringLiteral("labelCopyNotStored"));
        // The copy becomes the open document only after its record is stored; a refused copy
        // leaves the holder on the old label.
        holder->updateModel(copy);
        if (run->context.reloadLocal)
            run->context.reloadLocal();
        run->end({copy, {}});
    });
}

} // namespace EditTemplateViewModelSaveEX
