/*
 * Builds a serial element's text, either by joining the stored prefix, start value and suffix or,
 * with increment, by leaving the counting to SerialRibbonModelEX::getShowText.
 */
#include "pages/edit/provider/ribbon/serial/edit_serial_ribbon_view_model.h"

QString EditSerialRibbonViewModel::getContent(bool increment)
{
    const SerialRibbonModel& m = state();
    if (!increment)
        return m.prefix + m.startValue + m.suffix;
    return SerialRibbonModelEX::getShowText(m);
}

EditSerialRibbonViewModelFamily& editSerialRibbonViewModelProvider()
{
    static EditSerialRibbonViewModelFamily family(
        [](const SerialRibbonModel& key) { return std::make_shared<EditSerialRibbonViewModel>(key); });
    return family;
}
