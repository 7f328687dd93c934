/*
 * Converts a material between its record and a JSON object with 10 keys, where the reader supplies
 * a default for each number that is not given.
 */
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
    // The fallback repeats the member's initial value in the struct. Change both together, or a
    // record read without an image will differ from a newly made one.
    m.image = r.text("image", QStringLiteral("String"));
    m.isMyFavorite = r.integer("isMyFavorite", 0);
    m.style = r.integer("style", 0);
    // The spelling "Histoty" is part of the stored key. Correcting it on one side only would make
    // the reader miss the written value and fall back to 0.
    m.localAddHistotyTime = r.integer("localAddHistotyTime", 0);
    m.localHistotyId = r.text("localHistotyId");
    return m;
}

} // namespace

Json MateriaDataModel::toJson() const
{
    Json j = JsonWrite::object(10);
    JsonWrite::add(j, "id", JsonWrite::of(id));
    JsonWrite::add(j, "width", JsonWrite::of(width));
    JsonWrite::add(j, "height", JsonWrite::of(height));
    JsonWrite::add(j, "density", JsonWrite::of(density));
    JsonWrite::add(j, "favoriteNum", JsonWrite::of(favoriteNum));
    JsonWrite::add(j, "image", JsonWrite::of(image));
    JsonWrite::add(j, "isMyFavorite", JsonWrite::of(isMyFavorite));
    JsonWrite::add(j, "style", JsonWrite::of(style));
    JsonWrite::add(j, "localAddHistotyTime", JsonWrite::of(localAddHistotyTime));
    JsonWrite::add(j, "localHistotyId", JsonWrite::of(localHistotyId));
    return j;
}

ModelResult<MateriaDataModel> MateriaDataModel::fromJson(const Json& json)
{
    // The lambda keeps thrown read errors from reaching the caller, who gets them in the result.
    return JsonText::catching([&] { return readMateriaDataModel(json); });
}
