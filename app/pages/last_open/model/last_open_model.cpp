/*
 * Writes a recent-list entry as a JSON object, with its texts converted to UTF-8 first.
 */
#include "pages/last_open/model/last_open_model.h"

Json LastOpenModel::toJson() const
{
    using JsonText::utf8;
    Json j = Json::object();
    j["id"] = id;
    j["userId"] = userId;
    j["name"] = utf8(name);
    j["width"] = width;
    j["height"] = height;
    j["preview"] = utf8(preview);
    j["hiveID"] = utf8(hiveID);
    return j;
}
