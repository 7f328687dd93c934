/*
 * Binds the shared list-reply helpers to the banner type; the name passed along is the record's
 * label for those helpers.
 */
#include "pages/home/model/banner_response.h"

#include "pages/list_response.h"

ModelResult<BannerResponse> BannerResponse::fromJson(const Json& json)
{
    return readListResponse<BannerResponse>(json, "BannerResponse");
}

Json BannerResponse::toJson() const
{
    return listResponseToJson(*this);
}

ModelResult<BannerResponse> bannerResponseFromJson(const QString& text)
{
    return listResponseFromText<BannerResponse>(text, "BannerResponse");
}
