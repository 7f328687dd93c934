/*
 * Lets the user pick one item from a catalogue of frames or clip art and hands its address to the
 * caller. Watches on the type list and on the catalogue state rebuild the tags and refresh the
 * controls. A tap on a cell is stored as a row and goes through the tap timer, which comes back to
 * select the item or to select and pick it. Picking records the item in the history, calls the
 * caller's function and closes the dialog; for a frame the last two wait until its picture has
 * loaded.
 */
#include "pages/edit/dialog/catalogue/catalogue_picker_page.h"

#include "common/log/llog.h"
#include "manager/screen/layout_constants.h"
#include "manager/screen/screen_manage.h"
#include "pages/edit/dialog/catalogue/catalogue_page_parts.h"
#include "pages/edit/dialog/catalogue/catalogue_tag_entry.h"
#include "pages/edit/provider/net/catalogue_ids.h"
#include "pages/edit/provider/net/frame_data_view_model.h"
#include "pages/edit/provider/net/resource_data_view_model.h"
#include "pages/edit/provider/net/resource_type_list_view_model.h"
#include "pages/edit/widget/catalogue/catalogue_grid.h"
#include "widget/app_button.h"
#include "widget/clear_layout.h"
#include "widget/dialog/public_dialog_widget.h"
#include "widget/input/text_controller.h"
#include "widget/network_image.h"
#include "widget/overlay/app_overlay.h"
#include "widget/views/search_suggestion_bar.h"
#include "widget/views/type_tag_widget.h"

#include <QMouseEvent>
#include <QScrollArea>
#include <QUuid>
#include <QVBoxLayout>

#include <cmath>

namespace {

int px(double design)
{
    return int(std::round(uiRatio(design)));
}

state::Single<ResourceTypeListViewModel>& typeList(CatalogueKind kind)
{
    return kind == CatalogueKind::frame ? getFrameTypeListProvider() : getResourceTypeListProvider();
}

} // namespace

// The random id in the key gives this opening a catalogue state of its own, even when the same
// device's picker was opened before. Both kinds are held as their common base type, so later code
// asks for the kind only where they differ. m_key must stay declared before m_catalogue, which is
// read with it.
CataloguePickerPage::CataloguePickerPage(CatalogueKind kind, const QString& device, FramePicked framePicked,
                                         ResourcePicked resourcePicked, QWidget* parent)
    : QWidget(parent)
    , m_kind(kind)
    , m_key{QUuid::createUuid().toString(QUuid::WithoutBraces), device}
    , m_framePicked(std::move(framePicked))
    , m_resourcePicked(std::move(resourcePicked))
    , m_catalogue(kind == CatalogueKind::frame
                      ? std::shared_ptr<CatalogueDataViewModel>(frameDataViewModelProvider().read(m_key))
                      : std::shared_ptr<CatalogueDataViewModel>(resourceDataViewModelProvider().read(m_key)))
    , m_taps([this] { select(m_tapRow); },
             [this] {
                 select(m_tapRow);
                 if (m_selected)
                     pick(*m_selected, false);
             },
             180)
{
    setUpCataloguePage(this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, px(20), 0, 0);
    column->setSpacing(0);

    auto* tagHolder = new QWidget;
    m_tagBox = new QVBoxLayout(tagHolder);
    m_tagBox->setContentsMargins(px(20), 0, px(20), 0);
    tagHolder->setFixedHeight(px(40));
    column->addWidget(tagHolder);

    m_searchBox = new QWidget;
    auto* searchRow = new QHBoxLayout(m_searchBox);
    searchRow->setContentsMargins(px(20), px(10), px(20), 0);
    m_searchText = new TextController(QString(), this);
    m_search = catalogueSearchBar(m_searchText, [this](const QString& text) { m_catalogue->doSearch(text); });
    searchRow->addStretch();
    searchRow->addWidget(m_search);
    m_searchBox->setFixedHeight(px(40));
    column->addWidget(m_searchBox);

    CatalogueGridArgs gridArgs;
    gridArgs.maxCellExtent = 120;
    gridArgs.emptyText = QStringLiteral("noData");
    CatalogueDataViewModel* vm = m_catalogue.get();
    // value(row) gives a default item for a row outside the list, where plain indexing would be
    // invalid. The bare pointer holds because the destructor deletes the grid while m_catalogue is
    // still alive.
    gridArgs.imageOf = [vm](int row) { return vm->pagingController().itemList().value(row).image; };
    // Compared by id and not by row, so the mark stays with the item when the list changes.
    gridArgs.isSelected = [this](int row) {
        return m_selected && m_catalogue->pagingController().itemList().value(row).id == m_selected->id;
    };
    m_grid = new CatalogueGrid(&m_catalogue->pagingController(), gridArgs);
    auto* gridBox = new QWidget;
    auto* gridLayout = new QVBoxLayout(gridBox);
    // Used for the top margin as well as the right one.
    const int sideInset = kind == CatalogueKind::frame ? px(10) : px(20);
    gridLayout->setContentsMargins(px(20), sideInset, sideInset, px(10));
    gridLayout->addWidget(m_grid);
    column->addWidget(gridBox, 1);
    connect(m_grid, &CatalogueGrid::cellTapped, this, [this](int row, QPoint) { tapCell(row); });

    const CatalogueBottomBar bar = catalogueBottomBar([this] { close(); }, [this] { importSelected(); });
    m_import = bar.import;
    column->addWidget(bar.bar);

    // Watching starts once the widgets exist, since the callbacks use the tag box, the grid and
    // the Import button.
    m_typesWatch = typeList(kind).watch([this](const ResourceTypeListState&) { rebuildTags(); });
    m_stateWatch = m_catalogue->watch([this](const CatalogueDataState& s) {
        m_grid->setSwitching(s.switching);
        rebuildTags();
        refreshControls();
    });
    rebuildTags();
    refreshControls();
}

// The watches end first, so that no state change calls back into a page whose grid is gone. The
// provider entry is removed under the same key it was read with, or this opening's state would
// stay behind.
CataloguePickerPage::~CataloguePickerPage()
{
    m_typesWatch = {};
    m_stateWatch = {};
    // The grid shows the state's list: it goes first, then the state of this opening.
    delete m_grid;
    m_grid = nullptr;
    if (m_kind == CatalogueKind::frame)
        frameDataViewModelProvider().remove(m_key);
    else
        resourceDataViewModelProvider().remove(m_key);
}

// Builds the strip anew from the current type list. While the types are loading it stays empty,
// and the watch on the list calls this again when they change. Entry i stands for types[i], which
// is what chooseType relies on.
void CataloguePickerPage::rebuildTags()
{
    m_tags.clear();
    clearLayout(m_tagBox);
    const ResourceTypeListState types = typeList(m_kind).read()->state();
    if (types.loading)
        return;
    const qint64 chosen = m_catalogue->selectTypeModel().id;
    auto* scroll = new QScrollArea;
    // Shared with the builder function below, so the list lives on if the strip asks for an entry
    // after this method has returned.
    auto entries = std::make_shared<QList<QWidget*>>();
    for (const ResourceType& t : types.types)
        entries->append(new CatalogueTagEntry(t.name, t.id == chosen));
    m_tags = *entries;
    TypeTagWidget* strip = typeTagWidget(
        scroll, int(entries->size()), [this](int i) { chooseType(i); }, [entries](int i) { return entries->at(i); },
        uiRatio(960), uiRatio(40));
    m_tagBox->addWidget(strip);
}

void CataloguePickerPage::refreshControls()
{
    const bool history = m_catalogue->selectTypeModel().id == CatalogueIds::kHistory;
    m_searchBox->setVisible(!history);
    m_import->setEnabled(m_selected.has_value());
    m_grid->refreshCells();
}

void CataloguePickerPage::chooseType(int index)
{
    const QList<ResourceType> types = typeList(m_kind).read()->state().types;
    if (index < 0 || index >= types.size())
        return;
    // Dropped before the type changes, because the state watch reads the selection, and Import
    // must not take an item of the former type.
    m_selected.reset();
    m_catalogue->updateSelectTypeModel(types[index]);
    refreshControls();
}

void CataloguePickerPage::tapCell(int row)
{
    if (m_picking)
        return;
    const QList<ResourceItem>& items = m_catalogue->pagingController().itemList();
    if (row < 0 || row >= items.size())
        return;
    llog().d(QStringLiteral("点击了  ") + items[row].image);
    // Both tap callbacks read m_tapRow, so it has to be set before the timer is told of the tap.
    m_tapRow = row;
    m_taps.onTapUp();
}

void CataloguePickerPage::select(int row)
{
    const QList<ResourceItem>& items = m_catalogue->pagingController().itemList();
    // Checked again because the list may have changed since the tap. The item is then copied, so
    // the selection does not depend on the list.
    if (row < 0 || row >= items.size())
        return;
    m_selected = items[row];
    refreshControls();
}

void CataloguePickerPage::importSelected()
{
    if (m_selected && !m_picking)
        pick(*m_selected, true);
}

// Clip art is delivered at once: Import writes the history before calling the caller, a double tap
// after. A frame goes into the history first, whichever way it was picked, so it is there even if
// its picture fails to load. m_picking then blocks further taps and imports, and is not reset
// because the page closes at the end.
void CataloguePickerPage::pick(const ResourceItem& item, bool byImport)
{
    if (m_kind == CatalogueKind::resource) {
        if (byImport)
            m_catalogue->addToHistory(item);
        if (m_resourcePicked)
            m_resourcePicked(item.image);
        if (!byImport)
            m_catalogue->addToHistory(item);
        close();
        return;
    }
    // The frame's picture is fetched first for its size; the dialog stays until it has come.
    m_picking = true;
    m_catalogue->addToHistory(item);
    m_loader = new NetworkImageLoader(this);
    // The page may be gone when the picture arrives; the pointer is null then, and neither the
    // caller nor close() is called.
    QPointer<CataloguePickerPage> self(this);
    m_loader->load(item.image, [self, item](const QPixmap& picture) {
        if (!self)
            return;
        // A failed load still delivers the address, with a size of 0 by 0. A picture of 640 by 480
        // pixels gives 640 by 480.
        QSizeF size(0, 0);
        if (picture.isNull())
            llog().d(QStringLiteral("预加载失败: ") + item.image);
        else
            size = QSizeF(picture.size());
        if (self->m_framePicked)
            self->m_framePicked(item.image, size);
        self->close();
    });
}

void CataloguePickerPage::close()
{
    closeOwnDialog(this);
}

namespace {

// One of the two functions is empty, depending on the kind; pick() tests each before calling it.
QWidget* pickerDialog(CatalogueKind kind, const QString& device, FramePicked framePicked, ResourcePicked resourcePicked)
{
    auto* page = new CataloguePickerPage(kind, device, std::move(framePicked), std::move(resourcePicked));
    return publicDialogWidget(page, kind == CatalogueKind::frame ? QStringLiteral("eidtor_ribbonFrame")
                                                                 : QStringLiteral("eidtor_ribbonMaterial"));
}

} // namespace

QWidget* frameDialog(const QString& device, FramePicked picked)
{
    return pickerDialog(CatalogueKind::frame, device, std::move(picked), {});
}

QWidget* resourceDialog(const QString& device, ResourcePicked picked)
{
    return pickerDialog(CatalogueKind::resource, device, {}, std::move(picked));
}
