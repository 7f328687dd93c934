#pragma once
// The history of used clip-art ("resource" + id) and frames ("frame" + id) in
// resourceModelBox. Writes return once the data file holds them.
#include "manager/database/box/box.h"
#include "pages/edit/models/net/resource_item.h"

#include <QList>

#include <optional>

class HiveResourceEx {
public:
    explicit HiveResourceEx(hive::Box& box)
        : m_box(box)
    {
    }
    // Under the frame key when the item is a frame, else under the clip-art key.
    bool addResource(const ResourceItem& item);
    std::optional<ResourceItem> getResourceModel(qint64 id, bool isFrame) const;
    // Deletes only the entry of the given kind: a frame and a clip-art item may share an id.
    bool deletResource(qint64 id, bool isFrame);
    QList<ResourceItem> getAllResourceModel(bool isFrame) const;

    static QString resourceKey(qint64 id, bool isFrame);

private:
    hive::Box& m_box;
};
