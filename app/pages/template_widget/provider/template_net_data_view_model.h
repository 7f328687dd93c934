#pragma once
// The service's system labels for the selected printer model, 12 a page, narrowed by the chosen
// category; no sign-in needed.
#include "pages/template_widget/provider/paged_template_view_model.h"
#include "shared/state/family.h"

#include <optional>

class TemplateNetDataViewModel : public PagedTemplateViewModel {
public:
    static constexpr int kPageSize = 12;
    explicit TemplateNetDataViewModel(TemplateLibraryContext context) : PagedTemplateViewModel(std::move(context), kPageSize) {}

    // The category to ask for; the list starts again from page 1.
    void setTypeId(qint64 typeId);
    std::optional<qint64> typeId() const { return m_typeId; }

protected:
    void loadData(int page, NetDone<QList<TemplateDetails>> done) override;

private:
    std::optional<qint64> m_typeId;  // none until a category is chosen
};

// Kept for the whole run; reloads when the selected printer model changes.
state::Single<TemplateNetDataViewModel>& templateNetDataViewModelProvider();
