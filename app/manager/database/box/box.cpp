#include "manager/database/box/box.h"

#include "common/clock/clock.h"
#include "common/log/llog.h"
#include "manager/database/box/byte_writer.h"
#include "manager/database/box/frame_codec.h"
#include "manager/database/box/value_codec.h"

#include <QDateTime>
#include <QDir>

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
    if (!QDir().mkpath(cleanFolder))
        return hiveError(HiveError::Kind::Io, QStringLiteral("Cannot create the folder '%1'").arg(cleanFolder));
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
    Result<qint64> end = scan(bytes.value());
    if (!end) {
        if (policy == DamagePolicy::Fail)
            return end.error();
        return setAsideDamaged(end.error());
    }
    m_writePos = end.value();
    if (end.value() < bytes.value().size())
        return boxfile::truncate(m_data, end.value());
    return Done{};
}

Status Box::lock()
{
    Result<FileHandle> file = boxfile::open(path(QStringLiteral(".lock")), O_WRONLY | O_CREAT);
    if (!file)
        return file.error();
    if (Status s = boxfile::lockExclusive(file.value()); !s)
        return hiveError(s.error().kind, QStringLiteral("Box '%1' is open in another process: %2").arg(m_name, s.error().message));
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

Result<qint64> Box::scan(const QByteArray& bytes)
{
    return decodeFrames(bytes.constData(), bytes.size(), m_registry, [this](Frame&& f, qint64 offset) {
        applyFrame(std::move(f.key), std::move(f.value), f.length, offset);
    });
}

Status Box::setAsideDamaged(const HiveError& error)
{
    m_entries.clear();
    m_obsolete = 0;
    m_data.close();
    const QString stamp = QDateTime::fromMSecsSinceEpoch(appClock().nowMs()).toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString kept = dataFilePath() + QStringLiteral(".damaged-") + stamp;
    for (int n = 1; boxfile::exists(kept); ++n)
        kept = dataFilePath() + QStringLiteral(".damaged-%1-%2").arg(stamp).arg(n);
    if (Status s = boxfile::rename(dataFilePath(), kept); !s)
        return s;
    m_damagedFile = kept;
    llog().e(QStringLiteral("Box %1 could not be read (%2); its data file was kept as %3 and the box opens empty")
                 .arg(m_name, error.message, kept));
    if (Status s = openDataFile(); !s)
        return s;
    m_writePos = 0;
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
