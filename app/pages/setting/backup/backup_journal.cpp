/*
 * Keeps the archive path as a small JSON object on disk while a backup runs. write() stores it
 * before the work begins and remove() deletes it at the end, so a journal that clearCutOff() still
 * finds means the backup never ended. An empty journal path in the context turns this off: write()
 * reports success and clearCutOff() returns false.
 */
#include "pages/setting/backup/backup_journal.h"

#include "common/log/llog.h"
#include "tool/file/file_tool_ex.h"
#include "tool/file/whole_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <nlohmann/json.hpp>

namespace BackupJournal {

namespace {

const char* const kArchive = "archive";
constexpr qint64 kMaxJournalBytes = 64 * 1024;

QString readArchive(const QString& journal)
{
    const FileToolEX::ReadResult file = FileToolEX::readRegularFile(journal, kMaxJournalBytes);
    if (!file.ok()) {
        llog().e(QStringLiteral("backup journal unreadable: ") + file.error);
        return {};
    }
    // With exceptions off, broken JSON comes back as a discarded value, which fails is_object()
    // and so ends as an empty path.
    const nlohmann::json parsed = nlohmann::json::parse(file.bytes.constBegin(), file.bytes.constEnd(), nullptr, false);
    if (!parsed.is_object() || !parsed.contains(kArchive) || !parsed[kArchive].is_string())
        return {};
    return QString::fromStdString(parsed[kArchive].get<std::string>());
}

// The packing writes "<archive>.XXXXXX.part" beside the archive and the zip library its own
// "<that>.XXXXXX" beside that one; only names of exactly that form are removed.
void removeUnfinishedArchive(const QString& archivePath)
{
    // An empty path, as from an unreadable journal, or a relative one stops here, before the
    // current directory could be searched.
    const QFileInfo archive(archivePath);
    if (!archive.isAbsolute() || archive.fileName().isEmpty())
        return;
    // For "a.zip" this matches "a.zip.x1Y2z3.part" and "a.zip.x1Y2z3.part.Q4r5S6" but not "a.zip"
    // itself; escaping keeps the dot literal.
    const QRegularExpression unfinished(QStringLiteral("^%1\\.[A-Za-z0-9]{6}\\.part(\\.[A-Za-z0-9]{6})?$")
                                            .arg(QRegularExpression::escape(archive.fileName())));
    const QDir folder = archive.absoluteDir();
    for (const QFileInfo& entry : folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!entry.isSymLink() && unfinished.match(entry.fileName()).hasMatch()) {
            if (QFile::remove(entry.filePath()))
                llog().w(QStringLiteral("unfinished backup archive removed: ") + entry.filePath());
        }
    }
}

} // namespace

QString write(const BackupContext& context, const QString& archivePath)
{
    if (context.backupJournal.isEmpty())
        return {};
    nlohmann::ordered_json entry = nlohmann::ordered_json::object();
    // Absolute, since the next start may run in another directory and the clearing skips relative
    // paths.
    entry[kArchive] = QFileInfo(archivePath).absoluteFilePath().toStdString();
    if (const std::optional<WholeFile::WriteError> error
        = WholeFile::write(context.backupJournal, QByteArray::fromStdString(entry.dump())))
        return error->text();
    return {};
}

void remove(const BackupContext& context)
{
    if (!context.backupJournal.isEmpty())
        QFile::remove(context.backupJournal);
}

void clearWorkingCopy(const BackupContext& context)
{
    FileToolEX::deleteAllFileInDirectory(context.backupRoot);
}

bool clearCutOff(const BackupContext& context)
{
    if (context.backupJournal.isEmpty() || !QFileInfo::exists(context.backupJournal))
        return false;
    removeUnfinishedArchive(readArchive(context.backupJournal));
    clearWorkingCopy(context);
    llog().w(QStringLiteral("cut-off backup cleared"));
    // Last, so that a start interrupted during the clearing leaves the journal for the next one.
    remove(context);
    return true;
}

} // namespace BackupJournal
