/*
 * Compares items in stored order, so sets with equal items in another order are unequal.
 */
#include "manager/database/box/hive_value.h"

namespace hive {

bool ValueList::operator==(const ValueList& other) const { return items == other.items; }
bool ValueSet::operator==(const ValueSet& other) const { return items == other.items; }
bool ValueMap::operator==(const ValueMap& other) const { return entries == other.entries; }

} // namespace hive
