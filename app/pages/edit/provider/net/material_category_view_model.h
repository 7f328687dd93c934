#pragma once
// The clip-art category tree of the picture dialog for the selected printer model, with the
// fixed categories in front, and the dialog's choice of first- and second-level category.
#include "pages/template_widget/model/category_model.h"
#include "shared/state/family.h"
#include "shared/state/qt_hash.h"

#include <QList>

#include <vector>

struct MaterialCategoryState {
    bool loading = true;
    QList<CategoryModel> categories;
    int revision = 0;  // a choice rebuilds the watchers with the same tree
    bool operator==(const MaterialCategoryState&) const = default;
};

class MaterialCategoryViewModel : public state::Holder<MaterialCategoryState> {
public:
    MaterialCategoryViewModel();

    // A fixed category: no parent, no children, the brand's all-categories icon.
    static CategoryModel fixedCategory(qint64 id, const QString& name);

    void updateSelectL1Model(const CategoryModel& model);
    void updateSelectL2Model(const CategoryModel& model);
    void resetL2Model();

    CategoryModel selectL1Model;
    CategoryModel selectL2Model;

protected:
    MaterialCategoryState build() override;

private:
    void touch();
    std::vector<state::Subscription> m_changeWatches;
};

// One per open label's localUUID, released when the dialog stops watching it.
state::Family<QString, MaterialCategoryViewModel, state::QtHash<QString>>& materialCategoryViewModelProvider();
