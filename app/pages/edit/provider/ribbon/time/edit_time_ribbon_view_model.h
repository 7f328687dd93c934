#pragma once
// The state holder of one date-and-time element: its record, its text (the stored moment in
// its date and time patterns) and the fitting of its frame to that text.
#include "pages/edit/provider/ribbon/text/ribbon_text_view_model.h"

class EditTimeRibbonViewModel : public RibbonTextViewModel<TimeRibbonModel> {
public:
    using RibbonTextViewModel::RibbonTextViewModel;

    QString measuredText() override { return getFormatDateString(); }
    // Date part, one space, time part; see DateTimeText.
    QString getFormatDateString();

    // Sets dateFormat and its twin dateFormatType.
    void updateDateFormat(int value);
    // Sets timeFormat and its twin timeFormatType.
    void updateTimeFormat(int value);
    void updateTimestamp(qint64 value);
    void updateRealTime(bool value);
};

using EditTimeRibbonViewModelFamily = RibbonRecordFamily<TimeRibbonModel, EditTimeRibbonViewModel>;
EditTimeRibbonViewModelFamily& editTimeRibbonViewModelProvider();
