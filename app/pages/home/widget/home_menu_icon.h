#pragma once
// The 35-wide icon of a home menu entry: the asset picture, or a white line drawing of the
// entry when the picture is not installed.
#include "pages/home/model/home_menu_type.h"

#include <QString>
#include <QWidget>

class HomeMenuIcon : public QWidget {
public:
    HomeMenuIcon(QString asset, HomeMenuType type, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString m_asset;
    HomeMenuType m_type;
};
