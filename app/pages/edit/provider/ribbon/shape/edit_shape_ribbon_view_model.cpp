/*
 * Edits a shape record one field at a time and translates its stored shape number for drawing. The
 * number is not checked when it is stored, so the check falls to shapeOption on each read.
 */
#include "pages/edit/provider/ribbon/shape/edit_shape_ribbon_view_model.h"

#include "common/log/llog.h"

void EditShapeRibbonViewModel::updatelineThickness(double millimetres)
{
    change([&](ShapeRibbonModel& m) { m.lineThickness = millimetres; });
}

void EditShapeRibbonViewModel::updatelineGap(double millimetres)
{
    change([&](ShapeRibbonModel& m) { m.lineGap = millimetres; });
}

void EditShapeRibbonViewModel::updateDotted(bool dotted)
{
    change([&](ShapeRibbonModel& m) { m.isDotted = dotted; });
}

void EditShapeRibbonViewModel::updateFill(bool filled)
{
    change([&](ShapeRibbonModel& m) { m.isFilled = filled; });
}

void EditShapeRibbonViewModel::updateShape(int shape)
{
    change([&](ShapeRibbonModel& m) { m.shape = shape; });
}

// The fallback is returned but not written back: the record keeps its unknown number, and each
// further call logs the warning again.
ShapeOption EditShapeRibbonViewModel::shapeOption()
{
    const auto member = RibbonEnum::fromValue<ShapeOption>(state().shape);
    if (member)
        return *member;
    llog().w(member.error().message + QStringLiteral("; drawn as the first shape"));
    return RibbonEnum::members<ShapeOption>().front();
}

EditShapeRibbonViewModelFamily& editShapeRibbonViewModelProvider()
{
    static EditShapeRibbonViewModelFamily family(
        [](const ShapeRibbonModel& key) { return std::make_shared<EditShapeRibbonViewModel>(key); });
    return family;
}
