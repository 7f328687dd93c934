#pragma once
// The template types a system label can be filed under, asked of the service once and kept
// for the whole run.
#include "pages/template_widget/model/category_model.h"
#include "shared/state/family.h"

#include <QList>

#include <functional>
#include <memory>

class NetService;

struct DesignerCategoryState {
    QList<CategoryModel> types;
    bool loading = true;
    bool failed = false;

    bool operator==(const DesignerCategoryState&) const = default;
};

class DesignerCategoryViewModel : public state::Holder<DesignerCategoryState> {
public:
    explicit DesignerCategoryViewModel(NetService* net) : m_net(net) {}

protected:
    DesignerCategoryState build() override;

private:
    NetService* m_net;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

// Kept for the whole run; the service client is the program's unless one is set first.
state::Single<DesignerCategoryViewModel>& designerCategoryViewModelProvider();
void setDesignerCategoryService(std::function<NetService*()> net);
