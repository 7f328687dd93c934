#include "pages/edit/models/ribbon/image_ribbon_model.h"

#include "pages/edit/models/ribbon/picture_ribbon_json.h"

Json ImageRibbonModel::toJson() const
{
    return PictureRibbonJson::write(*this);
}

ModelResult<ImageRibbonModel> ImageRibbonModel::fromJson(const Json& json)
{
    return JsonText::catching([&] { return PictureRibbonJson::read<ImageRibbonModel>(json, "ImageRibbonModel"); });
}

QString imageRibbonModelToJson(const ImageRibbonModel& model)
{
    return JsonText::encode(model.toJson());
}

ModelResult<ImageRibbonModel> imageRibbonModelFromJson(const QString& text)
{
    return JsonText::catching(
        [&] { return PictureRibbonJson::read<ImageRibbonModel>(JsonText::parseObject(text, "ImageRibbonModel"), "ImageRibbonModel"); });
}
