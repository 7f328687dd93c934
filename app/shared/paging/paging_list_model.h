#pragma once
// A list model whose rows arrive page by page: a view's fetchMore (or refresh) asks the page
// listener for the next page key, and the owner appends the page it got, the last page, or an
// error. Each refresh starts a new generation, so a page asked for before it can be told apart
// and dropped.
#include <QAbstractListModel>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class PagingListModel : public QAbstractListModel {
    Q_OBJECT
public:
    using PageRequest = std::function<void(int pageKey)>;

    explicit PagingListModel(int firstPageKey = 1, QObject* parent = nullptr);

    void addPageRequestListener(PageRequest listener);

    // The key of the page to ask next; none once the last page has come.
    std::optional<int> nextPageKey() const { return m_nextPageKey; }
    bool isLoading() const { return m_loading; }
    bool hasError() const { return !m_error.isEmpty(); }
    QString error() const { return m_error; }
    // Nothing has been appended since the last refresh, and no error either.
    bool firstPageLoading() const { return m_loading && rowCount() == 0; }
    int generation() const { return m_generation; }

    // Drops the items and asks for the first page.
    void refresh();
    // Asks again for the page whose request failed.
    void retryLastFailedRequest();
    void setError(const QString& error);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

signals:
    // Loading, error or end of the list changed.
    void statusChanged();

protected:
    virtual int count() const = 0;
    virtual void clearItems() = 0;
    // Marks the end of a request: the next key, or none for the last page.
    void pageArrived(std::optional<int> nextPageKey);

private:
    void request(int key);

    int m_firstPageKey;
    std::optional<int> m_nextPageKey;
    int m_failedKey = 0;
    bool m_loading = false;
    QString m_error;
    int m_generation = 0;
    std::vector<PageRequest> m_listeners;
};
