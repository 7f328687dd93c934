/*
 * Adapts the key-value box of hiveDB() to KeyValueStore. Each method first checks that the
 * database is open: while it is closed a read finds nothing and a write is dropped without a log
 * line.
 */
#include "startup/hive_key_value_store.h"

#include "common/log/llog.h"
#include "manager/database/hive_manager.h"

bool HiveKeyValueStore::hasValue(const QString& key) const
{
    return hiveDB().isOpen() && hiveDB().keyValue().hasValue(key);
}

std::optional<QVariant> HiveKeyValueStore::getValue(const QString& key) const
{
    if (!hiveDB().isOpen())
        return std::nullopt;
    const std::optional<hive::HiveValue> value = hiveDB().keyValue().getValue(key);
    if (!value)
        return std::nullopt;
    if (const QString* text = value->get<QString>())
        return QVariant(*text);
    if (const qint64* number = value->get<qint64>())
        return QVariant(*number);
    if (const bool* flag = value->get<bool>())
        return QVariant(*flag);
    // The key exists here, so the caller gets an invalid QVariant rather than the nullopt of a
    // missing key.
    return QVariant();
}

void HiveKeyValueStore::addKeyValue(const QString& key, const QVariant& value)
{
    if (!hiveDB().isOpen())
        return;
    // Values go in as text: the flag true is written as "true".
    if (!hiveDB().keyValue().addKeyValue(key, hive::HiveValue(value.toString())))
        llog().w(QStringLiteral("cannot store ") + key, QStringLiteral("hive"));
}
