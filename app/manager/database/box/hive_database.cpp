/*
 * Keeps at most one Box per lower-cased name. openBox goes to the folder only when the map has no
 * such box, and a failed opening leaves the map unchanged.
 */
#include "manager/database/box/hive_database.h"

#include "manager/database/box/builtin_adapters.h"

namespace hive {

HiveDatabase::HiveDatabase(const QString& folder)
    : m_folder(folder)
{
    registerBuiltinAdapters(m_registry);
}

Result<Box*> HiveDatabase::openBox(const QString& name, DamagePolicy policy)
{
    const QString key = name.toLower();
    // A box already open comes back as it is; `policy` has no effect on it.
    if (Box* open = box(key))
        return open;
    Result<std::unique_ptr<Box>> opened = Box::open(m_folder, key, m_registry, policy);
    if (!opened)
        return opened.error();
    // Taken before the move below empties the unique_ptr.
    Box* result = opened.value().get();
    m_boxes.emplace(key, std::move(opened.value()));
    return result;
}

Box* HiveDatabase::box(const QString& name) const
{
    auto it = m_boxes.find(name.toLower());
    return it == m_boxes.end() ? nullptr : it->second.get();
}

} // namespace hive
