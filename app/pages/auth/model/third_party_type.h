#pragma once
// The sign-in providers, in their fixed order, with the id the service knows them by.
#include <QString>

enum class ThirdPartyType { apple, google, facebook, amazon, email };

namespace ThirdPartyTypeEx {

int typeId(ThirdPartyType type);
QString displayName(ThirdPartyType type);
QString icon(ThirdPartyType type);
// "ThirdPartyType." and the member's name.
QString toString(ThirdPartyType type);

} // namespace ThirdPartyTypeEx
