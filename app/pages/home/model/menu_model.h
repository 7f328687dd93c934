#pragma once
// One row of the home menu: an entry with its icon, or a divider (no icon, no type).
#include "pages/home/model/home_menu_type.h"

#include <QString>

#include <optional>

struct MenuModel {
    QString icon;
    std::optional<HomeMenuType> type;

    bool isDivider() const { return !type.has_value(); }
    bool operator==(const MenuModel&) const = default;
};
