#pragma once
// Typed access to a box whose values are records of one kind: listings in key order, reads
// from memory, and writes whose failure is logged as an error and handed to the caller.
#include "common/log/llog.h"
#include "manager/database/box/box.h"

#include <QList>
#include <QString>

#include <optional>

// Logs a failed write as an error; whether the write succeeded.
inline bool reportWrite(const hive::Status& status)
{
    if (!status)
        llog().e(QStringLiteral("【hive】write failed: %1").arg(status.error().message));
    return status.ok();
}

template <typename T>
class RecordBox {
public:
    explicit RecordBox(hive::Box& box)
        : m_box(box)
    {
    }

    // Values of another kind (none the program writes) are left out.
    QList<T> all() const
    {
        QList<T> list;
        list.reserve(m_box.count());
        m_box.forEach([&list](const hive::HiveKey&, const hive::HiveValue& value) {
            if (const T* record = value.recordAs<T>())
                list.append(*record);
        });
        return list;
    }
    bool contains(const QString& key) const { return m_box.contains(key); }
    std::optional<T> get(const QString& key) const
    {
        const hive::HiveValue* value = m_box.find(key);
        const T* record = value ? value->recordAs<T>() : nullptr;
        return record ? std::optional<T>(*record) : std::nullopt;
    }
    bool put(const QString& key, const T& record) { return reportWrite(m_box.put(key, hive::HiveValue::record(record))); }
    // Writes nothing when the key is absent.
    bool remove(const QString& key) { return reportWrite(m_box.remove(key)); }
    // The stored record's text form, for the stores' log lines.
    QString textOf(const QString& key) const
    {
        const std::optional<T> record = get(key);
        return record ? record->toString() : QString();
    }

private:
    hive::Box& m_box;
};

// The warning line of the stores, tagged "hive".
inline void hiveLog(const QString& message) { llog().w(message, QStringLiteral("hive")); }
