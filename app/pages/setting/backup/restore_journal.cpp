#include "pages/setting/backup/restore_journal.h"

#include "common/log/llog.h"
#include "manager/database/hive_manager.h"
#include "tool/file/file_tool_ex.h"
#include "tool/file/whole_file.h"
#include "tool/id/random_sha1.h"

#include <QFile>
#include <QFileInfo>

#include <nlohmann/json.hpp>

namespace RestoreJournal {

namespace {

const char* const kFolders = "folders";

// A restore brings at most as many folders as an archive may hold entries.
constexpr qint64 kMaxJournalBytes = qint64(16) << 20;

// The folders the journal names; only names of label folders count, whatever the file holds.
QStringList readFolders(const QString& path)
{
    const FileToolEX::ReadResult file = FileToolEX::readRegularFile(path, kMaxJournalBytes);
    if (!file.ok()) {
        llog().e(QStringLiteral("restore journal unreadable: ") + file.error);
        return {};
    }
    const nlohmann::json journal = nlohmann::json::parse(file.bytes.constBegin(), file.bytes.constEnd(), nullptr, false);
    QStringList folders;
    if (!journal.is_object() || !journal.contains(kFolders) || !journal[kFolders].is_array())
        return folders;
    for (const nlohmann::json& folder : journal[kFolders]) {
        const QString name = folder.is_string() ? QString::fromStdString(folder.get<std::string>()) : QString();
        if (isLabelFolderName(name))
            folders.append(name);
    }
    return folders;
}

} // namespace

QString write(const BackupContext& context, const QStringList& folders)
{
    nlohmann::ordered_json journal = nlohmann::ordered_json::object();
    journal[kFolders] = nlohmann::ordered_json::array();
    for (const QString& folder : folders)
        journal[kFolders].push_back(folder.toStdString());
    // Replaced whole or not at all: a journal cut in two would name no folder.
    if (const std::optional<WholeFile::WriteError> error
        = WholeFile::write(context.restoreJournal, QByteArray::fromStdString(journal.dump())))
        return error->text();
    return {};
}

void remove(const BackupContext& context)
{
    QFile::remove(context.restoreJournal);
}

bool takeBackCutOff(const BackupContext& context)
{
    const bool cutOff = QFileInfo::exists(context.restoreJournal);
    bool takenBack = true;
    if (cutOff) {
        HiveTemplateModelEx store = context.db->templates();
        for (const QString& folder : readFolders(context.restoreJournal)) {
            if (store.checkHasTemplateModel(folder)) {
                TemplateModel record;
                record.localDirectoryName = folder;
                // A record that stays keeps its files: the library never lists a label without them.
                if (!store.deleteTemplateModel(record)) {
                    takenBack = false;
                    continue;
                }
            }
            FileToolEX::deleteDirectory(context.localRoot + QLatin1Char('/') + folder);
        }
        llog().w(QStringLiteral("cut-off restore taken back"));
    }
    FileToolEX::deleteDirectory(context.restoreRoot);
    // Kept while a record could not go, so the next start tries again.
    if (cutOff && takenBack)
        remove(context);
    return cutOff;
}

} // namespace RestoreJournal
