/*
 * Keeps two maps in step: one owns each adapter under its stored id, the other points to the same
 * object under its kind. Registration makes all its checks before it inserts, so a refused adapter
 * leaves both maps as they were.
 */
#include "manager/database/box/type_registry.h"

namespace hive {

std::optional<quint32> TypeRegistry::storedTypeId(quint32 typeId)
{
    // 223 becomes 255, the last id that fits one byte; 224 becomes 320, and 65,439 becomes 65,535,
    // the last that fits two.
    if (typeId <= 223)
        return typeId + 32;
    if (typeId <= 65439)
        return typeId + 96;
    return std::nullopt;
}

Status TypeRegistry::registerAdapter(std::shared_ptr<const RecordAdapterBase> adapter)
{
    const std::optional<quint32> stored = storedTypeId(adapter->typeId());
    if (!stored)
        return hiveError(HiveError::Kind::Usage,
                         QStringLiteral("TypeId %1 not allowed: type ids go from 0 to 65439.").arg(adapter->typeId()));
    if (m_byStoredId.count(*stored))
        return hiveError(HiveError::Kind::Usage,
                         QStringLiteral("There is already a TypeAdapter for typeId %1.").arg(adapter->typeId()));
    if (m_byKind.count(adapter->kind()))
        return hiveError(HiveError::Kind::Usage,
                         QStringLiteral("There is already a TypeAdapter for %1.").arg(adapter->kindName()));
    // The plain pointer must be taken before the next line moves `adapter` away.
    m_byKind.emplace(adapter->kind(), adapter.get());
    m_byStoredId.emplace(*stored, std::move(adapter));
    return Done{};
}

const RecordAdapterBase* TypeRegistry::byStoredId(quint32 storedTypeId) const
{
    auto it = m_byStoredId.find(storedTypeId);
    return it == m_byStoredId.end() ? nullptr : it->second.get();
}

const RecordAdapterBase* TypeRegistry::byKind(std::type_index kind) const
{
    auto it = m_byKind.find(kind);
    return it == m_byKind.end() ? nullptr : it->second;
}

} // namespace hive
