#pragma once
// The home menu column: new template, recently opened, my templates, shared labels, a
// divider and print history, with the entry of the shown page marked.
#include "pages/home/model/menu_model.h"
#include "shared/state/subscription.h"

#include <QWidget>

#include <functional>
#include <vector>

class HomeMenuRow;

// The rows of the menu in their order.
std::vector<MenuModel> homeMenuRows();

class LeftMenuWidget : public QWidget {
    Q_OBJECT
public:
    // `onNewTemplate` opens the new-label dialog; that entry never becomes the marked one.
    explicit LeftMenuWidget(std::function<void()> onNewTemplate, QWidget* parent = nullptr);

    const std::vector<HomeMenuRow*>& rows() const { return m_rows; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void tap(HomeMenuType type);
    void markCurrent();

    std::function<void()> m_onNewTemplate;
    std::vector<HomeMenuRow*> m_rows;
    state::Subscription m_menu;
};
