#pragma once
// The entries of the recently opened list in lastOpenBox under their hiveID.
#include "manager/database/box/box.h"
#include "pages/last_open/model/last_open_model.h"

#include <QList>

#include <optional>

class HiveLastOpenEx {
public:
    explicit HiveLastOpenEx(hive::Box& box)
        : m_box(box)
    {
    }
    QList<LastOpenModel> getAllLastOpenModel() const;
    bool checkHasLastOpenModel(const QString& key) const { return m_box.contains(key); }
    std::optional<LastOpenModel> getLastOpenModel(const QString& key) const;
    // Replaces an earlier entry of the same hiveID; false when the write fails.
    bool addLastOpenModel(const LastOpenModel& entry);
    bool deletLastModel(const QString& key);

private:
    hive::Box& m_box;
};
