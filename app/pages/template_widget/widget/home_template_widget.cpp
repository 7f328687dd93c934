/*
 * Assembles the label library page from a filter bar and three tabbed card grids, and keeps it in
 * step with the shared view models. A field, button or popup changes the filter or a view model;
 * the watchers then run the show methods or refill a list model directly. Index 0, 1 and 2 stands
 * for the local, cloud and system list in m_models, m_grids, m_tabIndex and reloadData alike. The
 * constructor creates the list models before it subscribes, and subscribes before it starts the
 * first loads, so arriving labels find their model ready.
 */
#include "pages/template_widget/widget/home_template_widget.h"

#include "common/color/app_colors.h"
#include "l10n/app_lang.h"
#include "l10n/localize.h"
#include "manager/screen/screen_manage.h"
#include "pages/home/provider/select_printer_view_model.h"
#include "pages/home/widget/home_public_center_widget.h"
#include "pages/template_widget/provider/all_template_view_model.h"
#include "pages/template_widget/provider/template_cloud_data_view_model.h"
#include "pages/template_widget/provider/template_list_model.h"
#include "pages/template_widget/provider/template_local_data_view_model.h"
#include "pages/template_widget/provider/template_net_category_view_model.h"
#include "pages/template_widget/provider/template_net_data_view_model.h"
#include "pages/template_widget/widget/template_card_grid.h"
#include "pages/template_widget/widget/template_card_menus.h"
#include "pages/template_widget/widget/template_printer_popup.h"
#include "pages/template_widget/widget/template_size_popup.h"
#include "pages/template_widget/widget/template_sort_popup.h"
#include "widget/app_text_style.h"
#include "widget/drop_down_btn.h"
#include "widget/kit_icons.h"
#include "widget/input/text_controller.h"
#include "widget/network_image.h"
#include "widget/tab/contained_tab_bar_view.h"
#include "widget/views/search_suggestion_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using Tab = TemplateCardMenus::Tab;

QToolButton* iconButton(const QString& icon, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setIcon(kit::assetIcon(icon));
    button->setFixedSize(int(uiRatio(60)), int(uiRatio(30)));
    button->setAutoRaise(true);
    return button;
}

} // namespace

HomeTemplateWidget::HomeTemplateWidget(TemplateLibraryContext context, QWidget* parent)
    : QWidget(parent)
    , m_context(std::move(context))
{
    setObjectName(QStringLiteral("HomeTemplateWidget"));
    auto* content = new QWidget(this);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(uiRatio(20)));
    // showFilter already runs inside this call, while m_sort and m_models are still null; the null
    // checks in showFilter and showLocal serve this first pass.
    column->addWidget(buildFilterBar());

    const std::shared_ptr<TemplateCloudDataViewModel> cloud = templateCloudDataViewModelProvider().read();
    const std::shared_ptr<TemplateNetDataViewModel> system = templateNetDataViewModelProvider().read();
    // The local list gets no paging callbacks. The other two capture their view model by shared
    // pointer, so it stays alive as long as the callbacks do.
    m_models[0] = new TemplateListModel({}, this);
    m_models[1] = new TemplateListModel({[cloud] { return cloud->canLoadMore(); }, [cloud] { cloud->loadNextPage(); }}, this);
    m_models[2] = new TemplateListModel({[system] { return system->canLoadMore(); }, [system] { system->loadNextPage(); }}, this);
    const Tab tabs[3] = {Tab::local, Tab::cloud, Tab::system};
    for (int i = 0; i < 3; ++i) {
        // The tab is copied into the lambda because the tabs array ends with the constructor,
        // while the grid calls the lambda later, as cards come into reach.
        m_grids[i] = new TemplateCardGrid(m_models[i], [this, tab = tabs[i]](const TemplateModel& label, QWidget* parent) {
            return TemplateCardMenus::makeCard(tab, label, m_context, parent);
        });
        m_grids[i]->setObjectName(QStringLiteral("grid%1").arg(i));
    }
    // The grids must exist by now, since buildSystemTab puts m_grids[2] into its layout. The area
    // width of 0 holds only until placeTabs computes it from the real width.
    m_tabs = new ContainedTabBarView({QStringLiteral("home_localTemplate"), QStringLiteral("home_cloudTemplate"),
                                      QStringLiteral("home_NetTemplate")},
                                     {m_grids[0], m_grids[1], buildSystemTab()}, tabBarProperties(0),
                                     [this](int index) { m_tabIndex = index; }, this);
    // The button container below is positioned by hand rather than by a layout, so a resize of the
    // tab view has to be caught to move it.
    m_tabs->installEventFilter(this);
    // The sort and refresh buttons stand at the right end of the tab bar's row.
    m_tabTools = new QWidget(m_tabs);
    auto* tools = new QHBoxLayout(m_tabTools);
    tools->setContentsMargins(0, 0, 0, 0);
    tools->setSpacing(0);
    m_sort = iconButton(m_context.filter->sortImgName(), m_tabTools);
    m_sort->setObjectName(QStringLiteral("sortButton"));
    m_refresh = iconButton(QStringLiteral("assets/icons/refresh@2x.png"), m_tabTools);
    m_refresh->setObjectName(QStringLiteral("refreshButton"));
    tools->addWidget(m_sort);
    tools->addWidget(m_refresh);
    // placeTabs subtracts this width from the bar's area, so the container needs its final size
    // before the first call.
    m_tabTools->setFixedSize(m_tabTools->sizeHint());
    column->addWidget(m_tabs, 1);
    connect(m_sort, &QToolButton::clicked, this, &HomeTemplateWidget::openSortPopup);
    connect(m_refresh, &QToolButton::clicked, this, &HomeTemplateWidget::refresh);

    const std::shared_ptr<TemplateLocalDataViewModel> local = templateLocalDataViewModelProvider().read();
    // The list handed over is ignored: showLocal reads lastFliterState, so a data change and a
    // filter change fill the grid the same way.
    m_localWatch = local->watch([this](const QList<TemplateModel>&) { showLocal(); });
    m_cloudWatch = cloud->watch([this](const PagedTemplates& s) { m_models[1]->setLabels(s.items); });
    m_netWatch = system->watch([this](const PagedTemplates& s) { m_models[2]->setLabels(s.items); });
    m_filterWatch = m_context.filter->watch([this](const TemplateDataFilterModel&) { showFilter(); });
    m_printerWatch = selectPrinterViewModelProvider().read()->watch([this](const PrinterInfoModel&) { showFilter(); });
    const std::shared_ptr<TemplateNetCategoryViewModel> categories = templateNetCategoryViewModelProvider().read();
    m_categoryWatch = categories->watch([this](const NetCategoryState&) { showCategories(); });
    // What the view models already hold is put in explicitly, so a page built a second time starts
    // with the labels loaded before.
    showLocal();
    m_models[1]->setLabels(cloud->state().items);
    m_models[2]->setLabels(system->state().items);
    // The paged lists and the tree load on first sight of the page.
    if (cloud->state().status == PagedTemplates::Status::idle && cloud->state().items.isEmpty())
        cloud->loadNextPage();
    // As with the cloud list, only an idle and empty list is loaded: a page built again while 20
    // labels are held requests no further page.
    if (system->state().status == PagedTemplates::Status::idle && system->state().items.isEmpty())
        system->loadNextPage();
    if (categories->state().tree.isEmpty() && !categories->state().loading)
        categories->reloadTree();
    showCategories();
    m_langWatch = appLangProvider().read()->watch([this](const LangType&) { showLanguage(); });
    showLanguage();
    // The panel comes last, around the finished content. resizeEvent uses it without a null check,
    // which works because Qt holds back the resize events of a hidden widget until it is shown.
    m_panel = homePublicCenterWidget(content, width(), height(), this);
}

HomeTemplateWidget::~HomeTemplateWidget() = default;

void HomeTemplateWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The panel takes the content area the home shell gives the page.
    m_panel->setPanelSize(width(), height());
    m_panel->move(0, 0);
}

bool HomeTemplateWidget::eventFilter(QObject* watched, QEvent* event)
{
    // Qt sets the new geometry before it sends the event, so placeTabs reads the new width
    // although the tab view has not handled the event yet. The event is then passed on unconsumed.
    if (watched == m_tabs && event->type() == QEvent::Resize)
        placeTabs();
    return QWidget::eventFilter(watched, event);
}

// Runs once from the constructor and again on a language change. placeTabs belongs here because
// the bar width depends on the language; the other two make their widgets anew, since texts are
// looked up when a widget is built.
void HomeTemplateWidget::showLanguage()
{
    placeTabs();
    showFilter();
    showCategories();
}

TabBarProperties HomeTemplateWidget::tabBarProperties(double areaWidth) const
{
    TabBarProperties props;
    props.areaWidth = areaWidth;
    // The titles need less room in the languages written with ideographs.
    props.barWidth = uiRatio(appLangProvider().read()->isZRH() ? 900 : 1160);
    props.barHeight = uiRatio(50);
    props.indicatorColor = QColor(kThemeColor);
    props.labelStyle = appTextStyle({.color = 0xFF000000, .fontSize = uiRatio(17)});
    return props;
}

// If uiRatio(50) gives 50, a tab view 1000 wide with buttons of 120 by 30 puts them at x 880, y 10
// and leaves the bar an area of 880. The lower bound of 0 covers a tab view narrower than the
// buttons.
void HomeTemplateWidget::placeTabs()
{
    // The bar takes the row up to the buttons; a bar wider than that gets its arrows.
    m_tabTools->move(m_tabs->width() - m_tabTools->width(), (int(uiRatio(50)) - m_tabTools->height()) / 2);
    m_tabTools->raise();
    m_tabs->setProperties(tabBarProperties(std::max(0, m_tabs->width() - m_tabTools->width())));
}

// A value such as -1 or 5 passes all three tests, while 1 passes only the second. The method
// touches shared providers alone, so popup callbacks can call it without holding the page.
void HomeTemplateWidget::reloadData(int reloadIndex)
{
    if (reloadIndex == 0 || reloadIndex < 0 || reloadIndex > 2)
        templateLocalDataViewModelProvider().read()->reloadData();
    if (reloadIndex == 1 || reloadIndex < 0 || reloadIndex > 2)
        templateCloudDataViewModelProvider().read()->reloadData();
    if (reloadIndex == 2 || reloadIndex < 0 || reloadIndex > 2)
        templateNetDataViewModelProvider().read()->reloadData();
}

QWidget* HomeTemplateWidget::buildFilterBar()
{
    auto* bar = new QWidget(this);
    bar->setFixedHeight(int(uiRatio(50)));
    m_filterRow = new QHBoxLayout(bar);
    m_filterRow->setContentsMargins(0, 0, 0, 0);
    m_filterRow->setSpacing(int(uiRatio(20)));
    m_search = new TextController(QString(), this);
    // The text is set before the signal is connected, so the filter's own value is not sent back
    // to it. Later typing only records the text; the reload is requested in onSubmit and
    // onCleanTap.
    m_search->setText(m_context.filter->currentSearchName());
    connect(m_search, &TextController::changed, this, [this] { m_context.filter->setSearchText(m_search->text()); });
    SearchSuggestionBarArgs args;
    args.width = uiRatio(270);
    args.height = uiRatio(35);
    args.showSuggestion = false;
    // The name goes into the filter first, so that the reload starts with the new name in place.
    args.onSubmit = [this](const QString& text) {
        m_context.filter->selectName(text);
        reloadData(-1);
    };
    args.onCleanTap = [this] {
        m_context.filter->selectName(QString());
        reloadData(-1);
    };
    m_searchBar = searchSuggestionBar(m_search, {}, [](const QString&) {}, args, bar);
    // The field searches the names of all three lists, as they are now.
    m_nameWatch = getAllTemplateNameProvider().watch([this](const QStringList& names) { m_searchBar->setSuggestions(names); });
    // The bar was created without suggestions and the watcher brings changes, so the present names
    // are put in by hand.
    m_searchBar->setSuggestions(getAllTemplateNameProvider().read()->state());
    // These two empty widgets hold indices 0 and 1. showFilter takes out the item at an index and
    // inserts its successor there, so both must be in the row, ahead of the search bar, before it
    // is called.
    m_filterRow->addWidget(new QWidget(bar));  // the printer model field
    m_filterRow->addWidget(new QWidget(bar));  // the size field
    m_filterRow->addWidget(m_searchBar);
    m_filterRow->addStretch();
    showFilter();
    return bar;
}

// Both fields are replaced on each run, so a pointer got from deviceField() or sizeField() must
// not be kept across a filter, printer or language change. The popups are anchored to the members
// as they stand when opened.
void HomeTemplateWidget::showFilter()
{
    if (!m_filterRow)
        return;
    // The fields show fixed texts: a change builds them again.
    const auto replace = [this](QWidget*& field, QWidget* next, int at) {
        // takeAt gives the layout item to the caller but leaves the widget with its parent, so the
        // two are disposed of separately. deleteLater keeps the old field alive until the event
        // loop runs again, in case one of its clicks is still being handled.
        QLayoutItem* old = m_filterRow->takeAt(at);
        if (old && old->widget())
            old->widget()->deleteLater();
        delete old;
        m_filterRow->insertWidget(at, next);
        field = next;
    };
    auto* printerIcon = new QLabel;
    // A null pixmap selects the placeholder icon. Nothing here waits for a picture, so one that
    // turns up later is shown at the next run of showFilter.
    QPixmap picture = NetworkImageLoader::cached(selectPrinterViewModelProvider().read()->getState().deviceImg);
    if (picture.isNull())
        printerIcon->setPixmap(kit::assetPixmap(QStringLiteral("assets/icons/null_printer@2x.png"), QSizeF(uiRatio(25), 0)));
    else
        printerIcon->setPixmap(picture.scaledToWidth(int(uiRatio(25)), Qt::SmoothTransformation));
    const QString device = m_context.selectDeviceName();
    replace(m_deviceField, dropDownBtn(device, printerIcon, [this] { openPrinterPopup(); }, uiRatio(35), uiRatio(10),
                                       uiRatio(45), uiRatio(240)), 0);
    m_deviceField->setObjectName(QStringLiteral("deviceField"));
    // The field paints its text; screen readers read it here.
    m_deviceField->setAccessibleName(device);
    auto* sizeIcon = new QLabel;
    sizeIcon->setPixmap(kit::assetPixmap(QStringLiteral("assets/icons/template_filter@2x.png"), QSizeF(uiRatio(25), 0)));
    replace(m_sizeField, dropDownBtn(m_context.filter->title(), sizeIcon, [this] { openSizePopup(); }, uiRatio(35),
                                     uiRatio(10), uiRatio(45), uiRatio(240)), 1);
    m_sizeField->setObjectName(QStringLiteral("sizeField"));
    m_sizeField->setAccessibleName(keyLookup(m_context.filter->title()));
    if (m_sort)
        m_sort->setIcon(kit::assetIcon(m_context.filter->sortImgName()));
    // The local grid takes its labels from lastFliterState, so it has to be filled again after a
    // filter change.
    showLocal();
}

void HomeTemplateWidget::showLocal()
{
    if (m_models[0])
        m_models[0]->setLabels(templateLocalDataViewModelProvider().read()->lastFliterState());
}

QWidget* HomeTemplateWidget::buildSystemTab()
{
    auto* tab = new QWidget(this);
    auto* column = new QVBoxLayout(tab);
    column->setContentsMargins(0, 0, 0, 0);
    m_categoryStrip = new QWidget(tab);
    m_categoryStrip->setObjectName(QStringLiteral("categoryStrip"));
    // Giving the strip as parent installs the layout on it; showCategories later gets it back
    // through layout() and fills it.
    new QVBoxLayout(m_categoryStrip);
    column->addWidget(m_categoryStrip);
    // The stretch gives the grid whatever height the strip leaves, which is all of it when
    // showCategories sets the strip to 0.
    column->addWidget(m_grids[2], 1);
    return tab;
}

void HomeTemplateWidget::showCategories()
{
    if (!m_categoryStrip)
        return;
    QLayout* strip = m_categoryStrip->layout();
    // Items are taken from the front until none is left. The tags are children of their row widget
    // and go with it. deleteLater matters because a tag's click changes the selection, which can
    // lead back here while that button's signal is still being delivered.
    while (QLayoutItem* item = strip->takeAt(0)) {
        if (item->widget())
            item->widget()->deleteLater();
        if (item->layout())
            qDeleteAll(item->layout()->findChildren<QWidget*>());
        delete item;
    }
    const std::shared_ptr<TemplateNetCategoryViewModel> categories = templateNetCategoryViewModelProvider().read();
    const NetCategoryState& state = categories->state();
    // A tree of the "all" entry alone offers no choice.
    if (state.tree.size() < 2) {
        m_categoryStrip->setFixedHeight(0);
        return;
    }
    const auto tag = [](const CategoryModel& category, bool chosen, QWidget* parent) {
        auto* button = new QPushButton(keyLookup(category.name), parent);
        button->setObjectName(QStringLiteral("category:%1").arg(category.id));
        // An unchosen tag has a white border of the same 2px width, so choosing one does not
        // change its size or shift its neighbours.
        button->setStyleSheet(QStringLiteral("QPushButton{font-size:15px;padding:8px 30px;border-radius:6px;border:2px solid %1;color:%2;background:white;}")
                                  .arg(chosen ? QColor(kThemeColor).name() : QStringLiteral("white"),
                                       chosen ? QColor(kThemeColor).name() : QStringLiteral("black")));
        return button;
    };
    auto* first = new QWidget(m_categoryStrip);
    auto* firstRow = new QHBoxLayout(first);
    firstRow->setContentsMargins(0, 0, 0, 0);
    firstRow->setSpacing(int(uiRatio(15)));
    for (const CategoryModel& category : state.tree) {
        QPushButton* button = tag(category, category.id == state.selectL1Model.id, first);
        // The category is captured by value, because a reference into the tree would dangle once
        // the tree is reloaded.
        connect(button, &QPushButton::clicked, this, [categories, category] {
            categories->updateSelectL1Model(category);
            // The second level is set to the first child or cleared, so no choice made under the
            // previous category stays behind.
            if (!category.children.isEmpty())
                categories->updateSelectL2Model(category.children.first());
            else
                categories->resetL2Model();
            templateNetDataViewModelProvider().read()->setTypeId(category.id);
        });
        firstRow->addWidget(button);
    }
    firstRow->addStretch();
    strip->addWidget(first);
    int height = int(uiRatio(50));
    // The children come from the tree's own entry, found by id. If the selected id is not in the
    // tree, the strip shows the first row alone.
    const auto chosen = std::find_if(state.tree.begin(), state.tree.end(),
                                     [&state](const CategoryModel& c) { return c.id == state.selectL1Model.id; });
    if (chosen != state.tree.end() && !chosen->children.isEmpty()) {
        auto* second = new QWidget(m_categoryStrip);
        auto* secondRow = new QHBoxLayout(second);
        secondRow->setContentsMargins(0, 0, 0, 0);
        for (const CategoryModel& child : chosen->children) {
            QPushButton* button = tag(child, child.id == state.selectL2Model.id, second);
            connect(button, &QPushButton::clicked, this, [categories, child] {
                categories->updateSelectL2Model(child);
                templateNetDataViewModelProvider().read()->setTypeId(child.id);
            });
            secondRow->addWidget(button);
        }
        secondRow->addStretch();
        strip->addWidget(second);
        height += int(uiRatio(60));
    }
    // With uiRatio returning its argument, one row gives a height of 50 and two rows give 110.
    m_categoryStrip->setFixedHeight(height);
}

TemplatePrinterPopup* HomeTemplateWidget::openPrinterPopup()
{
    // A new model reloads the lists by itself.
    return TemplatePrinterPopup::show(m_deviceField, m_context.filter);
}

TemplateSizePopup* HomeTemplateWidget::openSizePopup()
{
    // The callback captures nothing, since reloadData is static, so it does not depend on this
    // page still existing. All three lists are reloaded because they share the size filter.
    return TemplateSizePopup::show(m_sizeField, m_context, [] { reloadData(-1); });
}

TemplateSortPopup* HomeTemplateWidget::openSortPopup()
{
    return TemplateSortPopup::show(m_sort, m_context.filter, [] { reloadData(-1); });
}

// The category tree is reloaded whichever tab is open, but only the open tab's labels are: with
// m_tabIndex 1, just the cloud list.
void HomeTemplateWidget::refresh()
{
    templateNetCategoryViewModelProvider().read()->reloadTree();
    reloadData(m_tabIndex);
}
