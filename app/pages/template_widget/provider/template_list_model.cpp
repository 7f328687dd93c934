/*
 * Turns successive snapshots of a label list into a Qt append, a reset or no change, and passes
 * the view's wish for more rows to the owner's callbacks.
 */
#include "pages/template_widget/provider/template_list_model.h"

#include <algorithm>

TemplateListModel::TemplateListModel(Paging paging, QObject* parent)
    : QAbstractListModel(parent)
    , m_paging(std::move(paging))
{
}

void TemplateListModel::setLabels(const QList<TemplateModel>& labels)
{
    const qsizetype shown = m_labels.size();
    // Rows are matched by three identifiers, not by their whole content. With 12 rows shown and 24
    // given that begin with the same 12, rows 12 to 23 are inserted without a reset; an empty
    // model takes its first labels this way too.
    const bool appended = labels.size() > shown
        && std::equal(m_labels.begin(), m_labels.end(), labels.begin(), [](const TemplateModel& a, const TemplateModel& b) {
               return a.localUUID == b.localUUID && a.localDirectoryName == b.localDirectoryName && a.id == b.id;
           });
    if (appended) {
        beginInsertRows({}, int(shown), int(labels.size() - 1));
        m_labels = labels;
        endInsertRows();
        return;
    }
    if (labels == m_labels)
        return;
    beginResetModel();
    m_labels = labels;
    endResetModel();
}

int TemplateListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_labels.size()); }

QVariant TemplateListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_labels.size())
        return {};
    const TemplateModel& label = m_labels.at(index.row());
    if (role == Qt::DisplayRole)
        return label.name;
    return {};
}

bool TemplateListModel::canFetchMore(const QModelIndex& parent) const
{
    // A default Paging has empty callbacks, so a list without paging never asks for more.
    return !parent.isValid() && m_paging.canLoadMore && m_paging.canLoadMore();
}

void TemplateListModel::fetchMore(const QModelIndex& parent)
{
    if (canFetchMore(parent) && m_paging.loadNextPage)
        m_paging.loadNextPage();
}
