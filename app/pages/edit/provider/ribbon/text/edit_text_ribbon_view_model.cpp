/*
 * Edits a text element's content or its spreadsheet binding, and supplies the single family that
 * creates these holders.
 */
#include "pages/edit/provider/ribbon/text/edit_text_ribbon_view_model.h"

void EditTextRibbonViewModel::updateContent(const QString& content)
{
    change([&](TextRibbonModel& m) { m.content = content; });
    if (state().textDir == 1 && locationProvider())
        fitVerticalSize(locationProvider()->getLastState().rotation);
}

void EditTextRibbonViewModel::unBindExcel()
{
    change([](TextRibbonModel& m) {
        m.excelFileName.clear();
        m.excelColumnName.clear();
        m.excelColumCoordinate.clear();
    });
}

EditTextRibbonViewModelFamily& editTextRibbonViewModelProvider()
{
    // Built on the first call and shared by all later ones, so a record has one place to find its
    // holder.
    static EditTextRibbonViewModelFamily family(
        [](const TextRibbonModel& key) { return std::make_shared<EditTextRibbonViewModel>(key); });
    return family;
}
