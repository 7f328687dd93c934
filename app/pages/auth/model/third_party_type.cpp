/*
 * Looks up a provider's texts in a table indexed by its enum value and derives its numeric id from
 * the same value.
 */
#include "pages/auth/model/third_party_type.h"

namespace {

struct Member {
    const char* name;
    const char* display;
    const char* icon;
};

// Rows must stand in the order of ThirdPartyType, since member() uses the enum value as the index.
const Member kMembers[] = {
    {"apple", "Apple", "assets/icons/icon_apple@2x.png"},
    {"google", "Google", "assets/icons/icon_google@2x.png"},
    {"facebook", "Facebook", "assets/icons/icon_facebook@2x.png"},
    {"amazon", "Amazon", "assets/icons/icon_amazon@2x.png"},
    {"email", "Email", "assets/icons/icon_email@2x.png"},
};

const Member& member(ThirdPartyType type) { return kMembers[int(type)]; }

} // namespace

namespace ThirdPartyTypeEx {

// Ids run from 1 for apple to 5 for email, so reordering the enum would change them.
int typeId(ThirdPartyType type) { return int(type) + 1; }
QString displayName(ThirdPartyType type) { return QLatin1String(member(type).display); }
QString icon(ThirdPartyType type) { return QLatin1String(member(type).icon); }
QString toString(ThirdPartyType type) { return QStringLiteral("ThirdPartyType.") + QLatin1String(member(type).name); }

} // namespace ThirdPartyTypeEx
