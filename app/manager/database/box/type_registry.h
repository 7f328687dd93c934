#pragma once
// The record adapters known to a database, found by stored type id when reading and by
// record kind when writing.
#include "manager/database/box/hive_result.h"
#include "manager/database/box/record_adapter.h"

#include <map>
#include <memory>
#include <optional>
#include <typeindex>
#include <unordered_map>

namespace hive {

class TypeRegistry {
public:
    // Refuses a type id outside 0 to 65,439 and a second adapter for a type id or kind.
    Status registerAdapter(std::shared_ptr<const RecordAdapterBase> adapter);

    const RecordAdapterBase* byStoredId(quint32 storedTypeId) const;
    const RecordAdapterBase* byKind(std::type_index kind) const;

    // The id in front of a record's body: type id + 32 below 224, + 96 from 224 on.
    static std::optional<quint32> storedTypeId(quint32 typeId);

private:
    std::map<quint32, std::shared_ptr<const RecordAdapterBase>> m_byStoredId;
    std::unordered_map<std::type_index, const RecordAdapterBase*> m_byKind;
};

} // namespace hive
