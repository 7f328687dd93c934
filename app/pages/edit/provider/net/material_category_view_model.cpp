/*
 * Loads the category tree for the picture dialog and holds the two categories chosen in it. build
 * returns a loading state at once and the tree arrives later through deliver, which puts the fixed
 * categories in front. A change of language, printer model or user invalidates the holder and so
 * leads to a new build. The choices are plain members outside the state, so the update methods
 * call touch to tell the watchers.
 */
#include "pages/edit/provider/net/material_category_view_model.h"

#include "env/env.h"
#include "manager/net/net_service_material_vip.h"
#include "pages/edit/provider/net/catalogue_ids.h"
#include "pages/edit/provider/net/catalogue_services.h"

#include <QMetaObject>
#include <QCoreApplication>

namespace {

QList<CategoryModel> withFixedCategories(QList<CategoryModel> service, bool designer)
{
    // Prepending reverses the order of these calls: the list ends up as history, favourites, the
    // designer's own category if there is one, then the service's tree.
    if (designer)
        service.prepend(MaterialCategoryViewModel::fixedCategory(CatalogueIds::kMyDesign, QStringLiteral("我的设计")));
    service.prepend(MaterialCategoryViewModel::fixedCategory(CatalogueIds::kFavorites, QStringLiteral("myFavorites")));
    service.prepend(MaterialCategoryViewModel::fixedCategory(CatalogueIds::kHistory, QStringLiteral("history")));
    return service;
}

} // namespace

CategoryModel MaterialCategoryViewModel::fixedCategory(qint64 id, const QString& name)
{
    CategoryModel c;
    c.id = id;
    c.name = name;
    c.parentName = QString();
    c.image = kIsQuorventa ? QStringLiteral("assets/icons/all_tag@2x.png") : QStringLiteral("assets/druma/icons/all_tag@2x.png");
    return c;
}

MaterialCategoryViewModel::MaterialCategoryViewModel()
    : selectL1Model(fixedCategory(CatalogueIds::kAll, QStringLiteral("all_tag")))
    , selectL2Model(fixedCategory(CatalogueIds::kAll, QStringLiteral("all_tag")))
{
}

MaterialCategoryState MaterialCategoryViewModel::build()
{
    const CatalogueServices& s = catalogueServices();
    const bool designer = s.isDesigner();
    // The tree is asked for again in a new language, for a new printer model or user; a reply
    // to an earlier build is dropped.
    m_changeWatches = watchCatalogueChanges({s.watchLanguage, s.watchPrinterModel, s.watchUser}, [this] { invalidate(); });
    // The flag belongs to this build and not to the object, because the same object can be built
    // again; a member flag could not tell an old reply from a current one.
    auto live = std::make_shared<bool>(true);
    onDispose([live] { *live = false; });
    std::weak_ptr<bool> alive = live;
    auto deliver = [this, alive, designer](QList<CategoryModel> list) {
        if (alive.expired() || !*alive.lock())
            return;
        MaterialCategoryState next;
        // The state is made afresh, so revision goes back to 0 when a tree arrives. The chosen
        // categories are not part of it and stay.
        next.loading = false;
        next.categories = withFixedCategories(std::move(list), designer);
        setState(next);
    };
    if (!s.net) {
        // Queued, so that setState runs after build has returned its loading state and not in the
        // middle of it.
        QMetaObject::invokeMethod(QCoreApplication::instance(), [deliver] { deliver({}); }, Qt::QueuedConnection);
        return {};
    }
    NetServiceMaterialVip::getMaterialCategory(*s.net, s.device(), [deliver](ModelResult<QList<CategoryModel>> tree) {
        // A failed request is delivered as an empty tree: loading ends and the fixed categories
        // can still be chosen.
        deliver(tree.ok() ? *tree : QList<CategoryModel>{});
    });
    return {};
}

void MaterialCategoryViewModel::touch()
{
    update([](MaterialCategoryState st) {
        ++st.revision;
        return st;
    });
}

void MaterialCategoryViewModel::updateSelectL1Model(const CategoryModel& model)
{
    // The second-level choice is left alone here; resetL2Model sets it back separately.
    selectL1Model = model;
    touch();
}

void MaterialCategoryViewModel::updateSelectL2Model(const CategoryModel& model)
{
    selectL2Model = model;
    touch();
}

void MaterialCategoryViewModel::resetL2Model()
{
    selectL2Model = fixedCategory(CatalogueIds::kAll, QStringLiteral("all_tag"));
    touch();
}

state::Family<QString, MaterialCategoryViewModel, state::QtHash<QString>>& materialCategoryViewModelProvider()
{
    static state::Family<QString, MaterialCategoryViewModel, state::QtHash<QString>> family(
        [](const QString&) { return std::make_shared<MaterialCategoryViewModel>(); }, state::Lifetime::AutoDispose);
    return family;
}
