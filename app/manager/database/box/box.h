#pragma once
// One open box: its entries in key order in memory, backed by an append-only data file that
// is scanned and repaired on opening and compacted when enough of it is obsolete. A change is
// visible to reads as soon as its call returns; it is appended in call order before that.
#include "manager/database/box/box_file.h"
#include "manager/database/box/hive_key.h"
#include "manager/database/box/hive_result.h"
#include "manager/database/box/hive_value.h"

#include <QString>

#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace hive {

class TypeRegistry;

// What opening does with a data file holding a frame that checks but cannot be decoded.
enum class DamagePolicy {
    Fail,     // the open fails with the error
    SetAside, // the frame is left out like a damaged one and the box opens with the others
};

class Box {
public:
    using KeyValue = std::pair<HiveKey, HiveValue>;

    static Result<std::unique_ptr<Box>> open(const QString& folder, const QString& name, const TypeRegistry& registry,
                                             DamagePolicy policy = DamagePolicy::Fail);
    ~Box();
    Box(const Box&) = delete;
    Box& operator=(const Box&) = delete;

    const QString& name() const { return m_name; }

    // Reads, answered from memory.
    std::optional<HiveValue> get(const HiveKey& key) const;
    const HiveValue* find(const HiveKey& key) const;
    bool contains(const HiveKey& key) const { return m_entries.count(key) != 0; }
    int count() const { return int(m_entries.size()); }
    std::vector<HiveValue> values() const;
    std::vector<HiveKey> keys() const;
    template <typename F>
    void forEach(F&& visit) const
    {
        for (const auto& [key, entry] : m_entries)
            visit(key, entry.value);
    }

    // Writes: one batch of frames appended in one write. A failed batch changes nothing.
    Status put(const HiveKey& key, HiveValue value);
    Status putAll(const std::vector<KeyValue>& pairs);
    // Appends a deletion frame when the key is present; nothing at all otherwise.
    Status remove(const HiveKey& key);

    // Compacts now when anything is obsolete; also run by the writes at their threshold.
    Status compact();
    // True once the data file has been deleted from under the open box (the data folder
    // removed while the program runs): nothing written from then on would survive.
    bool filesGone() const { return m_data.isOpen() && !boxfile::isLinked(m_data); }

    int obsoleteFrames() const { return m_obsolete; }
    qint64 writePosition() const { return m_writePos; }
    QString dataFilePath() const { return path(QStringLiteral(".hive")); }
    // Where opening kept a copy of the whole data file before it dropped what could not be
    // read (damaged bytes, a torn end, frames that could not be decoded); empty when nothing was.
    const QString& damagedFileKeptAs() const { return m_damagedFile; }

    // The compaction rule, after a batch.
    static bool compactionDue(int obsoleteFrames, int entries);

private:
    struct Entry {
        HiveValue value;
        quint32 length = 0;
        qint64 offset = 0;
    };

    Box(QString folder, QString name, const TypeRegistry& registry);
    QString path(const QString& extension) const { return m_folder + QLatin1Char('/') + m_name + extension; }
    Status openFiles(DamagePolicy policy);
    Status lock();
    Status settleDataFile();
    Status openDataFile();
    Status keepReadableFrames(const QByteArray& bytes, const std::vector<std::pair<qint64, quint32>>& used);
    Status writeFrames(const std::vector<std::pair<HiveKey, const HiveValue*>>& frames);
    Status copyLiveFrames(const QString& target, std::vector<std::pair<Entry*, qint64>>& moved);
    void applyFrame(HiveKey key, std::optional<HiveValue> value, quint32 length, qint64 offset);

    QString m_folder;
    QString m_name;
    const TypeRegistry& m_registry;
    std::map<HiveKey, Entry> m_entries;
    FileHandle m_data;
    FileHandle m_lock;
    int m_obsolete = 0;
    qint64 m_writePos = 0;
    bool m_compacting = false;
    QString m_damagedFile;
};

} // namespace hive
