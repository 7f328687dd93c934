#include "pages/edit/models/ribbon/frame_ribbon_model.h"

#include "pages/edit/models/ribbon/picture_ribbon_json.h"

Json FrameRibbonModel::toJson() const
{
    return PictureRibbonJson::write(*this);
}

ModelResult<FrameRibbonModel> FrameRibbonModel::fromJson(const Json& json)
{
    return JsonText::catching([&] { return PictureRibbonJson::read<FrameRibbonModel>(json, "FrameRibbonModel"); });
}

QString frameRibbonModelToJson(const FrameRibbonModel& model)
{
    return JsonText::encode(model.toJson());
}

ModelResult<FrameRibbonModel> frameRibbonModelFromJson(const QString& text)
{
    return JsonText::catching(
        [&] { return PictureRibbonJson::read<FrameRibbonModel>(JsonText::parseObject(text, "FrameRibbonModel"), "FrameRibbonModel"); });
}
