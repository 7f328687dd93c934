#pragma once
// The fixed category ids the catalogues put in front of the service's categories, and how many
// entries of a pick history are shown.
#include <QtGlobal>

namespace CatalogueIds {

inline constexpr qint64 kAll = 0;                    // "all_tag"
inline constexpr qint64 kMyDesign = -1;              // "我的设计", designers only
inline constexpr qint64 kHistory = 6548416353435;    // "history"
inline constexpr qint64 kFavorites = 3245646846584;  // "myFavorites", materials only
// Only the newest entries are shown; the store keeps every one.
inline constexpr int kHistoryLimit = 100;

} // namespace CatalogueIds
