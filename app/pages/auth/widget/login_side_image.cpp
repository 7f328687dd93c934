/*
 * Builds a fixed-size panel with the brand's picture in its centre and returns it without a
 * parent, so the caller has to place it in a layout or own it.
 */
#include "pages/auth/widget/login_side_image.h"

#include "env/env.h"
#include "widget/kit_icons.h"

#include <QLabel>
#include <QVBoxLayout>

QWidget* loginSideImage(double width, double height)
{
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("loginSideImage"));
    panel->setFixedSize(qRound(width), qRound(height));
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setStyleSheet(QStringLiteral("#loginSideImage { background: #F1F9FF; }"));
    auto* layout = new QVBoxLayout(panel);
    auto* picture = new QLabel(panel);
    // The picture is requested by height alone, at 0.6 of the panel: 360 for a panel 600 high.
    picture->setPixmap(kit::assetPixmap(kIsQuorventa ? QStringLiteral("assets/images/login_image@2x.png")
                                                     : QStringLiteral("assets/druma/images/login_image@2x.png"),
                                        QSizeF(0, height * 0.6)));
    layout->addWidget(picture, 0, Qt::AlignCenter);
    return panel;
}
