#include "manager/database/box/box.h"

#include "common/clock/clock.h"
#include "common/log/llog.h"
#include "manager/database/box/byte_writer.h"
#include "manager/database/box/frame_codec.h"
#include "manager/database/box/value_codec.h"

#include <QDateTime>

#include <fcntl.h>

namespace hive {

namespace {

constexpr char kLockContent[] = R"({"isolated":false})";
// Boxes live wholly in memory; a data file past this is refused rather than truncated.
constexpr qint64 kMaxDataFileSize = qint64(2) << 30;

} // namespace

Box::Box(QString folder, QString name, const TypeRegistry& registry)
    : m_folder(std::move(folder))
    , m_name(std::move(name))
    , m_registry(registry)
{
}

Box::~Box() = default;

Result<std::unique_ptr<Box>> Box::open(const QString& folder, const QString& name, const TypeRegistry& registry,
                                       DamagePolicy policy)
{
    QString cleanFolder = folder;
    while (cleanFolder.size() > 1 && (cleanFolder.endsWith(QLatin1Char('/')) || cleanFolder.endsWith(QLatin1Char('\\'))))
        cleanFolder.chop(1);
    if (Status made = boxfile::makeFolders(cleanFolder); !made)
        return made.error();
    std::unique_ptr<Box> box(new Box(cleanFolder, name.toLower(), registry));
    const Status opened = box->openFiles(policy);
    if (!opened)
        return opened.error();
    return box;
}

Status Box::openFiles(DamagePolicy policy)
{
    // The lock comes first: settling and repairing the files belongs to the process holding it.
    if (Status s = lock(); !s)
        return s;
    if (Status s = settleDataFile(); !s)
        return s;
    if (Status s = openDataFile(); !s)
        return s;
    Result<QByteArray> bytes = boxfile::readAll(m_data, kMaxDataFileSize);
    if (!bytes)
        return bytes.error();
    // The frames take the offsets they have once only they are left in the file.
    qint64 position = 0;
    Result<ScanOutcome> scanned = decodeFrames(
        bytes.value().constData(), bytes.value().size(), m_registry,
        [this, &position](Frame&& f, qint64) {
            const quint32 length = f.length;
            applyFrame(std::move(f.key), std::move(f.value), length, position);
            position += length;
        },
        policy == DamagePolicy::Fail ? UnreadableFrames::Fail : UnreadableFrames::Skip);
    if (!scanned)
        return scanned.error();
    m_writePos = position;
    // The frames used do not overlap: they fill the file exactly when nothing was left out.
    if (position == bytes.value().size())
        return Done{};
    llog().e(QStringLiteral("Box %1: %2 of %3 bytes could not be read (%4 frames that could not be decoded)")
                 .arg(m_name)
                 .arg(bytes.value().size() - position)
                 .arg(bytes.value().size())
                 .arg(scanned.value().unreadable));
    return keepReadableFrames(bytes.value(), scanned.value().used);
}

Status Box::lock()
{
    Result<FileHandle> file = boxfile::open(path(QStringLiteral(".lock")), O_WRONLY | O_CREAT);
    if (!file)
        return file.error();
    if (Status s = boxfile::lockExclusive(file.value()); !s) {
        HiveError held = s.error();
        held.message = QStringLiteral("Box '%1' is open in another process: %2").arg(m_name, held.message);
        return held;
    }
    if (Status s = boxfile::truncate(file.value(), 0); !s)
        return s;
    if (Status s = boxfile::writeAt(file.value(), kLockContent, sizeof kLockContent - 1, 0); !s)
        return s;
    m_lock = std::move(file.value());
    return Done{};
}

Status Box::settleDataFile()
{
    const QString data = dataFilePath();
    const QString compacted = path(QStringLiteral(".hivec"));
    if (boxfile::exists(data))
        return boxfile::remove(compacted);
    if (boxfile::exists(compacted))
        return boxfile::rename(compacted, data);
    return Done{};
}

Status Box::openDataFile()
{
    Result<FileHandle> file = boxfile::open(dataFilePath(), O_RDWR | O_CREAT);
    if (!file)
        return file.error();
    m_data = std::move(file.value());
    return Done{};
}

// Keeps a copy of the whole file under a name of its own, then leaves in the data file only the
// frames that were read, so that nothing is cut away that was not first kept.
Status Box::keepReadableFrames(const QByteArray& bytes, const std::vector<std::pair<qint64, quint32>>& used)
{
    const QString stamp = QDateTime::fromMSecsSinceEpoch(appClock().nowMs()).toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString kept = dataFilePath() + QStringLiteral(".damaged-") + stamp;
    for (int n = 1; boxfile::exists(kept); ++n)
        kept = dataFilePath() + QStringLiteral(".damaged-%1-%2").arg(stamp).arg(n);
    const auto writeFile = [](const QString& target, const QByteArray& content) -> Status {
        Result<FileHandle> out = boxfile::open(target, O_WRONLY | O_CREAT | O_TRUNC);
        if (!out)
            return out.error();
        if (Status s = boxfile::writeAt(out.value(), content.constData(), content.size(), 0); !s)
            return s;
        return boxfile::sync(out.value());
    };
    // The copy is whole on disk before the data file changes; a copy cut short is removed.
    const QString partial = kept + QStringLiteral(".part");
    if (Status s = writeFile(partial, bytes); !s) {
        boxfile::remove(partial);
        return s;
    }
    if (Status s = boxfile::rename(partial, kept); !s)
        return s;
    m_damagedFile = kept;

    QByteArray readable;
    readable.reserve(m_writePos);
    for (const auto& [offset, length] : used)
        readable.append(bytes.constData() + offset, length);
    // Through the compaction file: a stop half-way leaves the old data file, which the next
    // opening repairs again.
    const QString target = path(QStringLiteral(".hivec"));
    if (Status s = writeFile(target, readable); !s) {
        boxfile::remove(target);
        return s;
    }
    m_data.close();
    if (Status s = boxfile::rename(target, dataFilePath()); !s) {
        boxfile::remove(target);
        return s;
    }
    if (Status s = openDataFile(); !s)
        return s;
    llog().e(QStringLiteral("Box %1 kept a copy of its damaged data file as %2").arg(m_name, kept));
    return boxfile::syncFolder(m_folder);
}

void Box::applyFrame(HiveKey key, std::optional<HiveValue> value, quint32 length, qint64 offset)
{
    if (!value) {
        if (m_entries.erase(key) != 0)
            ++m_obsolete;
        return;
    }
    auto [it, inserted] = m_entries.try_emplace(std::move(key));
    if (!inserted)
        ++m_obsolete;
    it->second = Entry{std::move(*value), length, offset};
}

std::optional<HiveValue> Box::get(const HiveKey& key) const
{
    if (const HiveValue* value = find(key))
        return *value;
    return std::nullopt;
}

const HiveValue* Box::find(const HiveKey& key) const
{
    auto it = m_entries.find(key);
    return it == m_entries.end() ? nullptr : &it->second.value;
}

std::vector<HiveValue> Box::values() const
{
    std::vector<HiveValue> result;
    result.reserve(m_entries.size());
    for (const auto& [key, entry] : m_entries)
        result.push_back(entry.value);
    return result;
}

std::vector<HiveKey> Box::keys() const
{
    std::vector<HiveKey> result;
    result.reserve(m_entries.size());
    for (const auto& [key, entry] : m_entries)
        result.push_back(key);
    return result;
}

Status Box::put(const HiveKey& key, HiveValue value) { return putAll({KeyValue{key, std::move(value)}}); }

Status Box::putAll(const std::vector<KeyValue>& pairs)
{
    std::vector<std::pair<HiveKey, const HiveValue*>> frames;
    frames.reserve(pairs.size());
    for (const KeyValue& pair : pairs)
        frames.emplace_back(pair.first, &pair.second);
    return writeFrames(frames);
}

Status Box::remove(const HiveKey& key)
{
    if (!contains(key))
        return Done{};
    return writeFrames({{key, nullptr}});
}

bool Box::compactionDue(int obsoleteFrames, int entries)
{
    if (obsoleteFrames <= 60)
        return false;
    return entries == 0 || double(obsoleteFrames) / double(entries) > 0.15;
}

Status Box::writeFrames(const std::vector<std::pair<HiveKey, const HiveValue*>>& frames)
{
    if (frames.empty())
        return Done{};
    if (!m_data.isOpen())
        return hiveError(HiveError::Kind::Usage, QStringLiteral("Box %1 is closed.").arg(m_name));
    // Writes into a file whose folder was deleted would be acknowledged and lost at the end.
    if (filesGone())
        return hiveError(HiveError::Kind::Io, QStringLiteral("The files of box %1 were deleted while open.").arg(m_name));
    // Refuse what the format cannot hold before any byte is framed.
    for (const auto& frame : frames) {
        if (frame.first.isInt())
            continue;
        if (Result<QByteArray> bytes = textKeyBytes(frame.first.text()); !bytes)
            return bytes.error();
    }
    ByteWriter buffer;
    std::vector<quint32> lengths;
    lengths.reserve(frames.size());
    try {
        for (const auto& [key, value] : frames)
            lengths.push_back(encodeFrame(buffer, key, value, m_registry));
    } catch (const EncodeError& e) {
        return hiveError(HiveError::Kind::Encode, QString::fromStdString(e.what()));
    }
    if (Status s = boxfile::writeAt(m_data, buffer.data(), buffer.size(), m_writePos); !s) {
        // A torn append is cut off so that the next one follows the last whole frame.
        boxfile::truncate(m_data, m_writePos);
        return s;
    }
    for (size_t i = 0; i < frames.size(); ++i) {
        const HiveValue* value = frames[i].second;
        applyFrame(frames[i].first, value ? std::optional<HiveValue>(*value) : std::nullopt, lengths[i], m_writePos);
        m_writePos += lengths[i];
    }
    if (compactionDue(m_obsolete, count())) {
        // The batch itself is stored; a failed compaction leaves the data file valid.
        if (Status s = compact(); !s)
            llog().e(QStringLiteral("Compaction of box %1 failed: %2").arg(m_name, s.error().message));
    }
    return Done{};
}

} // namespace hive
