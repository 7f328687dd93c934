#pragma once
// Reading and writing a stored record body: a count byte, then index and whole value pairs.
// The reader keeps the last value of each index and applies the reading rules (required,
// default, optional; any number for a number field); a rule broken is a DecodeError.
#include "manager/database/box/byte_reader.h"
#include "manager/database/box/byte_writer.h"
#include "manager/database/box/hive_value.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>
#include <optional>

namespace hive {

class TypeRegistry;

class RecordFields {
public:
    static RecordFields read(ByteReader& reader, const TypeRegistry& registry, const char* recordName);

    qint64 integer(quint8 index, qint64 fallback) const;
    qint64 requiredInteger(quint8 index) const;
    std::optional<qint64> optionalInteger(quint8 index) const;
    double real(quint8 index, double fallback) const;
    double requiredReal(quint8 index) const;
    bool boolean(quint8 index, bool fallback) const;
    QString text(quint8 index, const QString& fallback = {}) const;
    QString requiredText(quint8 index) const;
    std::optional<QString> optionalText(quint8 index) const;
    QStringList textList(quint8 index) const;
    QList<qint64> integerList(quint8 index) const;
    template <typename T>
    QList<T> recordList(quint8 index) const
    {
        QList<T> list;
        if (const HiveValue* value = find(index)) {
            const ValueList* items = value->get<ValueList>();
            if (!items)
                fail(index, "must be a list");
            for (const HiveValue& item : items->items) {
                const T* record = item.recordAs<T>();
                if (!record)
                    fail(index, "holds an element of another kind");
                list.append(*record);
            }
        }
        return list;
    }

private:
    explicit RecordFields(const char* recordName)
        : m_recordName(recordName)
    {
        m_slot.fill(kAbsent);
    }
    // The value of the index, or nullptr when it is absent or null.
    const HiveValue* find(quint8 index) const;
    const HiveValue& require(quint8 index) const;
    [[noreturn]] void fail(quint8 index, const char* problem) const;
    qint64 toInteger(const HiveValue& value, quint8 index) const;
    double toReal(const HiveValue& value, quint8 index) const;
    QString toText(const HiveValue& value, quint8 index) const;

    static constexpr quint8 kAbsent = 0xff;

    const char* m_recordName;
    // Position in m_values of each index's last value; a body holds at most 255 pairs.
    std::array<quint8, 256> m_slot;
    std::vector<HiveValue> m_values;
};

// Writes the count, then each field; every field is written every time.
class RecordBodyWriter {
public:
    RecordBodyWriter(ByteWriter& writer, quint8 fieldCount);
    ~RecordBodyWriter();

    void integer(quint8 index, qint64 value);
    void integer(quint8 index, const std::optional<qint64>& value);
    void real(quint8 index, double value);
    void real(quint8 index, const std::optional<double>& value);
    void boolean(quint8 index, bool value);
    void text(quint8 index, const QString& value);
    void text(quint8 index, const std::optional<QString>& value);
    void textList(quint8 index, const QStringList& value);
    void integerList(quint8 index, const QList<qint64>& value);
    void value(quint8 index, const HiveValue& value, const TypeRegistry& registry);

private:
    void begin(quint8 index);

    ByteWriter& m_writer;
    quint8 m_expected;
    quint8 m_written = 0;
};

} // namespace hive
