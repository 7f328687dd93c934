/*
 * Keeps the category tree and the two chosen categories in one state value, which is copied,
 * changed and set again, so a change of one part carries the others along.
 */
#include "pages/template_widget/provider/template_net_category_view_model.h"

#include "manager/net/category_tree.h"
#include "manager/net/net_service_template.h"

CategoryModel TemplateNetCategoryViewModel::allCategoriesEntry() { return category_tree::allEntry(); }

NetCategoryState TemplateNetCategoryViewModel::build()
{
    NetCategoryState first;
    first.selectL1Model = allCategoriesEntry();
    first.selectL2Model = allCategoriesEntry();
    return first;
}

void TemplateNetCategoryViewModel::reloadTree()
{
    if (!m_context.net)
        return;
    NetCategoryState next = state();
    next.loading = true;
    setState(next);
    // Numbers the requests so that only the newest may answer: if a printer change sends 1 and a
    // language change sends 2, the answer to 1 is dropped when it comes after that.
    const quint64 request = ++m_request;
    std::weak_ptr<int> alive = m_alive;
    NetServiceTemplate::getCategory(*m_context.net, m_context.selectDeviceName(),
                                    [this, alive, request](ModelResult<QList<CategoryModel>> tree) {
        // The callback holds a bare this, so alive is tested first, before any member is read.
        if (alive.expired() || request != m_request)
            return;
        // Read again here, because a category may have been chosen while the request ran.
        NetCategoryState next = state();
        next.loading = false;
        // A failed request leaves an empty tree, not the previous one.
        next.tree = tree ? *tree : QList<CategoryModel>();
        setState(std::move(next));
    });
}

void TemplateNetCategoryViewModel::updateSelectL1Model(const CategoryModel& category)
{
    NetCategoryState next = state();
    next.selectL1Model = category;
    setState(std::move(next));
}

void TemplateNetCategoryViewModel::updateSelectL2Model(const CategoryModel& category)
{
    NetCategoryState next = state();
    next.selectL2Model = category;
    setState(std::move(next));
}

void TemplateNetCategoryViewModel::resetL2Model() { updateSelectL2Model(allCategoriesEntry()); }
