// Compaction of a box: the live frames are copied unchanged, in file order, into the
// compaction file, which is flushed and then moved over the data file.
#include "manager/database/box/box.h"

#include <fcntl.h>

#include <algorithm>
#include <vector>

namespace hive {

namespace {

constexpr qint64 kBufferSize = 64000;

// Reads a file front to back through one buffer, skipping what is not wanted.
class SequentialSource {
public:
    explicit SequentialSource(const FileHandle& file)
        : m_file(file)
        , m_buffer(kBufferSize)
    {
    }

    // Appends `size` bytes starting at `offset` (not before the bytes already consumed).
    Status copy(qint64 offset, qint64 size, std::vector<char>& out)
    {
        while (size > 0) {
            if (offset < m_start || offset >= m_start + m_filled) {
                if (Status s = fill(offset); !s)
                    return s;
            }
            const qint64 from = offset - m_start;
            const qint64 n = std::min(size, m_filled - from);
            out.insert(out.end(), m_buffer.data() + from, m_buffer.data() + from + n);
            offset += n;
            size -= n;
        }
        return Done{};
    }

private:
    Status fill(qint64 offset)
    {
        Result<qint64> read = boxfile::readAt(m_file, m_buffer.data(), kBufferSize, offset);
        if (!read)
            return read.error();
        if (read.value() == 0)
            return hiveError(HiveError::Kind::Io, QStringLiteral("The data file ends before its last live frame."));
        m_start = offset;
        m_filled = read.value();
        return Done{};
    }

    const FileHandle& m_file;
    std::vector<char> m_buffer;
    qint64 m_start = 0;
    qint64 m_filled = 0;
};

} // namespace

Status Box::copyLiveFrames(const QString& target, std::vector<std::pair<Entry*, qint64>>& moved)
{
    std::vector<Entry*> live;
    live.reserve(m_entries.size());
    for (auto& [key, entry] : m_entries)
        live.push_back(&entry);
    std::sort(live.begin(), live.end(), [](const Entry* a, const Entry* b) { return a->offset < b->offset; });

    Result<FileHandle> out = boxfile::open(target, O_WRONLY | O_CREAT | O_TRUNC);
    if (!out)
        return out.error();
    SequentialSource source(m_data);
    std::vector<char> pending;
    pending.reserve(2 * kBufferSize);
    qint64 written = 0;
    auto flush = [&]() -> Status {
        if (Status s = boxfile::writeAt(out.value(), pending.data(), qint64(pending.size()), written); !s)
            return s;
        written += qint64(pending.size());
        pending.clear();
        return Done{};
    };
    qint64 position = 0;
    for (Entry* entry : live) {
        if (Status s = source.copy(entry->offset, entry->length, pending); !s)
            return s;
        moved.emplace_back(entry, position);
        position += entry->length;
        if (qint64(pending.size()) >= kBufferSize) {
            if (Status s = flush(); !s)
                return s;
        }
    }
    if (Status s = flush(); !s)
        return s;
    // Flushed before the move, so that a power cut leaves the old or the new box, never an empty one.
    return boxfile::sync(out.value());
}

Status Box::compact()
{
    if (m_obsolete == 0 || m_compacting || !m_data.isOpen())
        return Done{};
    m_compacting = true;
    const QString target = path(QStringLiteral(".hivec"));
    std::vector<std::pair<Entry*, qint64>> moved;
    Status copied = copyLiveFrames(target, moved);
    if (!copied) {
        boxfile::remove(target);
        m_compacting = false;
        return copied;
    }
    m_data.close();
    const Status renamed = boxfile::rename(target, dataFilePath());
    if (!renamed)
        boxfile::remove(target);
    Status reopened = openDataFile();
    m_compacting = false;
    if (!reopened)
        return reopened;
    Result<qint64> size = boxfile::size(m_data);
    if (!size)
        return size.error();
    m_writePos = size.value();
    if (!renamed)
        return renamed;
    for (auto& [entry, offset] : moved)
        entry->offset = offset;
    m_obsolete = 0;
    return boxfile::syncFolder(m_folder);
}

} // namespace hive
