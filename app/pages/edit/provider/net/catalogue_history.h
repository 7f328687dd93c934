#pragma once
// The pick histories as the catalogues show them: newest first, and no more than they show.
#include "pages/edit/provider/net/catalogue_ids.h"

#include <QList>

#include <algorithm>

namespace CatalogueHistory {

// The records sorted by their time of use, newest first.
template <class T>
QList<T> newestFirst(QList<T> records)
{
    std::stable_sort(records.begin(), records.end(),
                     [](const T& a, const T& b) { return a.localAddHistotyTime > b.localAddHistotyTime; });
    return records;
}

// The newest `limit` records.
template <class T>
QList<T> newest(const QList<T>& records, int limit = CatalogueIds::kHistoryLimit)
{
    return newestFirst(records).mid(0, limit);
}

} // namespace CatalogueHistory
