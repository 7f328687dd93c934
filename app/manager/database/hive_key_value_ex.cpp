/*
 * Passes a setting to the box and returns the outcome as reportWrite gives it.
 */
#include "manager/database/hive_key_value_ex.h"

#include "manager/database/record_box.h"

bool HiveKeyValueEx::addKeyValue(const QString& key, const hive::HiveValue& value)
{
    return reportWrite(m_box.put(key, value));
}
