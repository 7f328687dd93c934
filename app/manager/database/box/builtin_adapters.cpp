/*
 * Reads and writes the bodies of two built-in record types, taking integers in through decodeValue
 * and putting them out through writeIntValue. Each decoded field passes through intField, which
 * throws DecodeError when the value is of another kind. The adapters hold no state and take effect
 * once registerBuiltinAdapters has added them to a registry.
 */
#include "manager/database/box/builtin_adapters.h"

#include "manager/database/box/value_codec.h"

namespace hive {

namespace {

qint64 intField(const HiveValue& value)
{
    if (const qint64* v = value.get<qint64>())
        return *v;
    throw DecodeError(QStringLiteral("A field holds no integer."));
}

// Body: the colour's ARGB value as a whole integer value.
class ColorAdapter : public RecordAdapter<HiveColor> {
public:
    quint32 typeId() const override { return 200; }
    QString kindName() const override { return QStringLiteral("Color"); }

protected:
    HiveColor readRecord(ByteReader& r, const TypeRegistry& registry) const override
    {
        // The cast keeps the low 32 bits, so a stored -1 reads as 0xFFFFFFFF.
        return HiveColor{quint32(intField(decodeValue(r, registry)))};
    }
    void writeRecord(ByteWriter& w, const HiveColor& c, const TypeRegistry&) const override { writeIntValue(w, c.argb); }
};

// Body: field count 2, then index 0 the hour and index 1 the minute, as the program's records.
class TimeOfDayAdapter : public RecordAdapter<HiveTimeOfDay> {
public:
    quint32 typeId() const override { return 201; }
    QString kindName() const override { return QStringLiteral("TimeOfDay"); }

protected:
    HiveTimeOfDay readRecord(ByteReader& r, const TypeRegistry& registry) const override
    {
        HiveTimeOfDay t;
        const quint8 count = r.readByte();
        // Fields are matched by index, not order; a missing one keeps its default and a repeated
        // one takes the last value. One field with index 1 and value 30 gives 0:30.
        for (quint8 i = 0; i < count; ++i) {
            const quint8 index = r.readByte();
            // Decoded before the index is looked at, so that an unknown field is still consumed
            // and the next index byte is found.
            const HiveValue value = decodeValue(r, registry);
            if (index == 0)
                t.hour = int(intField(value));
            else if (index == 1)
                t.minute = int(intField(value));
        }
        return t;
    }
    void writeRecord(ByteWriter& w, const HiveTimeOfDay& t, const TypeRegistry&) const override
    {
        // Must equal the number of index and value pairs below, since readRecord loops that many
        // times.
        w.writeByte(2);
        w.writeByte(0);
        writeIntValue(w, t.hour);
        w.writeByte(1);
        writeIntValue(w, t.minute);
    }
};

} // namespace

void registerBuiltinAdapters(TypeRegistry& registry)
{
    registry.registerAdapter(std::make_shared<ColorAdapter>());
    registry.registerAdapter(std::make_shared<TimeOfDayAdapter>());
}

} // namespace hive
