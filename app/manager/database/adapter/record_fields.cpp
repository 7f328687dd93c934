/*
 * Decodes and encodes the record bodies used by the adapters. On the reading side, read drains the
 * whole body into m_values, with m_slot mapping a field index to a position there; the typed
 * getters then look a value up through find or require and convert it, and a mismatch ends in
 * fail. On the writing side, RecordBodyWriter puts out the count at construction, and each field
 * call writes an index byte through begin, then one value. Fields may come in any order, but their
 * number must equal the announced count.
 */
#include "manager/database/adapter/record_fields.h"

#include "manager/database/box/value_codec.h"

#include <cmath>
#include <exception>
#include <limits>

namespace hive {

RecordFields RecordFields::read(ByteReader& reader, const TypeRegistry& registry, const char* recordName)
{
    RecordFields fields(recordName);
    const quint8 count = reader.readByte();
    fields.m_values.reserve(count);
    for (quint8 i = 0; i < count; ++i) {
        const quint8 index = reader.readByte();
        // Each value is decoded whether or not a getter will ask for it, which moves the reader on
        // to the next pair. An index the adapter does not know is thus passed over without an
        // error.
        HiveValue value = decodeValue(reader, registry);
        // A repeated index overwrites in place: pairs 5=a, 7=b, 5=c give slot 0 for 5, slot 1 for
        // 7 and the values c, b. A later null replaces an earlier value too, and the field then
        // counts as absent.
        if (fields.m_slot[index] != kAbsent) {
            fields.m_values[fields.m_slot[index]] = std::move(value);
        } else {
            // With at most 255 pairs the highest position is 254, so a used slot never equals
            // kAbsent, 255.
            fields.m_slot[index] = quint8(fields.m_values.size());
            fields.m_values.push_back(std::move(value));
        }
    }
    return fields;
}

void RecordFields::fail(quint8 index, const char* problem) const
{
    // Gives, for example, "TemplateModel: field 33 is required".
    throw DecodeError(QStringLiteral("%1: field %2 %3").arg(QLatin1String(m_recordName)).arg(index).arg(QLatin1String(problem)));
}

const HiveValue* RecordFields::find(quint8 index) const
{
    if (m_slot[index] == kAbsent)
        return nullptr;
    // Pointers into m_values stay valid while this object lives, because the vector does not grow
    // after read.
    const HiveValue& value = m_values[m_slot[index]];
    return value.isNull() ? nullptr : &value;
}

const HiveValue& RecordFields::require(quint8 index) const
{
    const HiveValue* value = find(index);
    if (!value)
        fail(index, "is required");
    return *value;
}

qint64 RecordFields::toInteger(const HiveValue& value, quint8 index) const
{
    if (const qint64* i = value.get<qint64>())
        return *i;
    if (const double* d = value.get<double>()) {
        // Must come first: NaN would pass both range checks below and reach the cast, which is
        // undefined for it.
        if (!std::isfinite(*d))
            fail(index, "is not a finite number");
        // As a double this literal rounds to 2^63, one past the largest qint64, so >= is needed to
        // keep 2^63 itself from the cast. Values within range lose their fraction: 2.9 gives 2 and
        // -2.9 gives -2.
        if (*d >= 9223372036854775807.0)
            return std::numeric_limits<qint64>::max();
        if (*d <= -9223372036854775808.0)
            return std::numeric_limits<qint64>::min();
        return qint64(*d);
    }
    fail(index, "must be a number");
}

double RecordFields::toReal(const HiveValue& value, quint8 index) const
{
    if (const double* d = value.get<double>())
        return *d;
    // Exact up to 2^53 in magnitude; beyond that the result may be rounded, so 9007199254740993
    // reads as 9007199254740992.
    if (const qint64* i = value.get<qint64>())
        return double(*i);
    fail(index, "must be a number");
}

QString RecordFields::toText(const HiveValue& value, quint8 index) const
{
    if (const QString* s = value.get<QString>())
        return *s;
    fail(index, "must be a text");
}

qint64 RecordFields::integer(quint8 index, qint64 fallback) const
{
    const HiveValue* v = find(index);
    return v ? toInteger(*v, index) : fallback;
}

qint64 RecordFields::requiredInteger(quint8 index) const { return toInteger(require(index), index); }

std::optional<qint64> RecordFields::optionalInteger(quint8 index) const
{
    const HiveValue* v = find(index);
    return v ? std::optional<qint64>(toInteger(*v, index)) : std::nullopt;
}

double RecordFields::real(quint8 index, double fallback) const
{
    const HiveValue* v = find(index);
    return v ? toReal(*v, index) : fallback;
}

double RecordFields::requiredReal(quint8 index) const { return toReal(require(index), index); }

bool RecordFields::boolean(quint8 index, bool fallback) const
{
    const HiveValue* v = find(index);
    if (!v)
        return fallback;
    // Number fields accept either number type, but a boolean field takes no number: a stored 1
    // fails.
    if (const bool* b = v->get<bool>())
        return *b;
    fail(index, "must be a boolean");
}

QString RecordFields::text(quint8 index, const QString& fallback) const
{
    const HiveValue* v = find(index);
    return v ? toText(*v, index) : fallback;
}

QString RecordFields::requiredText(quint8 index) const { return toText(require(index), index); }

std::optional<QString> RecordFields::optionalText(quint8 index) const
{
    const HiveValue* v = find(index);
    return v ? std::optional<QString>(toText(*v, index)) : std::nullopt;
}

QStringList RecordFields::textList(quint8 index) const
{
    const HiveValue* v = find(index);
    if (!v)
        return {};
    if (const QStringList* list = v->get<QStringList>())
        return *list;
    // A general list is accepted as well, provided each element is text; one that is not fails the
    // whole field.
    const ValueList* items = v->get<ValueList>();
    if (!items)
        fail(index, "must be a list");
    QStringList list;
    for (const HiveValue& item : items->items)
        list.append(toText(item, index));
    return list;
}

QList<qint64> RecordFields::integerList(quint8 index) const
{
    const HiveValue* v = find(index);
    if (!v)
        return {};
    if (const QList<qint64>* list = v->get<QList<qint64>>())
        return *list;
    QList<qint64> list;
    if (const QList<double>* reals = v->get<QList<double>>()) {
        // Going through toInteger applies the rules of single fields: 1.0 and 2.7 become 1 and 2,
        // and a NaN fails.
        for (double d : *reals)
            list.append(toInteger(HiveValue(d), index));
        return list;
    }
    const ValueList* items = v->get<ValueList>();
    if (!items)
        fail(index, "must be a list");
    for (const HiveValue& item : items->items)
        list.append(toInteger(item, index));
    return list;
}

RecordBodyWriter::RecordBodyWriter(ByteWriter& writer, quint8 fieldCount)
    : m_writer(writer)
    , m_expected(fieldCount)
{
    // The count is out before any field, so a caller that may still give up should do so before
    // constructing the writer.
    m_writer.writeByte(fieldCount);
}

// Checks in debug builds that the announced number of fields was written; with too few, the reader
// would take the bytes that follow as further pairs. The check is waived while an exception
// unwinds, since the body is then cut short anyway.
RecordBodyWriter::~RecordBodyWriter() { Q_ASSERT(std::uncaught_exceptions() > 0 || m_written == m_expected); }

void RecordBodyWriter::begin(quint8 index)
{
    m_writer.writeByte(index);
    ++m_written;
}

void RecordBodyWriter::integer(quint8 index, qint64 value)
{
    begin(index);
    writeIntValue(m_writer, value);
}

void RecordBodyWriter::integer(quint8 index, const std::optional<qint64>& value)
{
    begin(index);
    // An empty optional still writes its pair, with null as the value: the count stays right, and
    // find later reports the field as absent.
    value ? writeIntValue(m_writer, *value) : writeNullValue(m_writer);
}

void RecordBodyWriter::real(quint8 index, double value)
{
    begin(index);
    writeDoubleValue(m_writer, value);
}

void RecordBodyWriter::real(quint8 index, const std::optional<double>& value)
{
    begin(index);
    value ? writeDoubleValue(m_writer, *value) : writeNullValue(m_writer);
}

void RecordBodyWriter::boolean(quint8 index, bool value)
{
    begin(index);
    writeBoolValue(m_writer, value);
}

void RecordBodyWriter::text(quint8 index, const QString& value)
{
    begin(index);
    writeTextValue(m_writer, value);
}

void RecordBodyWriter::text(quint8 index, const std::optional<QString>& value)
{
    begin(index);
    value ? writeTextValue(m_writer, *value) : writeNullValue(m_writer);
}

void RecordBodyWriter::textList(quint8 index, const QStringList& value)
{
    begin(index);
    writeTextListValue(m_writer, value);
}

void RecordBodyWriter::integerList(quint8 index, const QList<qint64>& value)
{
    begin(index);
    writeIntListValue(m_writer, value);
}

void RecordBodyWriter::value(quint8 index, const HiveValue& value, const TypeRegistry& registry)
{
    begin(index);
    encodeValue(m_writer, value, registry);
}

} // namespace hive
