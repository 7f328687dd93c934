/*
 * Serves the list of received shares from the share store. A change goes to the store first, then
 * the whole list is read again, sorted and published as the new state, so the state is not patched
 * entry by entry.
 */
#include "pages/share_template/provider/share_template_view_model.h"

#include "manager/database/hive_manager.h"

#include <algorithm>

QList<TemplateModel> ShareTemplateViewModel::build() { return sorted(); }

QList<TemplateModel> ShareTemplateViewModel::sorted() const
{
    QList<TemplateModel> shares = m_db.templateShares().getAllTemplateShareModel();
    // Stable, so that shares with equal time stamps keep the order the store gave them.
    std::stable_sort(shares.begin(), shares.end(),
                     [](const TemplateModel& a, const TemplateModel& b) { return a.updateTimeStamp > b.updateTimeStamp; });
    return shares;
}

void ShareTemplateViewModel::reloadData() { setState(sorted()); }

bool ShareTemplateViewModel::addShare(const TemplateModel& received)
{
    const bool stored = m_db.templateShares().addTemplateShareModel(received);
    // Runs whether or not storing succeeded.
    reloadData();
    return stored;
}

void ShareTemplateViewModel::deleteModel(const TemplateModel& share)
{
    // A key the store does not hold removes nothing.
    m_db.templateShares().deleteTemplateShareModel(share);
    reloadData();
}

state::Single<ShareTemplateViewModel>& shareTemplateViewModelProvider()
{
    static state::Single<ShareTemplateViewModel> provider([] { return std::make_shared<ShareTemplateViewModel>(hiveDB()); });
    return provider;
}
