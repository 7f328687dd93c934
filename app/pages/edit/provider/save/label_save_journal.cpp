/*
 * Notes on disk which label folder is being saved, and uses a note left behind to bring the
 * database record in line with the folder's template.json. The note has to exist before the
 * folder's files change and go once the save has ended, since its mere presence marks a cut-off
 * save. Settling compares the file's label with the record, stores the file's content under the
 * record's own local fields, and drops the note last.
 */
#include "pages/edit/provider/save/label_save_journal.h"

#include "common/log/llog.h"
#include "manager/database/hive_manager.h"
#include "pages/edit/models/base/json_reader.h"
#include "tool/file/file_tool_ex.h"
#include "tool/file/whole_file.h"
#include "tool/id/random_sha1.h"

#include <QFile>
#include <QFileInfo>

#include <nlohmann/json.hpp>

namespace LabelSaveJournal {

namespace {

const char* const kFolder = "folder";
constexpr qint64 kMaxJournalBytes = 4096;

// The folder the journal names; only the name of a label folder counts, whatever the file holds.
QString readFolder(const QString& journal)
{
    const FileToolEX::ReadResult file = FileToolEX::readRegularFile(journal, kMaxJournalBytes);
    if (!file.ok()) {
        llog().e(QStringLiteral("save journal unreadable: ") + file.error);
        return {};
    }
    // The final false turns parse exceptions off: broken text gives a discarded value, which is
    // not an object and so fails the next check.
    const nlohmann::json parsed = nlohmann::json::parse(file.bytes.constBegin(), file.bytes.constEnd(), nullptr, false);
    if (!parsed.is_object() || !parsed.contains(kFolder) || !parsed[kFolder].is_string())
        return {};
    const QString folder = QString::fromStdString(parsed[kFolder].get<std::string>());
    // The name becomes both the record's key and a part of a path under the local root, so any
    // other text counts as no folder.
    return isLabelFolderName(folder) ? folder : QString();
}

// The record as the save left it: the label of the folder's file, with the record's own local
// bookkeeping and what a local save sets there.
TemplateModel settled(const TemplateModel& fromFile, const TemplateModel& record)
{
    // Starting from the file means that a field not named below follows the file, while the
    // label's local identity and print history stay the record's.
    TemplateModel model = fromFile;
    model.localUUID = record.localUUID;
    model.localDirectoryName = record.localDirectoryName;
    model.localHistoryPrintNum = record.localHistoryPrintNum;
    model.localHistoryPrintDevice = record.localHistoryPrintDevice;
    model.localHistoryPrintTimeMillis = record.localHistoryPrintTimeMillis;
    model.isPreview = record.isPreview;
    model.localShareID.clear();
    model.localStorageType = 0;
    model.localTemplateID.reset();
    return model;
}

} // namespace

std::optional<WholeFile::WriteError> write(const QString& journal, const QString& folder)
{
    nlohmann::ordered_json entry = nlohmann::ordered_json::object();
    entry[kFolder] = folder.toStdString();
    return WholeFile::write(journal, QByteArray::fromStdString(entry.dump()));
}

void remove(const QString& journal)
{
    QFile::remove(journal);
}

bool settleCutOff(HiveManager& db, const QString& journal, const QString& localRoot)
{
    // With the database closed the journal is left in place, so a later call can still settle it.
    if (journal.isEmpty() || !QFileInfo::exists(journal) || !db.isOpen())
        return false;
    // An unreadable journal gives an empty name: no record is looked up and the journal is simply
    // removed.
    const QString folder = readFolder(journal);
    bool changed = false;
    HiveTemplateModelEx store = db.templates();
    // A folder without a record is adopted with the other such folders.
    if (const std::optional<TemplateModel> record = folder.isEmpty() ? std::nullopt : store.getTemplateModel(folder)) {
        const FileToolEX::ReadResult file
            = FileToolEX::readRegularFile(localRoot + QLatin1Char('/') + folder + QStringLiteral("/template.json"), JsonText::kMaxBytes);
        std::optional<TemplateModel> label;
        if (file.ok()) {
            if (ModelResult<TemplateModel> read = templateModelFromJson(QString::fromUtf8(file.bytes)))
                label = *read;
        }
        if (!label) {
            // This case goes on to the removal below, so it is not tried again at the next start.
            llog().w(QStringLiteral("cut-off save: the label file of %1 is unreadable, its record stays").arg(folder));
        } else if (templateModelToJson(*label) != templateModelToJson(*record)) {
            if (!store.updataTemplateModel(settled(*label, *record))) {
                // Kept, so that the next start tries again.
                llog().e(QStringLiteral("cut-off save: the record of %1 could not follow its folder").arg(folder));
                return false;
            }
            llog().w(QStringLiteral("cut-off save: the record of %1 follows its folder").arg(folder));
            changed = true;
        }
    }
    // Reached when the record was updated, already matched, does not exist or has no readable
    // label file; only a refused update returns earlier.
    remove(journal);
    return changed;
}

} // namespace LabelSaveJournal
