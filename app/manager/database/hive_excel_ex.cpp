/*
 * Stores, reads and deletes spreadsheet records by wrapping the shared box in a short-lived
 * RecordBox for each call, with the item's own hiveId as the key.
 */
#include "manager/database/hive_excel_ex.h"

#include "manager/database/record_box.h"

bool HiveExcelEx::addExcelItem(const CloudExcelItem& item)
{
    RecordBox<CloudExcelItem> box(m_box);
    if (!box.put(item.hiveId, item))
        return false;
    // Reached only after the put succeeded, so a failed write leaves no success line.
    hiveLog(QStringLiteral("添加模型成功 CloudExcelItem = ") + box.textOf(item.hiveId));
    return true;
}

std::optional<CloudExcelItem> HiveExcelEx::getCloudExcelItem(const QString& hiveId) const
{
    return RecordBox<CloudExcelItem>(m_box).get(hiveId);
}

bool HiveExcelEx::deletExcelItem(const QString& hiveId) { return RecordBox<CloudExcelItem>(m_box).remove(hiveId); }

QList<CloudExcelItem> HiveExcelEx::getAllExcelItemModel() const { return RecordBox<CloudExcelItem>(m_box).all(); }
