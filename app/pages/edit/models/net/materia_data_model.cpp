#include "pages/edit/models/net/materia_data_model.h"

namespace {

MateriaDataModel readMateriaDataModel(const Json& json)
{
    const JsonReader r(json, "MateriaDataModel");
    MateriaDataModel m;
    m.id = r.integer("id", 0);
    m.width = r.integer("width", 0);
    m.height = r.integer("height", 0);
    m.density = r.integer("density", 0);
    m.favoriteNum = r.integer("favoriteNum", 0);
    m.image = r.text("image", QStringLiteral("String"));
    m.isMyFavorite = r.integer("isMyFavorite", 0);
    m.style = r.integer("style", 0);
    m.localAddHistotyTime = r.integer("localAddHistotyTime", 0);
    m.localHistotyId = r.text("localHistotyId");
    return m;
}

} // namespace

Json MateriaDataModel::toJson() const
{
    Json j = Json::object();
    j["id"] = JsonWrite::of(id);
    j["width"] = JsonWrite::of(width);
    j["height"] = JsonWrite::of(height);
    j["density"] = JsonWrite::of(density);
    j["favoriteNum"] = JsonWrite::of(favoriteNum);
    j["image"] = JsonWrite::of(image);
    j["isMyFavorite"] = JsonWrite::of(isMyFavorite);
    j["style"] = JsonWrite::of(style);
    j["localAddHistotyTime"] = JsonWrite::of(localAddHistotyTime);
    j["localHistotyId"] = JsonWrite::of(localHistotyId);
    return j;
}

ModelResult<MateriaDataModel> MateriaDataModel::fromJson(const Json& json)
{
    return JsonText::catching([&] { return readMateriaDataModel(json); });
}
