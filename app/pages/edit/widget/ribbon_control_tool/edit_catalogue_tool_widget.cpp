/*
 * Builds the panel for picking a frame or material picture: a strip of type tabs, a button listing
 * the same types in a drop-down, and a grid of pictures. The kind decides which type list and
 * which catalogue model the panel reads. Choosing a type changes just the catalogue model; the
 * panel's watches then renew the tabs and the grid's switching state. Picking a picture hands its
 * image to the callback and then calls record on the element list.
 */
#include "pages/edit/widget/ribbon_control_tool/edit_catalogue_tool_widget.h"

#include "common/color/app_colors.h"
#include "common/log/llog.h"
#include "manager/screen/screen_manage.h"
#include "pages/edit/provider/edit_all_ribbon.h"
#include "pages/edit/provider/net/frame_data_view_model.h"
#include "pages/edit/provider/net/resource_data_view_model.h"
#include "pages/edit/provider/net/resource_type_list_view_model.h"
#include "pages/edit/provider/ribbon/picture/edit_frame_ribbon_view_model.h"
#include "pages/edit/provider/ribbon/picture/edit_material_ribbon_view_model.h"
#include "pages/edit/widget/catalogue/catalogue_grid.h"
#include "pages/edit/widget/catalogue/catalogue_text_tab.h"
#include "pages/edit/widget/ribbon/edit_frame_ribbon_widget.h"
#include "pages/edit/widget/ribbon/edit_material_ribbon_widget.h"
#include "pages/edit/widget/ribbon_control_tool/tool_public.h"
#include "widget/app_button.h"
#include "widget/drop_down_list.h"
#include "widget/kit_icons.h"
#include "widget/kit_text.h"
#include "widget/views/label_widget.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

state::Single<ResourceTypeListViewModel>& typeList(CatalogueKind kind)
{
    return kind == CatalogueKind::frame ? getFrameTypeListProvider() : getResourceTypeListProvider();
}

// The two providers give different model types under the same key of localUUID and device;
// returned as their common base, they let the panel work without regard to the kind.
std::shared_ptr<CatalogueDataViewModel> catalogueOf(CatalogueKind kind, const CatalogueKey& key)
{
    if (kind == CatalogueKind::frame)
        return frameDataViewModelProvider().read(key);
    return resourceDataViewModelProvider().read(key);
}

} // namespace

EditCatalogueToolWidget::EditCatalogueToolWidget(CatalogueKind kind, std::function<void(const QString&)> setImage,
                                                 std::shared_ptr<EditAllRibbon> list, const QString& device,
                                                 const QString& localUUID, QWidget* parent)
    : QWidget(parent)
    , m_kind(kind)
    , m_localUUID(localUUID)
    , m_setImage(std::move(setImage))
    , m_list(std::move(list))
    , m_catalogue(catalogueOf(kind, {localUUID, device}))
{
    if (kind == CatalogueKind::frame)
        llog().d(QStringLiteral("editFrameToolWidget 1 ") + localUUID);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(std::round(uiRatio(10))));

    column->addWidget(labelWidget(kind == CatalogueKind::frame ? QStringLiteral("eidtor_ribbonFrame") : QStringLiteral("eidtor_ribbonMaterial"),
                                  {.bottomPadding = 0, .fontSize = uiRatio(18), .topPadding = 0}));

    auto* row = new QWidget;
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The window over the tabs keeps this size however many types there are; tabs beyond it are
    // reached by scrolling sideways.
    scroll->setFixedSize(int(std::round(uiRatio(275))), int(std::round(uiRatio(40))));
    scroll->setWidgetResizable(true);
    auto* stripBox = new QWidget;
    m_strip = new QHBoxLayout(stripBox);
    m_strip->setContentsMargins(0, 0, 0, 0);
    m_strip->setSpacing(int(std::round(uiRatio(25))));
    scroll->setWidget(stripBox);
    rowLayout->addWidget(scroll);
    rowLayout->addStretch();
    // The icon function is run on the spot, so the button receives a finished label. onTap stays
    // empty because the click is connected further down.
    m_more = appButton({.title = {}, .onTap = {}, .width = uiRatio(25), .height = uiRatio(25), .bgColor = QColor(Qt::transparent),
                        .customChild = [] {
                            auto* icon = new QLabel;
                            icon->setPixmap(kit::assetPixmap(QStringLiteral("assets/icons/more_dialog@2x.png"),
                                                             QSizeF(uiRatio(25), uiRatio(25))));
                            return icon;
                        }()});
    rowLayout->addWidget(m_more);
    column->addWidget(row);

    CatalogueGridArgs args;
    args.maxCellExtent = 80;
    auto catalogue = m_catalogue;
    // The captured shared pointer keeps the catalogue model alive as long as this function exists.
    // value(r) gives a default item for a row outside the list, where indexing would not be
    // allowed.
    args.imageOf = [catalogue](int r) { return catalogue->pagingController().itemList().value(r).image; };
    m_grid = new CatalogueGrid(&m_catalogue->pagingController(), args);
    // At most 450 wide: the panel's column is narrower, and the grid keeps inside it.
    m_grid->setMaximumWidth(int(std::round(uiRatio(450))));
    m_grid->setMinimumHeight(int(std::round(uiRatio(300))));
    column->addWidget(m_grid, 1);
    connect(m_grid, &CatalogueGrid::cellTapped, this, [this](int r, QPoint) { pickRow(r); });

    connect(static_cast<AppButton*>(m_more), &QAbstractButton::clicked, this, [this] {
        // Read at the click, so the drop-down shows the types of that moment. Its rows keep the
        // list's order, which lets chooseType take the row number as it is.
        const QList<ResourceType> types = typeList(m_kind).read()->state().types;
        std::vector<ArrowListModel> rows;
        for (const ResourceType& t : types)
            rows.push_back({1, t.name, std::nullopt});
        DropDownListArgs list;
        list.itemForShow = 10;
        list.listWidth = uiRatio(300);
        dropDownlistDialog({0, 0, Qt::AlignBottom | Qt::AlignHCenter, true}, m_more, rows,
                           [this](int index, const QString&) { chooseType(index); }, list);
    });

    m_typesWatch = typeList(kind).watch([this](const ResourceTypeListState&) { rebuildTypes(); });
    // The highlighted tab depends on the catalogue's selected type, so a change there rebuilds the
    // tabs as well.
    m_stateWatch = m_catalogue->watch([this](const CatalogueDataState& s) {
        m_grid->setSwitching(s.switching);
        rebuildTypes();
    });
    // The state at opening is applied by hand, here and by the rebuildTypes call below, so the
    // panel is filled without waiting for a change.
    m_grid->setSwitching(m_catalogue->state().switching);
    // The tab names are message keys: the same tabs in the new language.
    onLanguageChanged(this, [this] { rebuildTypes(); });
    rebuildTypes();
}

// Replaces all tabs by new ones made from the current type list and selection. It runs again and
// again while the panel is open, so it has to clear everything the last run added.
void EditCatalogueToolWidget::rebuildTypes()
{
    if (m_kind == CatalogueKind::frame)
        llog().d(QStringLiteral("editFrameToolWidget 2  ") + m_localUUID);
    // Deleted later because a tab's own click can lead here: chooseType updates the catalogue,
    // whose watch calls this method while the tab may still be handling the click.
    for (QWidget* w : m_entries)
        w->deleteLater();
    m_entries.clear();
    // Removes the layout's entries, the stretch of the last run included. Deleting an entry does
    // not delete its widget, which is why the tabs are handled separately above.
    while (QLayoutItem* item = m_strip->takeAt(0))
        delete item;
    const ResourceTypeListState types = typeList(m_kind).read()->state();
    // While the types load there are neither tabs nor a button to list them.
    m_more->setVisible(!types.loading);
    if (types.loading)
        return;
    // Compared by id and not by position, so the highlight stays with its type if the order
    // changes; without a match no tab is highlighted.
    const qint64 chosen = m_catalogue->selectTypeModel().id;
    for (int i = 0; i < types.types.size(); ++i) {
        auto* entry = new CatalogueTextTab(types.types[i].name, types.types[i].id == chosen, [this, i] { chooseType(i); },
                                           {.fontSize = 14, .barHeight = 2}, m_strip->parentWidget());
        m_strip->addWidget(entry);
        m_entries << entry;
    }
    // Takes up the spare width, so a few tabs stay together on the left.
    m_strip->addStretch();
}

// Serves both the tabs and the drop-down. The index may stem from a list that has since changed,
// so it is checked against the current one; an empty list turns every index away.
void EditCatalogueToolWidget::chooseType(int index)
{
    const QList<ResourceType> types = typeList(m_kind).read()->state().types;
    if (index < 0 || index >= types.size())
        return;
    m_catalogue->updateSelectTypeModel(types[index]);
}

void EditCatalogueToolWidget::pickRow(int row)
{
    const QList<ResourceItem>& items = m_catalogue->pagingController().itemList();
    if (row < 0 || row >= items.size())
        return;
    if (m_setImage)
        m_setImage(items[row].image);
    // Follows the change of image, so that the call comes when the new picture is already set.
    m_list->record();
}

// Checks the view and its model before building the panel. A null view, another kind of element or
// another model type gives an empty widget, so callers get a widget in each case.
QWidget* editFrameToolWidget(const std::shared_ptr<EditRibbonBaseWidget>& view, const std::shared_ptr<EditAllRibbon>& list,
                             const QString& device, const QString& localUUID)
{
    auto frame = std::dynamic_pointer_cast<EditFrameRibbonWidget>(view);
    auto model = frame ? std::dynamic_pointer_cast<EditFrameRibbonViewModel>(frame->ribbonViewModel) : nullptr;
    if (!model)
        return new QWidget;
    // The callback shares ownership of the view model, so the model lives at least as long as the
    // panel holds the callback.
    auto* panel = new EditCatalogueToolWidget(
        CatalogueKind::frame, [model](const QString& url) { model->updateImageUrl(url); }, list, device, localUUID);
    return toolWidget(panel, view->ribbonUUID, QMargins(int(uiRatio(20)), int(uiRatio(20)), int(uiRatio(20)), int(uiRatio(5))));
}

// Takes the same steps as editFrameToolWidget for material elements. The kind passed on must match
// the types cast to here, since it decides which catalogue the pictures come from.
QWidget* editResourceToolWidget(const std::shared_ptr<EditRibbonBaseWidget>& view, const std::shared_ptr<EditAllRibbon>& list,
                                const QString& device, const QString& localUUID)
{
    auto resource = std::dynamic_pointer_cast<EditMaterialRibbonWidget>(view);
    auto model = resource ? std::dynamic_pointer_cast<EditMaterialRibbonViewModel>(resource->ribbonViewModel) : nullptr;
    if (!model)
        return new QWidget;
    auto* panel = new EditCatalogueToolWidget(
        CatalogueKind::resource, [model](const QString& url) { model->updateImageUrl(url); }, list, device, localUUID);
    return toolWidget(panel, view->ribbonUUID, QMargins(int(uiRatio(20)), int(uiRatio(20)), int(uiRatio(20)), int(uiRatio(5))));
}
