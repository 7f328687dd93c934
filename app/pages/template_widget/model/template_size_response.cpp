/*
 * Reads and writes the size reply through the shared list-response helpers, either from parsed
 * JSON or from raw text; the type name is passed along with each read.
 */
#include "pages/template_widget/model/template_size_response.h"

#include "pages/list_response.h"

ModelResult<TemplateSizeResponse> TemplateSizeResponse::fromJson(const Json& json)
{
    return readListResponse<TemplateSizeResponse>(json, "TemplateSizeResponse");
}

Json TemplateSizeResponse::toJson() const
{
    return listResponseToJson(*this);
}

ModelResult<TemplateSizeResponse> templateSizeResponseFromJson(const QString& text)
{
    return listResponseFromText<TemplateSizeResponse>(text, "TemplateSizeResponse");
}
