/*
 * Stores the items behind PagingListModel and wraps each change in the signals Qt views need.
 * Pages are added at the end and then reported to the base class, which tracks loading and the
 * next key.
 */
#pragma once
// The paged list of one kind of item: the loaded items in order and what a view shows of each.
#include "shared/paging/paging_list_model.h"

#include <QList>
#include <QVariant>

template <class T>
class PagingController : public PagingListModel {
public:
    using Roles = std::function<QVariant(const T& item, int role)>;

    explicit PagingController(int firstPageKey = 1, Roles roles = {}, QObject* parent = nullptr)
        : PagingListModel(firstPageKey, parent)
        , m_roles(std::move(roles))
    {
    }

    const QList<T>& itemList() const { return m_items; }
    // Replaces the loaded items; the next key stays.
    void setItemList(QList<T> items)
    {
        beginResetModel();
        m_items = std::move(items);
        endResetModel();
    }
    void appendPage(const QList<T>& items, int nextPageKey) { append(items, nextPageKey); }
    void appendLastPage(const QList<T>& items) { append(items, std::nullopt); }

    QVariant data(const QModelIndex& index, int role) const override
    {
        // A stale row or a missing roles function yields an empty QVariant.
        if (!index.isValid() || index.row() >= m_items.size())
            return {};
        return m_roles ? m_roles(m_items.at(index.row()), role) : QVariant();
    }

protected:
    int count() const override { return int(m_items.size()); }
    void clearItems() override { m_items.clear(); }

private:
    void append(const QList<T>& items, std::optional<int> next)
    {
        // Qt's row range is inclusive, so 10 items after 20 announce rows 20 to 29; an empty page
        // would give an invalid range.
        if (!items.isEmpty()) {
            beginInsertRows({}, int(m_items.size()), int(m_items.size() + items.size() - 1));
            m_items.append(items);
            endInsertRows();
        }
        // Comes last, so statusChanged listeners already see the new rows.
        pageArrived(next);
    }

    QList<T> m_items;
    Roles m_roles;
};
