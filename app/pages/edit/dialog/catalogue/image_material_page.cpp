/*
 * Lets the user pick a picture from a two-level material catalogue or from a local file. One view
 * model holds the category tree and the chosen levels, the other the list shown for a type id.
 * Choosing a category updates the first and then the second, and the watches on both lead to
 * rebuildRows, which draws the two rows from their state. A tap on a cell goes to the star, to the
 * file picker or through the tap timer to the selection. Each way of picking ends in pick(), which
 * calls the caller, writes the history and dismisses the dialog by its tag.
 */
#include "pages/edit/dialog/catalogue/image_material_page.h"

#include "common/color/app_colors.h"
#include "common/log/llog.h"
#include "env/env.h"
#include "manager/screen/screen_manage.h"
#include "pages/edit/dialog/catalogue/catalogue_page_parts.h"
#include "pages/edit/dialog/catalogue/catalogue_tag_entry.h"
#include "pages/edit/provider/net/catalogue_ids.h"
#include "pages/edit/provider/net/catalogue_services.h"
#include "pages/edit/provider/net/material_category_view_model.h"
#include "pages/edit/provider/net/material_data_view_model.h"
#include "pages/edit/tool/edit_tool.h"
#include "pages/edit/tool/image_file_picker.h"
#include "pages/edit/widget/catalogue/catalogue_grid.h"
#include "pages/edit/widget/catalogue/catalogue_text_tab.h"
#include "widget/app_button.h"
#include "widget/clear_layout.h"
#include "widget/dialog/public_dialog_widget.h"
#include "widget/drop_down_list.h"
#include "widget/input/text_controller.h"
#include "widget/overlay/app_overlay.h"
#include "widget/overlay/overlay_service.h"
#include "widget/views/search_suggestion_bar.h"
#include "widget/views/type_tag_widget.h"
#include "widget/kit_icons.h"

#include <QFileInfo>
#include <QPainter>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

using namespace CatalogueIds;

namespace {

int px(double design)
{
    return int(std::round(uiRatio(design)));
}

bool isRemote(const QString& image)
{
    return image.startsWith(QLatin1String("http"));
}

// In design units. The painted star and the tap test both use it and have to agree.
constexpr double kStarSide = 18;

} // namespace

// Both view models are read under the caller's localUUID, not under a key made for this opening.
// An empty filePicker is replaced by imageFilePicker. The two tap callbacks work on m_tapRow, the
// second one picking right after it has selected.
ImageMaterialPage::ImageMaterialPage(const QString& localUUID, MaterialPicked picked, ImageTool::FilePicker filePicker,
                                     QWidget* parent)
    : QWidget(parent)
    , m_localUUID(localUUID)
    , m_picked(std::move(picked))
    , m_filePicker(filePicker ? std::move(filePicker) : imageFilePicker(this))
    , m_categories(materialCategoryViewModelProvider().read(localUUID))
    , m_data(materialDataViewModelProvider().read(localUUID))
    , m_taps([this] { select(m_tapRow); },
             [this] {
                 select(m_tapRow);
                 if (m_selected)
                     pick(*m_selected);
             },
             180)
{
    setUpCataloguePage(this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(px(20), px(20), 0, 0);
    column->setSpacing(px(10));

    auto* first = new QWidget;
    first->setFixedHeight(px(40));
    m_firstRow = new QHBoxLayout(first);
    m_firstRow->setContentsMargins(0, 0, 0, 0);
    column->addWidget(first);

    m_secondBox = new QWidget;
    m_secondBox->setFixedHeight(px(30));
    auto* secondLine = new QHBoxLayout(m_secondBox);
    secondLine->setContentsMargins(0, 0, px(20), 0);
    auto* children = new QWidget;
    m_secondRow = new QHBoxLayout(children);
    m_secondRow->setContentsMargins(0, 0, 0, 0);
    m_secondRow->setSpacing(0);
    secondLine->addWidget(children, 1);
    m_searchBox = new QWidget;
    m_searchBox->setFixedWidth(px(240));
    auto* searchLine = new QHBoxLayout(m_searchBox);
    searchLine->setContentsMargins(0, 0, 0, 0);
    m_searchText = new TextController(QString(), this);
    m_search = catalogueSearchBar(m_searchText, [this](const QString& text) { m_data->doSearch(text); });
    searchLine->addWidget(m_search, 0, Qt::AlignRight);
    secondLine->addWidget(m_searchBox);
    column->addWidget(m_secondBox);

    CatalogueGridArgs gridArgs;
    gridArgs.maxCellExtent = 120;
    gridArgs.emptyText = QStringLiteral("noData");
    MaterialDataViewModel* vm = m_data.get();
    gridArgs.imageOf = [vm](int row) { return vm->pagingController().itemList().value(row).image; };
    gridArgs.isSelected = [this](int row) { return isSelectedRow(row); };
    // "add_local_image" is a marker and not a picture's address. For that row the cell is painted
    // here as a ground with a plus in its centre, and true is returned.
    gridArgs.paintCustom = [vm](int row, QPainter& p, const QRect& cell) {
        if (vm->pagingController().itemList().value(row).image != QLatin1String("add_local_image"))
            return false;
        kit::paintAsset(p, QRectF(cell), QStringLiteral("assets/icons/customBg@3x.png"));
        QRect icon(0, 0, px(18), px(18));
        icon.moveCenter(cell.center());
        kit::paintAsset(p, QRectF(icon), QStringLiteral("assets/icons/add@3x.png"), QColor(0xFFAEAEAE));
        return true;
    };
    gridArgs.paintOverlay = [this, vm](int row, QPainter& p, const QRect& cell) {
        if (!showsStars())
            return;
        const MateriaDataModel m = vm->pagingController().itemList().value(row);
        const int side = px(kStarSide);
        // QRect::right() is the last column inside the cell, hence the + 1. In a cell 100 wide
        // starting at 0, with a side of 18, the star begins at 99 - 18 + 1 = 82 and ends at 99.
        const QRect star(cell.right() - side + 1, cell.bottom() - side + 1, side, side);
        p.fillRect(star, QColor(0xFFE0E0E0));
        const bool on = m.isMyFavorite == 1;
        const QString icon = kIsQuorventa ? (on ? QStringLiteral("assets/images/favorites_selected_small@2x.png")
                                                : QStringLiteral("assets/images/favorites_disselect_small@2x.png"))
                                          : (on ? QStringLiteral("assets/druma/icons/favorites_selected_small@2x.png")
                                                : QStringLiteral("assets/druma/icons/favorites_disselect_small@2x.png"));
        kit::paintAsset(p, QRectF(star), icon);
    };
    m_grid = new CatalogueGrid(&m_data->pagingController(), gridArgs);
    auto* gridBox = new QWidget;
    auto* gridLayout = new QVBoxLayout(gridBox);
    gridLayout->setContentsMargins(0, px(5), px(30), px(10));
    gridLayout->addWidget(m_grid);
    column->addWidget(gridBox, 1);
    connect(m_grid, &CatalogueGrid::cellTapped, this, [this](int row, QPoint inCell) {
        const int side = px(kStarSide);
        const QRect cell = m_grid->cellRect(row);
        // The same corner as the painted star: in a cell 100 wide with a side of 18 it begins at x
        // = 82. The marker row is left out, so a tap anywhere on it opens the file picker. A tap
        // on the star leaves the selection as it is.
        if (showsStars() && inCell.x() >= cell.width() - side && inCell.y() >= cell.height() - side
            && m_data->pagingController().itemList().value(row).image != QLatin1String("add_local_image")) {
            tapFavorite(row);
            return;
        }
        tapCell(row);
    });

    // Cancel dismisses by tag, so the page has to be shown under this tag, as imageMaterialDialog
    // does.
    const CatalogueBottomBar bar = catalogueBottomBar([] { dismissDialog(QString::fromLatin1(kImageMaterialDialogTag)); }, [this] { importSelected(); });
    m_import = bar.import;
    column->addWidget(bar.bar);

    m_categoryWatch = m_categories->watch([this](const MaterialCategoryState&) { rebuildRows(); });
    m_dataWatch = m_data->watch([this](const MaterialDataState& s) {
        m_grid->setSwitching(s.switching);
        rebuildRows();
    });
    // Shows the state as it is now, without waiting for the first change.
    rebuildRows();
}

ImageMaterialPage::~ImageMaterialPage()
{
    // The grid shows the holder's list: it goes first, then the holders (nobody watches them).
    delete m_grid;
    m_grid = nullptr;
    // Dropped here so that a later change of either state does not run rebuildRows without a grid.
    m_categoryWatch = {};
    m_dataWatch = {};
}

// Asked both when painting and when testing a tap, so a star that is not drawn cannot be hit.
bool ImageMaterialPage::showsStars() const
{
    const qint64 shown = m_data->typeId();
    return shown != kHistory && shown != kMyDesign;
}

bool ImageMaterialPage::isSelectedRow(int row) const
{
    if (!m_selected)
        return false;
    const MateriaDataModel m = m_data->pagingController().itemList().value(row);
    // Pictures without a web address are matched by their local history id. An empty id matches
    // nothing; otherwise one selected picture without an id would mark every other local one
    // without an id.
    if (!isRemote(m.image))
        return !m.localHistotyId.isEmpty() && m.localHistotyId == m_selected->localHistotyId;
    return m.id == m_selected->id;
}

// Throws both rows away and builds them from the current state, so it may be called at any time
// after construction. The search box and Import are set before the loading check, so they are
// right while the tree is still on its way.
void ImageMaterialPage::rebuildRows()
{
    m_firstLevel.clear();
    m_secondLevel.clear();
    clearLayout(m_firstRow);
    clearLayout(m_secondRow);
    const MaterialCategoryState tree = m_categories->state();
    const qint64 shown = m_data->typeId();
    const bool fixedList = shown == kHistory || shown == kFavorites;
    m_searchBox->setVisible(!fixedList);
    m_import->setEnabled(m_selected.has_value());
    if (tree.loading) {
        m_secondBox->setVisible(false);
        return;
    }
    // Shared with the builder function, so the entries can still be looked up after this method
    // has returned.
    auto entries = std::make_shared<QList<QWidget*>>();
    for (const CategoryModel& c : tree.categories)
        entries->append(new CatalogueTagEntry(c.name, c.id == shown));
    m_firstLevel = *entries;
    m_firstRow->addWidget(typeTagWidget(
        new QScrollArea, int(entries->size()), [this](int i) { chooseFirstLevel(i); },
        [entries](int i) { return entries->at(i); }, uiRatio(960), uiRatio(40)));

    const QList<CategoryModel> children = m_categories->selectL1Model.children;
    // Hidden only when there is nothing to put in it. History without children has neither tabs
    // nor a search field, while another category without children still needs the line for its
    // search field.
    m_secondBox->setVisible(!(fixedList && children.isEmpty()));
    double needed = 0;
    for (int i = 0; i < children.size(); ++i) {
        auto* tab = new CatalogueTextTab(children[i].name, children[i].id == m_categories->selectL2Model.id,
                                         [this, i] { chooseSecondLevel(i); },
                                         {.fontSize = 14, .height = 30, .barHeight = 3, .margin = 10, .colourName = false});
        needed += tab->width();
        m_secondRow->addWidget(tab);
        m_secondLevel << tab;
    }
    m_secondRow->addStretch();
    // At a ratio of 1 the tabs have 960, or 720 beside a visible search box. Eight tabs of 100
    // need 800, so with the search box they get the extra button, and six tabs do not.
    const double room = uiRatio(960) - (m_searchBox->isVisible() ? uiRatio(240) : 0);
    if (needed > room) {
        auto* icon = new QLabel;
        icon->setPixmap(kit::assetPixmap(QStringLiteral("assets/icons/more_dialog@2x.png"), QSizeF(uiRatio(30), uiRatio(30))));
        AppButton* more = appButton({.title = {}, .onTap = {}, .width = uiRatio(45), .height = uiRatio(30),
                                     .bgColor = QColor(Qt::transparent), .customChild = icon});
        // The list opens at the button itself, so the handler is connected once the button exists
        // instead of being passed as onTap. The rows keep the order of the children, so an index
        // in the list means the same as a tab's index.
        connect(more, &QAbstractButton::clicked, this, [this, more, children] {
            std::vector<ArrowListModel> rows;
            for (const CategoryModel& c : children)
                rows.push_back({1, c.name, std::nullopt});
            DropDownListArgs args;
            args.itemForShow = 10;
            args.listWidth = uiRatio(300);
            dropDownlistDialog({0, 0, Qt::AlignBottom | Qt::AlignHCenter, true}, more, rows,
                               [this](int index, const QString&) { chooseSecondLevel(index); }, args);
        });
        m_secondRow->addWidget(more);
    }
    m_grid->refreshCells();
}

// The tree is copied, because the updates below may change the state it came from. The selection
// goes first, so that Import cannot take a picture of the former category. The first child becomes
// the chosen second level, or the level is cleared when there are no children, which leaves no tab
// of the former category marked.
void ImageMaterialPage::chooseFirstLevel(int index)
{
    const QList<CategoryModel> tree = m_categories->state().categories;
    if (index < 0 || index >= tree.size())
        return;
    const CategoryModel chosen = tree[index];
    m_selected.reset();
    m_categories->updateSelectL1Model(chosen);
    if (!chosen.children.isEmpty())
        m_categories->updateSelectL2Model(chosen.children.front());
    else
        m_categories->resetL2Model();
    // Comes after the category updates, since a change of the list leads to rebuildRows, which
    // reads both view models.
    m_data->setTypeId(catalogueServices().askSignIn, chosen.id);
    rebuildRows();
}

// Keeps the first level and moves only the second. The index comes from a tab or from the
// drop-down list and is checked against the children as they are now. No sign-in function is
// passed here, unlike for a first level.
void ImageMaterialPage::chooseSecondLevel(int index)
{
    const QList<CategoryModel> children = m_categories->selectL1Model.children;
    if (index < 0 || index >= children.size())
        return;
    m_selected.reset();
    m_categories->updateSelectL2Model(children[index]);
    m_data->setTypeId({}, children[index].id);
    rebuildRows();
}

void ImageMaterialPage::tapCell(int row)
{
    const QList<MateriaDataModel>& items = m_data->pagingController().itemList();
    if (row < 0 || row >= items.size())
        return;
    // The marker row acts on the first tap and does not go through the timer, so a tap on it does
    // not make it the selection.
    if (items[row].image == QLatin1String("add_local_image")) {
        addLocalImage();
        return;
    }
    m_tapRow = row;
    m_taps.onTapUp();
}

void ImageMaterialPage::tapFavorite(int row)
{
    const QList<MateriaDataModel>& items = m_data->pagingController().itemList();
    if (row < 0 || row >= items.size())
        return;
    // Without a signed-in user the tap only asks for sign-in, if there is a function for that. The
    // favourite is not changed afterwards; the user has to tap again.
    if (!catalogueServices().user().isSignedIn()) {
        if (catalogueServices().askSignIn)
            catalogueServices().askSignIn();
        return;
    }
    m_data->collectionMaterial(items[row].id);
}

void ImageMaterialPage::select(int row)
{
    const QList<MateriaDataModel>& items = m_data->pagingController().itemList();
    if (row < 0 || row >= items.size())
        return;
    // Copied, so the selection outlives a change of the list. Import and the cells are updated
    // directly, which spares rebuilding the category rows on each tap.
    m_selected = items[row];
    m_import->setEnabled(true);
    m_grid->refreshCells();
}

void ImageMaterialPage::importSelected()
{
    if (m_selected)
        pick(*m_selected);
}

// A chosen file skips the selection and is picked straight away. A cancelled choice ends without a
// message, while a path that is no file, or a picture without a size, is reported to the user.
void ImageMaterialPage::addLocalImage()
{
    const EditTool::SelectResult result = editTool().selectImage(m_filePicker);
    if (!result.image || result.image->isCancelled)
        return;  // a failed pick has been told by the picker
    const ImageToolData& image = *result.image;
    // Written as a negated comparison, so that a NaN would be refused along with zero and negative
    // sizes.
    if (!QFileInfo(image.path).isFile() || !(image.width > 0) || !(image.height > 0)) {
        showToastLocalize(QStringLiteral("TheOperationFailed,pleaseTryAgain"));
        return;
    }
    // Starts from the marker's model and replaces its image, width and height; the other fields
    // stay as the placeholder has them.
    MateriaDataModel local = MaterialDataViewModel::addLocalImagePlaceholder();
    local.image = image.path;
    local.width = qint64(image.width);
    local.height = qint64(image.height);
    pick(local);
}

// The caller gets the picture before the history is written, so a failure there does not take the
// pick back: it is logged, the user sees a message, and the dialog closes all the same. The size
// comes from the model and nothing is loaded for it.
void ImageMaterialPage::pick(const MateriaDataModel& material)
{
    if (m_picked)
        m_picked(material.image, QSizeF(material.width, material.height));
    const QString error = m_data->addToHistory(material);
    if (!error.isEmpty()) {
        // The user is told in their language; the reason is the program's, for the log.
        llog().w(QStringLiteral("Picture not kept in the history: ") + error);
        showToastLocalize(QStringLiteral("TheOperationFailed,pleaseTryAgain"));
    }
    dismissDialog(QString::fromLatin1(kImageMaterialDialogTag));
}

void imageMaterialDialog(const QString& localUUID, MaterialPicked picked)
{
    OverlayService* overlay = overlayService();
    // Checked before the page is made, since without an overlay nothing would take ownership of
    // it.
    if (!overlay)
        return;
    auto* page = new ImageMaterialPage(localUUID, std::move(picked));
    DialogOptions options;
    // The close button, Cancel and pick() all dismiss by this tag, so it must be the same in each
    // place.
    options.tag = QString::fromLatin1(kImageMaterialDialogTag);
    overlay->showDialog(publicDialogWidget(page, QStringLiteral("eidtor_ribbonImage"),
                                           {.onTapClose = [] { dismissDialog(QString::fromLatin1(kImageMaterialDialogTag)); }}),
                        options);
}
