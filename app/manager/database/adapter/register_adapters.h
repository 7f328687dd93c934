#pragma once
// Registers the record adapters of the program with a database's type registry, by the
// record kinds' names in alphabetical order.
#include "manager/database/box/type_registry.h"
#include "manager/database/token_protector.h"

#include <memory>

hive::Status registerAdapters(hive::TypeRegistry& registry, std::shared_ptr<const TokenProtector> protector);
