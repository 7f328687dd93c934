/*
 * Keeps recently opened entries as typed records: each call wraps the same box in a temporary
 * RecordBox.
 */
#include "manager/database/hive_last_open_ex.h"

#include "manager/database/record_box.h"

QList<LastOpenModel> HiveLastOpenEx::getAllLastOpenModel() const { return RecordBox<LastOpenModel>(m_box).all(); }

std::optional<LastOpenModel> HiveLastOpenEx::getLastOpenModel(const QString& key) const
{
    return RecordBox<LastOpenModel>(m_box).get(key);
}

bool HiveLastOpenEx::addLastOpenModel(const LastOpenModel& entry)
{
    RecordBox<LastOpenModel> box(m_box);
    if (!box.put(entry.hiveID, entry))
        return false;
    // textOf is given the key and not the entry, so this line belongs after the successful put.
    hiveLog(QStringLiteral("添加模型成功 LastOpenModel = ") + box.textOf(entry.hiveID));
    return true;
}

bool HiveLastOpenEx::deletLastModel(const QString& key) { return RecordBox<LastOpenModel>(m_box).remove(key); }
