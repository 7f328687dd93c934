#pragma once
// One entry of the home menu: icon and title on a ground that lights up when the entry is
// the current page or the pointer is over it.
#include "pages/home/model/menu_model.h"

#include <QWidget>

#include <functional>

class HomeMenuRow : public QWidget {
    Q_OBJECT
public:
    HomeMenuRow(MenuModel model, std::function<void(HomeMenuType)> onTap, QWidget* parent = nullptr);

    HomeMenuType type() const { return *m_model.type; }
    void setMarked(bool marked);
    bool marked() const { return m_marked; }
    bool lit() const { return m_marked || m_hover; }

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;

private:
    // Chinese keeps icon and title on one centred line; other languages give the title a
    // two-line box beside the icon.
    void rebuildContent();

    MenuModel m_model;
    std::function<void(HomeMenuType)> m_onTap;
    bool m_marked = false;
    bool m_hover = false;
};
