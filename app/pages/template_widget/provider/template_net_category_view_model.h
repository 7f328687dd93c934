#pragma once
// The category tree of the system labels for the selected printer model, and the first- and
// second-level categories chosen in the system tab.
#include "pages/template_widget/model/category_model.h"
#include "pages/template_widget/provider/template_library_context.h"
#include "shared/state/family.h"

#include <QList>

#include <memory>

struct NetCategoryState {
    QList<CategoryModel> tree;
    bool loading = false;
    CategoryModel selectL1Model;
    CategoryModel selectL2Model;

    bool operator==(const NetCategoryState&) const = default;
};

class TemplateNetCategoryViewModel : public state::Holder<NetCategoryState> {
public:
    explicit TemplateNetCategoryViewModel(TemplateLibraryContext context) : m_context(std::move(context)) {}

    // Asks the service for the tree again; the chosen categories stay.
    void reloadTree();
    void updateSelectL1Model(const CategoryModel& category);
    void updateSelectL2Model(const CategoryModel& category);
    void resetL2Model();

    // The entry that stands for every category.
    static CategoryModel allCategoriesEntry();

protected:
    NetCategoryState build() override;

private:
    TemplateLibraryContext m_context;
    quint64 m_request = 0;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

// Kept for the whole run; asks again when the printer model or the language changes.
state::Single<TemplateNetCategoryViewModel>& templateNetCategoryViewModelProvider();
