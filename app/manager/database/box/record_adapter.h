#pragma once
// The interface of a record adapter: writes the body of one record kind and reads it back.
// The stored type id in front of the body is written and read by the value codec.
#include "manager/database/box/byte_reader.h"
#include "manager/database/box/byte_writer.h"
#include "manager/database/box/hive_value.h"

#include <QString>

#include <memory>
#include <typeindex>

namespace hive {

class TypeRegistry;

class RecordAdapterBase {
public:
    virtual ~RecordAdapterBase() = default;
    virtual quint32 typeId() const = 0;
    virtual std::type_index kind() const = 0;
    virtual QString kindName() const = 0;
    virtual RecordEqual equality() const = 0;
    // Both throw (DecodeError, EncodeError) on a body or record they cannot handle.
    virtual std::shared_ptr<const void> read(ByteReader& reader, const TypeRegistry& registry) const = 0;
    virtual void write(ByteWriter& writer, const void* record, const TypeRegistry& registry) const = 0;
};

template <typename T>
class RecordAdapter : public RecordAdapterBase {
public:
    std::type_index kind() const final { return typeid(T); }
    RecordEqual equality() const final { return &recordEqual<T>; }
    std::shared_ptr<const void> read(ByteReader& reader, const TypeRegistry& registry) const final
    {
        return std::make_shared<const T>(readRecord(reader, registry));
    }
    void write(ByteWriter& writer, const void* record, const TypeRegistry& registry) const final
    {
        writeRecord(writer, *static_cast<const T*>(record), registry);
    }

protected:
    virtual T readRecord(ByteReader& reader, const TypeRegistry& registry) const = 0;
    virtual void writeRecord(ByteWriter& writer, const T& record, const TypeRegistry& registry) const = 0;
};

} // namespace hive
