/*
 * Offers typed operations on spreadsheet records, each working on a box that is owned elsewhere.
 */
#pragma once
// Spreadsheet files in excelModelBox under their hiveId.
#include "manager/database/box/box.h"
#include "pages/edit/models/net/cloud_excel_item.h"

#include <QList>

#include <optional>

class HiveExcelEx {
public:
    explicit HiveExcelEx(hive::Box& box)
        : m_box(box)
    {
    }
    bool addExcelItem(const CloudExcelItem& item);
    std::optional<CloudExcelItem> getCloudExcelItem(const QString& hiveId) const;
    bool deletExcelItem(const QString& hiveId);
    QList<CloudExcelItem> getAllExcelItemModel() const;

private:
    // Borrowed, not owned: the box must outlive this object, and copies of the object share it.
    hive::Box& m_box;
};
