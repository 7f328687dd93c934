/*
 * Derives both texts of a menu entry from one name table: lastOpen gives "homeMenuType_lastOpen"
 * as title key and "HomeMenuType.lastOpen" as type text.
 */
#include "pages/home/model/home_menu_type.h"

namespace {

QString memberName(HomeMenuType type)
{
    switch (type) {
    case HomeMenuType::newTemplate: return QStringLiteral("newTemplate");
    case HomeMenuType::lastOpen: return QStringLiteral("lastOpen");
    case HomeMenuType::myTemplate: return QStringLiteral("myTemplate");
    case HomeMenuType::shareTemplate: return QStringLiteral("shareTemplate");
    case HomeMenuType::printHistory: return QStringLiteral("printHistory");
    }
    // Reached only by a number cast to the enum that matches no entry; callers then get the bare
    // prefix.
    return {};
}

} // namespace

QString homeMenuTitleKey(HomeMenuType type)
{
    return QStringLiteral("homeMenuType_") + memberName(type);
}

QString homeMenuTypeText(HomeMenuType type)
{
    return QStringLiteral("HomeMenuType.") + memberName(type);
}
