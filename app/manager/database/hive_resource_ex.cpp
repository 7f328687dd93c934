/*
 * Stores clip-art and frames together in one box, with the kind built into the key. Adding,
 * reading and deleting go through resourceKey, so they agree on where an item lies.
 */
#include "manager/database/hive_resource_ex.h"

#include "manager/database/record_box.h"

QString HiveResourceEx::resourceKey(qint64 id, bool isFrame)
{
    // Id 7 gives "frame7" for a frame and "resource7" otherwise, so the two never overwrite each
    // other.
    return (isFrame ? QStringLiteral("frame") : QStringLiteral("resource")) + QString::number(id);
}

bool HiveResourceEx::addResource(const ResourceItem& item)
{
    RecordBox<ResourceItem> box(m_box);
    const QString key = resourceKey(item.id, item.isFrame);
    if (!box.put(key, item))
        return false;
    hiveLog((item.isFrame ? QStringLiteral("添加模型成功 addFrame = ") : QStringLiteral("添加模型成功 addResource = "))
            + box.textOf(key));
    return true;
}

std::optional<ResourceItem> HiveResourceEx::getResourceModel(qint64 id, bool isFrame) const
{
    return RecordBox<ResourceItem>(m_box).get(resourceKey(id, isFrame));
}

bool HiveResourceEx::deletResource(qint64 id, bool isFrame)
{
    return RecordBox<ResourceItem>(m_box).remove(resourceKey(id, isFrame));
}

QList<ResourceItem> HiveResourceEx::getAllResourceModel(bool isFrame) const
{
    QList<ResourceItem> list = RecordBox<ResourceItem>(m_box).all();
    // The box holds both kinds, so all records are read first and those of the other kind are then
    // dropped.
    list.removeIf([isFrame](const ResourceItem& item) { return item.isFrame != isFrame; });
    return list;
}
