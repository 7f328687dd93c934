/*
 * Feeds the element's current record to the shared text builder and sends its edits through
 * change, so each setter touches only its own fields.
 */
#include "pages/edit/provider/ribbon/time/edit_time_ribbon_view_model.h"

#include "pages/edit/provider/ribbon/time/date_time_text.h"

QString EditTimeRibbonViewModel::getFormatDateString()
{
    return DateTimeText::getFormatDateString(state());
}

void EditTimeRibbonViewModel::updateDateFormat(int value)
{
    change([value](TimeRibbonModel& m) {
        m.dateFormat = value;
        m.dateFormatType = value;
    });
}

void EditTimeRibbonViewModel::updateTimeFormat(int value)
{
    change([value](TimeRibbonModel& m) {
        m.timeFormat = value;
        m.timeFormatType = value;
    });
}

void EditTimeRibbonViewModel::updateTimestamp(qint64 value)
{
    change([value](TimeRibbonModel& m) { m.timestamp = value; });
}

void EditTimeRibbonViewModel::updateRealTime(bool value)
{
    change([value](TimeRibbonModel& m) { m.realTime = value; });
}

EditTimeRibbonViewModelFamily& editTimeRibbonViewModelProvider()
{
    // Built on the first call and shared by later ones; the factory makes a view model from the
    // record it is given as key.
    static EditTimeRibbonViewModelFamily family(
        [](const TimeRibbonModel& key) { return std::make_shared<EditTimeRibbonViewModel>(key); });
    return family;
}
