/*
 * Changes one stroke field of a line record at a time; the shared change step edits a copy of the
 * state and stores it whole, so the other fields survive each call.
 */
#include "pages/edit/provider/ribbon/shape/edit_line_ribbon_view_model.h"

void EditLineRibbonViewModel::updatelineThickness(double millimetres)
{
    change([&](LineRibbonModel& m) { m.lineThickness = millimetres; });
}

void EditLineRibbonViewModel::updatelineGap(double millimetres)
{
    change([&](LineRibbonModel& m) { m.lineGap = millimetres; });
}

void EditLineRibbonViewModel::updateDotted(bool dotted)
{
    change([&](LineRibbonModel& m) { m.isDotted = dotted; });
}

EditLineRibbonViewModelFamily& editLineRibbonViewModelProvider()
{
    static EditLineRibbonViewModelFamily family(
        [](const LineRibbonModel& key) { return std::make_shared<EditLineRibbonViewModel>(key); });
    return family;
}
