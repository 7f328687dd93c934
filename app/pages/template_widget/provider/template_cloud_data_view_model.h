#pragma once
// The signed-in user's cloud labels, 40 a page; signed out the list is empty and nothing is
// asked of the service.
#include "pages/template_widget/provider/paged_template_view_model.h"
#include "shared/state/family.h"

class TemplateCloudDataViewModel : public PagedTemplateViewModel {
public:
    static constexpr int kPageSize = 40;
    explicit TemplateCloudDataViewModel(TemplateLibraryContext context) : PagedTemplateViewModel(std::move(context), kPageSize) {}

protected:
    void loadData(int page, NetDone<QList<TemplateDetails>> done) override;
};

// True when the service answered 1.
void delMyTmpl(NetService& net, qint64 id, std::function<void(bool)> done);
void renameTemplateCloud(NetService& net, qint64 id, const QString& name, std::function<void(bool)> done);

// Kept for the whole run; reloads when the user or the selected printer model changes.
state::Single<TemplateCloudDataViewModel>& templateCloudDataViewModelProvider();
