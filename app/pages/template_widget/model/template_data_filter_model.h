#pragma once
// The library filter shared by the local, cloud and system lists: chosen sizes, the submitted
// name search and the sort order.
#include <QHash>
#include <QString>
#include <QStringList>

struct TemplateDataFilterModel {
    // Sizes as "50x30" or "40.5x30", in the order chosen; empty: every size.
    QStringList sizeList;
    // The last submitted search, lower-cased.
    QString searchName;
    // 0 newest first, 1 oldest first, 2 name A to Z, 3 name Z to A.
    int sort = 0;

    QString toString() const;
    bool operator==(const TemplateDataFilterModel&) const = default;
    friend size_t qHash(const TemplateDataFilterModel& value, size_t seed = 0)
    {
        return qHashMulti(seed, value.sizeList, value.searchName, value.sort);
    }
};
