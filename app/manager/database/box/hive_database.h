#pragma once
// The database: a folder of boxes, the record adapters they use, and the boxes opened so far,
// each under its lower-cased name.
#include "manager/database/box/box.h"
#include "manager/database/box/type_registry.h"

#include <QString>

#include <map>
#include <memory>

namespace hive {

class HiveDatabase {
public:
    // Registers the colour and time-of-day kinds that every database knows.
    explicit HiveDatabase(const QString& folder);

    const QString& folder() const { return m_folder; }
    TypeRegistry& registry() { return m_registry; }
    const TypeRegistry& registry() const { return m_registry; }

    // Opens the box, or gives the one already open under that name (names are case-insensitive).
    Result<Box*> openBox(const QString& name, DamagePolicy policy = DamagePolicy::Fail);
    Box* box(const QString& name) const;

private:
    QString m_folder;
    TypeRegistry m_registry;
    std::map<QString, std::unique_ptr<Box>> m_boxes;
};

} // namespace hive
