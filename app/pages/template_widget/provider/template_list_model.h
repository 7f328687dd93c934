#pragma once
// A label list as a Qt item model for the card grids: the rows of a source that the owner
// refreshes, and, for a paged list, fetchMore asking for the next page.
#include "pages/edit/models/base/template_model.h"

#include <QAbstractListModel>
#include <QList>

#include <functional>

class TemplateListModel : public QAbstractListModel {
    Q_OBJECT
public:
    struct Paging {
        std::function<bool()> canLoadMore;
        std::function<void()> loadNextPage;
    };

    explicit TemplateListModel(Paging paging = {}, QObject* parent = nullptr);

    // A longer list that begins with the shown rows only appends; anything else resets.
    void setLabels(const QList<TemplateModel>& labels);
    const QList<TemplateModel>& labels() const { return m_labels; }
    const TemplateModel& labelAt(int row) const { return m_labels.at(row); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    Paging m_paging;
    QList<TemplateModel> m_labels;
};
