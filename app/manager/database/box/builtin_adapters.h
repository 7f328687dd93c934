#pragma once
// The two record kinds every database registers besides the program's own: a colour
// (type id 200) and a time of day (type id 201). The program stores neither; old files may.
#include "manager/database/box/type_registry.h"

namespace hive {

struct HiveColor {
    quint32 argb = 0;
    bool operator==(const HiveColor&) const = default;
};

struct HiveTimeOfDay {
    int hour = 0;
    int minute = 0;
    bool operator==(const HiveTimeOfDay&) const = default;
};

void registerBuiltinAdapters(TypeRegistry& registry);

} // namespace hive
