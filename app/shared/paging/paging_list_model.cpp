/*
 * Runs the request cycle: request() marks loading and calls the listeners, and pageArrived() or
 * setError() ends it. An error blocks fetchMore() until a retry or refresh.
 */
#include "shared/paging/paging_list_model.h"

PagingListModel::PagingListModel(int firstPageKey, QObject* parent)
    : QAbstractListModel(parent)
    , m_firstPageKey(firstPageKey)
    , m_nextPageKey(firstPageKey)
{
}

void PagingListModel::addPageRequestListener(PageRequest listener)
{
    m_listeners.push_back(std::move(listener));
}

void PagingListModel::refresh()
{
    // Raised before the listeners run, so they can note the new generation with their request.
    ++m_generation;
    beginResetModel();
    clearItems();
    endResetModel();
    m_error.clear();
    m_loading = false;
    m_nextPageKey = m_firstPageKey;
    request(m_firstPageKey);
}

void PagingListModel::retryLastFailedRequest()
{
    if (!hasError())
        return;
    m_error.clear();
    request(m_failedKey);
}

void PagingListModel::setError(const QString& error)
{
    // After the last page there is no next key, so a retry falls back to the first page.
    m_failedKey = m_nextPageKey.value_or(m_firstPageKey);
    m_loading = false;
    // hasError() tests for an empty string, so an empty message needs a substitute.
    m_error = error.isEmpty() ? QStringLiteral("error") : error;
    emit statusChanged();
}

int PagingListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : count();
}

bool PagingListModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && m_nextPageKey && !m_loading && !hasError();
}

void PagingListModel::fetchMore(const QModelIndex& parent)
{
    if (canFetchMore(parent))
        request(*m_nextPageKey);
}

void PagingListModel::pageArrived(std::optional<int> nextPageKey)
{
    m_loading = false;
    m_nextPageKey = nextPageKey;
    emit statusChanged();
}

void PagingListModel::request(int key)
{
    m_loading = true;
    emit statusChanged();
    // A listener may refresh or append at once; work on a copy.
    const auto listeners = m_listeners;
    for (const PageRequest& listener : listeners)
        listener(key);
}
