/*
 * Assembles a square, transparent button from the general button arguments, with a centred picture
 * label as its content in place of a title. The tap callback is handed on to the button.
 */
#include "pages/home/widget/refresh_button.h"

#include "manager/screen/screen_manage.h"
#include "widget/app_button.h"
#include "widget/kit_icons.h"

#include <QLabel>

AppButton* homeRefreshButton(double side, double iconSide, std::function<void()> onTap, QWidget* parent)
{
    AppButtonArgs args;
    args.title = {};
    args.width = uiRatio(side);
    args.height = uiRatio(side);
    args.bgColor = Qt::transparent;
    auto* picture = new QLabel;
    // The pixmap is made at the scaled icon size, independent of the button's side.
    picture->setPixmap(kit::assetPixmap(QStringLiteral("assets/icons/refresh@2x.png"), QSizeF(uiRatio(iconSide), uiRatio(iconSide)),
                                        kit::iconColor(kit::IconState::normal)));
    picture->setAlignment(Qt::AlignCenter);
    args.customChild = picture;
    args.onTap = std::move(onTap);
    auto* button = new AppButton(args, parent);
    button->setObjectName(QStringLiteral("refreshButton"));
    return button;
}
