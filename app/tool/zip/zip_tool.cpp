/*
 * Packs a folder into a ZIP archive and unpacks archives from a file or from memory, with libzip
 * doing most of the work. Packing writes a staging file beside the destination, marks encrypted
 * entries with their checksums and then renames it into place. Both unpacking calls open the same
 * bytes twice, once for libzip and once as a raw device for the directory reader and AE-2 entries,
 * and meet in one routine. That routine plans and checks the entries first, then writes them under
 * shared byte limits, and removes files and folders again after a failure.
 */
#include "tool/zip/zip_tool.h"

#include "tool/zip/crc_file_source.h"
#include "tool/zip/winzip_ae1.h"
#include "tool/zip/winzip_aes_reader.h"
#include "tool/zip/zip_directory.h"
#include "tool/zip/zip_entry_path.h"
#include "tool/file/whole_file.h"

#include <zip.h>
#include <zlib.h>

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryFile>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <optional>

namespace ZipTool {

namespace {

// Shifted left by 16 when stored, since a Unix mode sits in the upper half of the external
// attributes.
constexpr zip_uint32_t kEntryMode = 0100644;  // regular file, rw-r--r--
constexpr zip_uint32_t kFileTypeMask = 0170000;
constexpr zip_uint32_t kSymbolicLink = 0120000;
constexpr qint64 kChunk = 64 * 1024;
constexpr uint16_t kAesMethod = 99;

// Discards unsaved changes, which suits early returns and archives opened for reading. After a
// successful zip_close the handle is already freed, so zipFiles releases it from the pointer
// first.
struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

struct EntryCloser {
    void operator()(zip_file_t* entry) const { zip_fclose(entry); }
};
using Entry = std::unique_ptr<zip_file_t, EntryCloser>;

// The text is copied into a QString before zip_error_fini, which may free the string it came from.
QString openError(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const QString text = QString::fromUtf8(zip_error_strerror(&error));
    zip_error_fini(&error);
    return text;
}

QString archiveError(zip_t* archive)
{
    // A full disk is said as the program's other writers say it: the system's words vary.
    zip_error_t* error = zip_get_error(archive);
    if (zip_error_system_type(error) == ZIP_ET_SYS && WholeFile::systemError({}, zip_error_code_system(error)).diskFull)
        return QStringLiteral("The disk is full (%1)").arg(QString::fromUtf8(zip_strerror(archive)));
    return QString::fromUtf8(zip_strerror(archive));
}

// Returns a null pointer on failure and only then sets `error`; libzip's code is turned into text
// because there is no archive handle to ask.
Archive openArchive(const QString& path, int flags, QString* error)
{
    int code = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), flags, &code);
    if (!archive)
        *error = openError(code) + QStringLiteral(": ") + path;
    return Archive(archive);
}

struct SourceFile {
    QString path;
    QString entryName;
};

// Depth first in listing order; symbolic links to folders are not followed (they could loop).
void collectFiles(const QString& root, const QString& folder, QList<SourceFile>& files)
{
    // Folders get no entry of their own, so an empty folder adds nothing to the list. A link to a
    // file passes isFile() and is listed like a plain file.
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Unsorted);
    for (const QFileInfo& entry : entries) {
        if (entry.isDir()) {
            if (!entry.isSymLink())
                collectFiles(root, entry.filePath(), files);
        } else if (entry.isFile()) {
            // The root is cut off but the separator after it stays: with root "/data/in", the file
            // "/data/in/sub/a.txt" is named "/sub/a.txt". zipEntryPath drops that leading
            // separator when unpacking.
            const QString name = QDir::toNativeSeparators(entry.filePath().mid(root.size()));
            files.append({entry.filePath(), name});
        }
    }
}

// An archive without entries is just the 22-byte end record: its signature, then zero counts,
// sizes and comment length. It is written by hand because libzip leaves no file behind for an
// empty archive.
QString writeEmptyArchive(const QString& path)
{
    QByteArray end(22, '\0');
    end[0] = 'P';
    end[1] = 'K';
    end[2] = 5;
    end[3] = 6;
    if (const std::optional<WholeFile::WriteError> error = WholeFile::write(path, end))
        return error->text();
    return {};
}

// The rename takes the place of an existing file at the destination. It needs both paths on one
// file system, which holds because the staging file is made in the destination's folder.
QString replaceFile(const QString& from, const QString& to)
{
    std::error_code error;
    std::filesystem::rename(std::filesystem::path(from.toStdU16String()), std::filesystem::path(to.toStdU16String()),
                            error);
    if (error)
        return QStringLiteral("Cannot create file ") + to + QStringLiteral(": ") + QString::fromStdString(error.message());
    return {};
}

// `index` serves both as libzip's entry number and as the position in the directory list;
// planEntries checks that the two agree.
struct PlannedEntry {
    zip_uint64_t index = 0;
    ZipEntryPath path;
    zip_uint64_t size = 0;
};

// Checks every entry before anything is written. Names, sizes and checksums come from the one
// directory the end record points to, and libzip, which reads the plain and old-scheme entries,
// must have found that same directory.
std::optional<QList<PlannedEntry>> planEntries(zip_t* archive, const QList<ZipDirectory::Entry>& directory,
                                               const UnzipLimits& limits, QString* error)
{
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    if (count < 0 || count > limits.maxEntries) {
        *error = QStringLiteral("Archive holds too many entries (%1)").arg(count);
        return std::nullopt;
    }
    // Equal counts also make directory[i] valid for each index in the loop below.
    if (count != directory.size()) {
        *error = QStringLiteral("Archive directory damaged");
        return std::nullopt;
    }
    QList<PlannedEntry> planned;
    QSet<QString> names;
    int64_t total = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        const ZipDirectory::Entry& stored = directory[qsizetype(i)];
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive, zip_uint64_t(i), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)) {
            *error = archiveError(archive);
            return std::nullopt;
        }
        // The raw name is compared with the undecoded bytes of the directory. A stored name with a
        // null byte inside is cut short in the C string, so it differs and is refused.
        const char* storedName = zip_get_name(archive, zip_uint64_t(i), ZIP_FL_ENC_RAW);
        if (!storedName || QByteArray(storedName) != stored.name || stat.size != stored.size
            || ((stat.valid & ZIP_STAT_COMP_SIZE) && stat.comp_size != stored.compressedSize)
            || ((stat.valid & ZIP_STAT_CRC) && stat.crc != stored.crc)) {
            *error = QStringLiteral("Archive directory damaged");
            return std::nullopt;
        }
        // Here libzip converts the name to UTF-8 from its guessed encoding, since this one becomes
        // a path on disk.
        const char* rawName = zip_get_name(archive, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        PlannedEntry entry{zip_uint64_t(i), zipEntryPath(QString::fromUtf8(rawName ? rawName : "")), stored.size};
        if (!entry.path.ok()) {
            *error = entry.path.error;
            return std::nullopt;
        }
        // Names spelt differently may still name one path; the later would silently win.
        if (names.contains(entry.path.relativePath)) {
            *error = QStringLiteral("Archive names one path twice: \"%1\"").arg(entry.path.relativePath);
            return std::nullopt;
        }
        names.insert(entry.path.relativePath);
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        if (zip_file_get_external_attributes(archive, zip_uint64_t(i), 0, &system, &attributes) == 0
            && system == ZIP_OPSYS_UNIX && ((attributes >> 16) & kFileTypeMask) == kSymbolicLink) {
            *error = QStringLiteral("Archive entry is a link: \"%1\"").arg(QString::fromUtf8(rawName));
            return std::nullopt;
        }
        // This and the next check use the size the directory claims; BoundedFile enforces the same
        // limits on the bytes written.
        if (entry.size > zip_uint64_t(limits.maxFileBytes)) {
            *error = QStringLiteral("Archive entry unpacks to more than %1 bytes: \"%2\"")
                         .arg(limits.maxFileBytes)
                         .arg(entry.path.relativePath);
            return std::nullopt;
        }
        // Comparing with what is left avoids overflowing the sum. With a limit of 100 and 70
        // already planned, an entry of 40 exceeds the remaining 30 and is refused.
        if (entry.size > zip_uint64_t(limits.maxTotalBytes - total)) {
            *error = QStringLiteral("Archive unpacks to more than %1 bytes").arg(limits.maxTotalBytes);
            return std::nullopt;
        }
        total += int64_t(entry.size);
        planned.append(entry);
    }
    return planned;
}

// A file that refuses every byte beyond its own bound or beyond what the whole unpacking may
// still write: the bounds hold on what reaches the disk, whatever the headers claimed.
class BoundedFile : public QFile {
public:
    // `totalLeft` is kept by reference, so files written one after another draw on one allowance;
    // the variable has to outlive this object.
    BoundedFile(const QString& path, int64_t maxBytes, int64_t& totalLeft)
        : QFile(path)
        , m_left(maxBytes)
        , m_totalLeft(totalLeft)
    {
    }

protected:
    // A block that would pass either bound is refused whole instead of being written in part. Only
    // bytes that QFile reports as written are taken off the two allowances.
    qint64 writeData(const char* data, qint64 size) override
    {
        if (size > m_left || size > m_totalLeft) {
            setErrorString(QStringLiteral("Archive entry unpacks to more than the limit"));
            return -1;
        }
        const qint64 written = QFile::writeData(data, size);
        if (written > 0) {
            m_left -= written;
            m_totalLeft -= written;
        }
        return written;
    }

private:
    int64_t m_left;
    int64_t& m_totalLeft;
};

// Makes the folder and its missing parents; `made` gets each folder this call created, outermost
// first, so that a failure can take them away again.
bool makeFolders(const QString& folder, QStringList& made)
{
    QStringList missing;
    // Climbs until it meets an existing path and collects the missing ones outermost first. If
    // only "/a" exists, "/a/b/c" gives "/a/b" and then "/a/b/c". The parent equals the path itself
    // at a root that does not exist, and the loop has to stop there.
    for (QString at = QDir::cleanPath(QFileInfo(folder).absoluteFilePath()); !QFileInfo::exists(at);) {
        missing.prepend(at);
        const QString parent = QFileInfo(at).path();
        if (parent == at)
            break;
        at = parent;
    }
    for (const QString& path : std::as_const(missing)) {
        // mkdir also fails when something else made the folder in the meantime, which is fine as
        // long as a folder is there now.
        if (!QDir().mkdir(path) && !QFileInfo(path).isDir())
            return false;
        made.append(path);
    }
    // Catches a path that already exists as a file, for which nothing was missing above.
    return QFileInfo(folder).isDir();
}

// Removes the folders a call made, innermost first; a folder that is not empty stays.
void removeFolders(const QStringList& made)
{
    // rmdir takes only empty folders, so children have to go before their parents.
    for (qsizetype i = made.size() - 1; i >= 0; --i)
        QDir().rmdir(made[i]);
}

// The added slash keeps a sibling with the same beginning out: "/out2/x" is not inside "/out". An
// empty path, which Qt gives for something that does not exist, is not inside either.
bool isInside(const QString& canonicalRoot, const QString& canonicalPath)
{
    return canonicalPath == canonicalRoot || canonicalPath.startsWith(canonicalRoot + QLatin1Char('/'));
}

// Writes the planned entries below one root and keeps a record of what it made. After a failure it
// deletes its files itself, while the caller removes the folders through madeFolders(). It borrows
// the archive, the raw device and the directory list, which have to outlive it.
class Unpacker {
public:
    // The target folder has to exist by now, since canonicalFilePath gives an empty string for a
    // missing path and the root would be empty.
    Unpacker(zip_t* archive, QIODevice& raw, const QList<ZipDirectory::Entry>& directory, const QByteArray& password,
             const QString& targetFolder, const UnzipLimits& limits)
        : m_archive(archive)
        , m_raw(raw)
        , m_directory(directory)
        , m_password(password)
        , m_root(QFileInfo(targetFolder).canonicalFilePath())
        , m_maxFileBytes(limits.maxFileBytes)
        , m_totalLeft(limits.maxTotalBytes)
    {
    }

    QString unpack(const QList<PlannedEntry>& entries)
    {
        for (const PlannedEntry& entry : entries) {
            // Both calls give an empty text on success. By the time writeFile returns, its output
            // file has been closed, so removeWritten can delete it even where open files are
            // locked.
            const QString error = entry.path.isFolder ? makeFolder(entry.path.relativePath) : writeFile(entry);
            if (!error.isEmpty()) {
                removeWritten();
                return error;
            }
        }
        return {};
    }

    // The folders the unpacking made, outermost first.
    const QStringList& madeFolders() const { return m_madeFolders; }

private:
    // The folder below the root, created; empty when it would leave the root (a link inside).
    QString folderInside(const QString& relativeFolder, QString* error)
    {
        const QString folder = relativeFolder.isEmpty() ? m_root : m_root + QLatin1Char('/') + relativeFolder;
        if (!makeFolders(folder, m_madeFolders)) {
            *error = QStringLiteral("Cannot create folder ") + folder;
            return {};
        }
        // Resolving links needs an existing path, so the check comes after the folders are made.
        // The resolved path is what the caller gets, and files are created below that.
        const QString canonical = QFileInfo(folder).canonicalFilePath();
        if (!isInside(m_root, canonical)) {
            *error = QStringLiteral("Archive entry leaves the target folder: ") + relativeFolder;
            return {};
        }
        return canonical;
    }

    QString makeFolder(const QString& relativePath)
    {
        QString error;
        // The returned path is not needed: `error` stays empty exactly when the folder was made or
        // was already there inside the root.
        folderInside(relativePath, &error);
        return error;
    }

    // Makes the parent folder, opens the target and fills it, either through the AES reader or
    // through libzip. The file is noted in m_written as soon as it is open, so a failure at a
    // later step still gets it removed.
    QString writeFile(const PlannedEntry& entry)
    {
        const QString relative = entry.path.relativePath;
        const qsizetype slash = relative.lastIndexOf(QLatin1Char('/'));
        QString error;
        // For "a/b.txt" the folder is "a" and the file name "b.txt". Without a slash the index is
        // -1: the folder is the root, and mid(0) below gives the whole name.
        const QString folder = folderInside(slash < 0 ? QString() : relative.left(slash), &error);
        if (folder.isEmpty())
            return error;
        const QString target = folder + QLatin1Char('/') + relative.mid(slash + 1);
        // Opening an existing link would write to whatever it points to, so a link is refused just
        // as a folder is.
        if (QFileInfo(target).isSymLink() || QFileInfo(target).isDir())
            return QStringLiteral("Cannot create file ") + target;

        // A plain file, not a save file: a restore goes into a fresh folder that a failure removes
        // whole, and syncing each of tens of thousands of entries made large restores crawl.
        BoundedFile out(target, m_maxFileBytes, m_totalLeft);
        // Unbuffered, so that each write reaches BoundedFile::writeData at once and a refused
        // block shows up in that same call.
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
            return QStringLiteral("Cannot create file ") + target;
        m_written.append(target);
        // AE-2 entries store CRC 0 by design and are read relying on their authentication code.
        const ZipDirectory::Entry& stored = m_directory[qsizetype(entry.index)];
        // AES entries of any other version go on to libzip below, like plain ones. The AES reader
        // works on the raw device and is handed the password, whereas libzip uses the default
        // password set in unpack().
        if (stored.method == kAesMethod && stored.aesVersion == 2) {
            if (const QString error = WinZipAes::readEntry(m_raw, stored, m_password, out); !error.isEmpty())
                return error + QStringLiteral(": ") + relative;
            return closeFile(out, target);
        }
        Entry source(zip_fopen_index(m_archive, entry.index, 0));
        if (!source)
            return archiveError(m_archive);
        QByteArray buffer(kChunk, Qt::Uninitialized);
        zip_uint64_t written = 0;
        zip_int64_t read = 0;
        // zip_fread gives 0 at the end and -1 on an error, a checksum mismatch included, so the
        // sign is looked at again after the loop.
        while ((read = zip_fread(source.get(), buffer.data(), zip_uint64_t(buffer.size()))) > 0) {
            written += zip_uint64_t(read);
            // The sizes in the directory were checked against the limits; content must not exceed them.
            if (written > entry.size)
                return QStringLiteral("Archive entry larger than recorded: ") + relative;
            // A short write counts as a failure too, as the rest of the block would be lost.
            if (out.write(buffer.constData(), read) != read)
                return out.errorString();
        }
        if (read < 0)
            return QString::fromUtf8(zip_file_strerror(source.get()));
        if (written != entry.size)
            return QStringLiteral("Archive entry truncated: ") + relative;
        return closeFile(out, target);
    }

    static QString closeFile(QFile& out, const QString& target)
    {
        // close() returns nothing, so a failure at this last step shows only in error().
        out.close();
        if (out.error() != QFileDevice::NoError)
            return QStringLiteral("Cannot create file ") + target;
        return {};
    }

    // Deletes files only. It has to run before the caller removes the folders, which must be empty
    // by then.
    void removeWritten()
    {
        for (const QString& path : std::as_const(m_written))
            QFile::remove(path);
        m_written.clear();
    }

    zip_t* m_archive;
    QIODevice& m_raw;
    const QList<ZipDirectory::Entry>& m_directory;
    QByteArray m_password;
    QString m_root;
    int64_t m_maxFileBytes;
    // Bytes the whole run may still write; each BoundedFile counts it down through a reference.
    int64_t m_totalLeft;
    QStringList m_written;
    QStringList m_madeFolders;
};

} // namespace

// Lists the files, hands them to libzip as sources, lets zip_close write the staging file and
// finally moves that over the destination. An error before the move leaves an existing archive at
// the destination as it was.
ZipResult zipFiles(const QString& zipPath, const QString& folderPath, const QString& password)
{
    const QFileInfo folder(folderPath);
    if (!folder.isDir())
        return {QStringLiteral("Folder not found: ") + folderPath};
    const QString root = folder.absoluteFilePath();
    QList<SourceFile> files;
    collectFiles(root, root, files);
    if (files.isEmpty())
        return {writeEmptyArchive(zipPath)};

    // Written beside the destination and moved over it once complete.
    QTemporaryFile staging(zipPath + QStringLiteral(".XXXXXX.part"));
    // Opening creates the file under a unique name; it is closed right away so that libzip can
    // write it by path. The object stays alive until the return, and its destructor removes the
    // staging file if a step failed.
    if (!staging.open())
        return {QStringLiteral("Cannot create file ") + zipPath};
    const QString stagingPath = staging.fileName();
    staging.close();

    const QByteArray secret = password.toUtf8();
    QString error;
    // Filled while libzip reads each file, in entry order, which is also central-directory order.
    QList<uint32_t> crcs(files.size(), 0);
    {
        Archive archive = openArchive(stagingPath, ZIP_CREATE | ZIP_TRUNCATE, &error);
        if (!archive)
            return {error};
        for (qsizetype i = 0; i < files.size(); ++i) {
            const SourceFile& file = files[i];
            // The source keeps the address of its checksum until zip_close reads the file. That
            // address stays valid because the list has its full size from the start and is not
            // resized.
            zip_source_t* source = CrcFileSource::create(archive.get(), file.path, &crcs[i]);
            if (!source)
                return {archiveError(archive.get())};
            const zip_int64_t index = zip_file_add(archive.get(), file.entryName.toUtf8().constData(), source,
                                                   ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
            // Only after a successful add does the archive own the source, so on this path it has
            // to be freed here.
            if (index < 0) {
                zip_source_free(source);
                return {archiveError(archive.get())};
            }
            const auto at = zip_uint64_t(index);
            // Level 0 asks for libzip's default compression level. An empty password skips the
            // encryption call and leaves the entry plain.
            if (zip_set_file_compression(archive.get(), at, ZIP_CM_DEFLATE, 0) != 0
                || (!secret.isEmpty() && zip_file_set_encryption(archive.get(), at, ZIP_EM_AES_256, secret.constData()) != 0)
                || zip_file_set_external_attributes(archive.get(), at, 0, ZIP_OPSYS_UNIX, kEntryMode << 16) != 0)
                return {archiveError(archive.get())};
        }
        // The files are read, compressed and encrypted here, so read errors and a full disk
        // surface at this point. On failure the handle is still valid: the error text is taken
        // from it before the closer discards it.
        if (zip_close(archive.get()) != 0)
            return {archiveError(archive.get())};
        (void)archive.release();
    }

    // The checksums are complete only after zip_close. Marking comes before the move, so a failure
    // here does not touch the destination.
    if (!secret.isEmpty()) {
        error = WinZipAe1::markEntries(stagingPath, crcs);
        if (!error.isEmpty())
            return {error};
    }
    return {replaceFile(stagingPath, zipPath)};
}

namespace {

// Shared by unZipFile and unZipBuffer; `archive` and `raw` have to present the same bytes.
// Password, directory and plan come first, so an archive refused by those checks leaves the disk
// unchanged.
ZipResult unpack(zip_t* archive, QIODevice& raw, const QString& targetFolder, const QString& password,
                 const UnzipLimits& limits)
{
    const QByteArray secret = password.toUtf8();
    if (zip_set_default_password(archive, secret.isEmpty() ? nullptr : secret.constData()) != 0)
        return {archiveError(archive)};
    const ZipDirectory::Directory directory = ZipDirectory::read(raw);
    if (!directory.ok())
        return {directory.error};
    QString error;
    const std::optional<QList<PlannedEntry>> planned = planEntries(archive, directory.entries, limits, &error);
    if (!planned)
        return {error};

    // A failed unpack leaves nothing behind that it made: files, their folders, the target.
    QStringList madeTarget;
    // A failure halfway may have made some of the parents, so the ones noted so far are removed.
    if (!makeFolders(targetFolder, madeTarget)) {
        removeFolders(madeTarget);
        return {QStringLiteral("Cannot create folder ") + targetFolder};
    }
    Unpacker unpacker(archive, raw, directory.entries, secret, targetFolder, limits);
    error = unpacker.unpack(*planned);
    // Folders below the target go first, then the target and any parents made for it, because each
    // has to be empty to be removed. A target that existed beforehand is not in madeTarget and
    // stays.
    if (!error.isEmpty()) {
        removeFolders(unpacker.madeFolders());
        removeFolders(madeTarget);
    }
    return {error};
}

} // namespace

ZipResult unZipFile(const QString& targetFolder, const QString& zipPath, const QString& password,
                    const UnzipLimits& limits)
{
    QString error;
    // The consistency flag makes libzip compare local headers with the central directory while
    // opening and fail if they differ.
    Archive archive = openArchive(zipPath, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!archive)
        return {error};
    QFile raw(zipPath);
    if (!raw.open(QIODevice::ReadOnly))
        return {raw.errorString() + QStringLiteral(": ") + zipPath};
    return unpack(archive.get(), raw, targetFolder, password, limits);
}

ZipResult unZipBuffer(const QString& targetFolder, const QByteArray& bytes, const QString& password,
                      const UnzipLimits& limits)
{
    zip_error_t openError;
    zip_error_init(&openError);
    // The 0 tells libzip not to free the data, so it reads straight from `bytes`, which has to
    // stay unchanged until the archive is closed.
    zip_source_t* source = zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &openError);
    zip_t* opened = source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &openError) : nullptr;
    // Taken before the error is released, and also on success, where it goes unused.
    const QString text = QString::fromUtf8(zip_error_strerror(&openError));
    zip_error_fini(&openError);
    if (!opened) {
        // A failed open leaves the source with the caller, whereas a successful one passes it to
        // the archive.
        if (source)
            zip_source_free(source);
        return {text};
    }
    Archive archive(opened);
    QBuffer raw;
    raw.setData(bytes);
    raw.open(QIODevice::ReadOnly);
    return unpack(archive.get(), raw, targetFolder, password, limits);
}

} // namespace ZipTool
