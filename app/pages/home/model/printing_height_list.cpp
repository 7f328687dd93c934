/*
 * Turns one height entry into a JSON object and back. fromJson runs read inside JsonText::catching
 * to get a ModelResult, while read returns the bare entry, with 0 as the fallback for either
 * height.
 */
#include "pages/home/model/printing_height_list.h"

Json PrintingHeightList::toJson() const
{
    Json j = Json::object();
    j["labelHeight"] = labelHeight;
    j["printHeight"] = printHeight;
    return j;
}

PrintingHeightList PrintingHeightList::read(const Json& json)
{
    const JsonReader r(json, "PrintingHeightList");
    return PrintingHeightList{r.real("labelHeight", 0), r.real("printHeight", 0)};
}

ModelResult<PrintingHeightList> PrintingHeightList::fromJson(const Json& json)
{
    return JsonText::catching([&] { return read(json); });
}
