#pragma once
// The one page of the main window: the label tab strip on top; below it the menu, the page
// it selects and the right column, with the editor layer over that lower area.
#include "pages/home/dialog/first_select_printer_dialog.h"
#include "pages/home/home_startup_checks.h"
#include "pages/home/model/home_menu_type.h"
#include "pages/home/widget/home_user_actions.h"
#include "shared/state/subscription.h"
#include "tool/timer/debouncer.h"

#include <QSize>
#include <QWidget>

#include <functional>
#include <map>
#include <optional>

class HomeTopLabelListWidget;
class LabelTabsSource;
class LeftMenuWidget;

struct HomeArgs {
    // The open-label workspace; none: the strip shows no tabs.
    LabelTabsSource* labels = nullptr;
    // Opens the new-label dialog (menu entry and add button).
    std::function<void()> onNewLabel;
    // The boards of the open labels (taken over); none: an empty layer.
    QWidget* editorLayer = nullptr;
    // What the version check and the e-mail reminder reach.
    StartupCheckServices startup;
    // The content page of a menu entry (taken over); none: an empty place for it.
    std::function<QWidget*(HomeMenuType)> makePage;
    // What the user box opens; none: an empty right column.
    std::optional<HomeUserActions> rightColumn;
};

class Home : public QWidget {
    Q_OBJECT
public:
    explicit Home(HomeArgs args = {}, QWidget* parent = nullptr);
    ~Home() override;

    // The content area's size: the width between the menu and the right column, the height
    // below the strip.
    QSize contentSize() const;
    QWidget* contentPage(HomeMenuType type) const;
    QWidget* shownContentPage() const;
    QWidget* rightColumn() const { return m_rightColumn; }
    QWidget* editorLayer() const { return m_editorLayer; }
    LeftMenuWidget* menu() const { return m_menu; }
    HomeTopLabelListWidget* tabStrip() const { return m_strip; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void layoutPass();
    void showSelectedPage();
    void showEditorLayer(bool homeInFront);
    void windowMetricsChanged(QSize size);

    HomeArgs m_args;
    HomeTopLabelListWidget* m_strip = nullptr;
    LeftMenuWidget* m_menu = nullptr;
    QWidget* m_rightColumn = nullptr;
    QWidget* m_editorLayer = nullptr;
    std::map<HomeMenuType, QWidget*> m_pages;
    QWidget* m_watchedWindow = nullptr;
    QSize m_lastWindowSize;
    Debouncer m_resizeDebouncer{300};
    state::Subscription m_menuValue;
    state::Subscription m_editorSwitch;
    FirstSelectPrinterCheck m_firstRunCheck;
    HomeStartupChecks m_startupChecks;
};
