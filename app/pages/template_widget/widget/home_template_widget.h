#pragma once
// The library page of the home shell, in the shell's content panel: the filter bar (printer
// model, sizes, name search), and three tabs with the local, cloud and system labels, each a
// lazily built card grid, with the sort and refresh buttons at the tab bar's right end.
#include "pages/template_widget/provider/template_library_context.h"
#include "shared/state/subscription.h"

#include <QWidget>

class ContainedTabBarView;
class HomePublicCenterWidget;
class QToolButton;
class QHBoxLayout;
class SearchSuggestionBar;
class TemplateCardGrid;
class TemplateListModel;
class TemplatePrinterPopup;
class TemplateSizePopup;
class TemplateSortPopup;
class TextController;
struct TabBarProperties;

class HomeTemplateWidget : public QWidget {
    Q_OBJECT
public:
    explicit HomeTemplateWidget(TemplateLibraryContext context = appTemplateLibraryContext(), QWidget* parent = nullptr);
    ~HomeTemplateWidget() override;

    // 0 local, 1 cloud, 2 system; any other value all three.
    static void reloadData(int reloadIndex = -1);

    HomePublicCenterWidget* panel() const { return m_panel; }
    ContainedTabBarView* tabView() const { return m_tabs; }
    TemplateCardGrid* grid(int tab) const { return m_grids[tab]; }
    QWidget* deviceField() const { return m_deviceField; }
    QWidget* sizeField() const { return m_sizeField; }
    SearchSuggestionBar* searchBar() const { return m_searchBar; }
    QToolButton* sortButton() const { return m_sort; }
    QToolButton* refreshButton() const { return m_refresh; }
    QWidget* categoryStrip() const { return m_categoryStrip; }

    TemplatePrinterPopup* openPrinterPopup();
    TemplateSizePopup* openSizePopup();
    TemplateSortPopup* openSortPopup();
    void refresh();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildFilterBar();
    QWidget* buildSystemTab();
    void showFilter();
    void showCategories();
    void showLocal();
    void showLanguage();
    void placeTabs();
    TabBarProperties tabBarProperties(double areaWidth) const;

    TemplateLibraryContext m_context;
    HomePublicCenterWidget* m_panel = nullptr;
    TextController* m_search = nullptr;
    SearchSuggestionBar* m_searchBar = nullptr;
    QHBoxLayout* m_filterRow = nullptr;
    QWidget* m_deviceField = nullptr;
    QWidget* m_sizeField = nullptr;
    ContainedTabBarView* m_tabs = nullptr;
    QWidget* m_tabTools = nullptr;
    int m_tabIndex = 0;  // the tab shown, which the refresh button reloads
    QToolButton* m_sort = nullptr;
    QToolButton* m_refresh = nullptr;
    QWidget* m_categoryStrip = nullptr;
    TemplateListModel* m_models[3] = {};
    TemplateCardGrid* m_grids[3] = {};
    state::Subscription m_localWatch;
    state::Subscription m_cloudWatch;
    state::Subscription m_netWatch;
    state::Subscription m_categoryWatch;
    state::Subscription m_filterWatch;
    state::Subscription m_printerWatch;
    state::Subscription m_langWatch;
    state::Subscription m_nameWatch;
};
